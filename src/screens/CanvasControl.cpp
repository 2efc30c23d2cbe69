#include "screens/CanvasControl.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiImage.h"
#include "progress/SavedProgress.h"

namespace tw {

const MethodTable* CanvasControl::Methods() const {
  static const MethodTable table = MakeMethods<CanvasControl>({{"Brightness_Button", &CanvasControl::Brightness_Button}});
  return &table;
}

void CanvasControl::Start() {
  // The read-out's panels and the material panel, made by their own builders.
  if (panels.empty())
    for (const char* name : {"HudPanel", "InfoStrip", "MaterialPanel"})
      if (GameObject* panel = engine().world().Find(name))
        if (auto* image = panel->GetComponent<UiImage>()) panels.emplace_back(image);
  ApplyLevel(SavedProgress::Of(engine()).GetFloat(SaveKeys::kPanel));
}

void CanvasControl::Brightness_Button() {
  SavedProgress progress = SavedProgress::Of(engine());
  float now = progress.GetFloat(SaveKeys::kPanel);
  if (now != 0 && now != 1 && now != 2) now = 2;  // an unknown level starts the cycle again
  float next = now == 2 ? 0.0f : now + 1;
  progress.SetFloat(SaveKeys::kPanel, next);
  ApplyLevel(next);
}

void CanvasControl::ApplyLevel(float level) {
  static constexpr float kOpacity[] = {0.55f, 0.65f, 0.7f};
  if (level != 0 && level != 1 && level != 2) return;
  int i = static_cast<int>(level);
  for (auto& panel : panels)
    if (panel) panel->color.a = kOpacity[i];
  if (bar2) bar2->SetActive(i >= 1);
  if (bar3) bar3->SetActive(i >= 2);
}

}  // namespace tw
