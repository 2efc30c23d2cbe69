#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace tw {

class UiImage;
class UiText;

/// The failed screen's nudge toward the hint: after the lead vehicle's second fall in a stage
/// and every third from then on (the stage controller's `HintRemindInt` is 2), an image and a
/// line show for `showSeconds` when the screen opens, then fade out over `fadeSeconds`.
class HintRemind : public Behaviour<HintRemind> {
 public:
  // ----- template -----
  Ref<UiImage> Child1;         ///< the reminder's backdrop
  Ref<UiText> Child2;          ///< its line
  float showSeconds = 3;       ///< game seconds fully shown
  float fadeSeconds = 1;       ///< game seconds of each fade

  // ----- run-time state -----
  bool FadeOut = false;        ///< the fade-out has been asked for

  /// Hides the reminder and makes it opaque again for next time.
  void ResetHint();

  void OnEnable() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override {
    v(Child1);
    v(Child2);
  }

 private:
  Routine Show();
  Routine Fade(float target, float seconds);
  void SetOpacity(float alpha);
  bool fading_ = false;  ///< the fade-out routine has started
};

}  // namespace tw
