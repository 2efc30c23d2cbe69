#pragma once
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSelectable.h"

namespace tw {

/// A value between `minValue` and `maxValue`, set by code or by pressing and dragging along
/// the slider (left to right). The usual hierarchy is Background (child 0), Fill Area/Fill
/// (child 1, its child 0) and Handle Slide Area/Handle (child 2, its child 0): the value
/// drives the Fill's right anchor and the Handle's anchors, so the bar fills as it grows.
class UiSlider : public Behaviour<UiSlider, UiSelectable> {
 public:
  // ----- template -----
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<UiRect> fillRect;
  Ref<UiRect> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  /// Clamps (and rounds for whole numbers); fires `onValueChanged` when the value changes.
  void set_value(float v) { SetValue(v, true); }
  void SetValueWithoutNotify(float v) { SetValue(v, false); }
  /// 0..1 position of the value between the limits (0 when the limits meet).
  float normalizedValue() const;
  void set_maxValue(float v);
  void set_minValue(float v);

  void VisitRefs(RefVisitor& v) override {
    UiSelectable::VisitRefs(v);
    v(fillRect);
    v(handleRect);
    onValueChanged.VisitRefs(v);
  }
  void Awake() override { UpdateVisuals(); }
  void PointerDown(Vec2 screen) override;
  void PointerDrag(Vec2 screen) override;
  /// Places the fill and handle for the current value (the layout pass calls it too).
  /// True when that moved an anchor.
  bool UpdateVisuals();

 private:
  void SetValue(float v, bool notify);
  void SetFromScreen(Vec2 screen);
  float value_ = 0;
};

}  // namespace tw
