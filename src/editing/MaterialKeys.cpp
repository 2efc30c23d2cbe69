#include "editing/MaterialKeys.h"

#include "construction/BridgeSetup.h"
#include "editing/AllMaterialUI.h"
#include "editing/MaterialKind.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace tw {
namespace {

// A key does what a press of its button would: nothing while something covers the button
// (a dialog, or a lesson step that shuts the panel). Without a panel or its button there is
// nothing to cover, and the key selects directly.
bool Pressable(Engine& engine, const AllMaterialUI* panel, MaterialKind kind) {
  GameObject* button = panel ? panel->Buttons[static_cast<size_t>(kind)].get() : nullptr;
  auto* rect = button ? button->GetComponent<UiRect>() : nullptr;
  auto* ui = engine.GetSystem<UiSystem>();
  return !ui || !rect || ui->ObjectAt(rect->screenCenter()) == button;
}

}  // namespace

void MaterialKeys::Update() {
  BridgeSetup* s = BridgeSetup::Instance;
  if (!s) return;
  Input& in = engine().input();
  for (MaterialKind kind : Materials::kAll) {
    auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + static_cast<int>(kind));
    if (!in.GetKeyDown(key)) continue;
    if (!Materials::IsOffered(*s, kind)) continue;
    auto* panel = gameObject()->world().FindObjectOfType<AllMaterialUI>();
    if (!Pressable(engine(), panel, kind)) continue;
    // Through the panel when there is one, so its picture and frame follow the key.
    if (panel)
      panel->Choose(kind);
    else
      Materials::Select(*s, kind);
  }
}

}  // namespace tw
