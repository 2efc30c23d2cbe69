#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/ui/UiImage.h"

namespace tw {

/// Base of the widgets the pointer operates (button, toggle, slider): the interactable
/// switch, hover and press state, and the tint of its target image for each state.
/// A widget that is not interactable lets presses through to what lies below.
class UiSelectable : public Component {
 public:
  // ----- template -----
  bool interactable = true;
  Ref<UiImage> targetGraphic;  ///< tinted by state; may be empty
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // ----- run-time state -----
  bool isHovered() const { return hovered_; }
  /// A press that began on this widget is still held.
  bool isPressed() const { return pressed_; }

  void VisitRefs(RefVisitor& v) override { v(targetGraphic); }

  // ----- driven by the UI system -----
  void OnPointerEnter() override { hovered_ = true; }
  void OnPointerExit() override { hovered_ = false; }
  virtual void PointerDown(Vec2 screen) { pressed_ = true; }
  /// Each frame while the press that began here is held.
  virtual void PointerDrag(Vec2 screen) {}
  virtual void PointerUp(Vec2 screen) { pressed_ = false; }
  /// Press and release on this widget.
  virtual void PointerClick() {}
  /// Colour for the target image this frame.
  Color CurrentTint() const;

 protected:
  void OnDisable() override {
    hovered_ = false;
    pressed_ = false;
  }

 private:
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace tw
