#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace tw {

class GameObject;
class UiImage;

/// The brightness button's setting, on "4N_PanelBlack": how dark the building screen's
/// panels are (saved "Panel": 0, 1, 2 → opacity 0.55, 0.65, 0.7), with bars 2 and 3 on the
/// button ("SC_Brightness", children 1 and 2) showing the level.
class CanvasControl : public Behaviour<CanvasControl> {
 public:
  // ----- template -----
  std::vector<Ref<UiImage>> panels;  ///< the panels whose opacity follows (found at Start when empty)
  Ref<GameObject> bar2, bar3;

  /// The button: the next level, saved and applied.
  void Brightness_Button();
  /// Applies a level (0 … 2); other values change nothing.
  void ApplyLevel(float level);

  void Start() override;
  void VisitRefs(RefVisitor& v) override {
    for (auto& p : panels) v(p);
    v(bar2);
    v(bar3);
  }
  const MethodTable* Methods() const override;
};

}  // namespace tw
