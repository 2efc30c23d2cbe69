#include "editing/MaterialKeys.h"

#include "construction/BridgeSetup.h"
#include "editing/AllMaterialUI.h"
#include "editing/MaterialKind.h"
#include "platform/engine/Engine.h"

namespace tw {

void MaterialKeys::Update() {
  BridgeSetup* s = BridgeSetup::Instance;
  if (!s) return;
  Input& in = engine().input();
  for (MaterialKind kind : Materials::kAll) {
    auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + static_cast<int>(kind));
    if (!in.GetKeyDown(key)) continue;
    if (!Materials::IsOffered(*s, kind)) continue;
    // Through the panel when there is one, so its picture and frame follow the key.
    if (auto* panel = gameObject()->world().FindObjectOfType<AllMaterialUI>())
      panel->Choose(kind);
    else
      Materials::Select(*s, kind);
  }
}

}  // namespace tw
