#pragma once
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSelectable.h"

namespace tw {

/// A push button: `onClick` fires when a press and its release both land on the button.
/// `onDown` / `onUp` fire at the press and at its release (hold-to-act controls).
class UiButton : public Behaviour<UiButton, UiSelectable> {
 public:
  // ----- template -----
  UiEvent<> onClick;
  UiEvent<> onDown;
  UiEvent<> onUp;

  // ----- run-time state -----
  int clickCount() const { return clicks_; }

  /// Fires the click as if pressed (keyboard shortcuts, tutorials, scripted presses).
  void Press() {
    ++clicks_;
    onClick.Invoke();
  }

  void VisitRefs(RefVisitor& v) override {
    UiSelectable::VisitRefs(v);
    onClick.VisitRefs(v);
    onDown.VisitRefs(v);
    onUp.VisitRefs(v);
  }
  void PointerDown(Vec2 screen) override {
    UiSelectable::PointerDown(screen);
    onDown.Invoke();
  }
  void PointerUp(Vec2 screen) override {
    UiSelectable::PointerUp(screen);
    onUp.Invoke();
  }
  void PointerClick() override { Press(); }

 private:
  int clicks_ = 0;
};

}  // namespace tw
