/*
 * Turns pointer positions into values and values into anchors. Presses, drags and new limits all
 * go through SetValue, which stores the clamped value, moves the fill and handle, then fires the
 * event, so callbacks see the finished state. Layout later turns those anchors into screen
 * rectangles.
 */
#include "platform/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace tw {

float UiSlider::normalizedValue() const {
  // Avoids dividing by zero; swapped limits work, so 7.5 between 10 and 0 gives 0.25.
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void UiSlider::set_maxValue(float v) {
  maxValue = v;
  SetValue(value_, true);
}

void UiSlider::set_minValue(float v) {
  minValue = v;
  SetValue(value_, true);
}

void UiSlider::SetValue(float v, bool notify) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

// A true result makes UiSystem::Render lay out again in the same frame.
bool UiSlider::UpdateVisuals() {
  float t = normalizedValue();
  bool moved = false;
  auto place = [&](float& anchor, float to) {
    moved = moved || anchor != to;
    anchor = to;
  };
  if (UiRect* f = fillRect.get()) {
    place(f->anchorMin.x, 0);
    place(f->anchorMax.x, t);
  }
  if (UiRect* h = handleRect.get()) {
    place(h->anchorMin.x, t);
    place(h->anchorMax.x, t);
  }
  return moved;
}

void UiSlider::PointerDown(Vec2 screen) {
  UiSelectable::PointerDown(screen);
  SetFromScreen(screen);
}

void UiSlider::PointerDrag(Vec2 screen) { SetFromScreen(screen); }

void UiSlider::SetFromScreen(Vec2 screen) {
  // The handle travels along the handle area when there is one, else along the slider.
  const UiRect* track = nullptr;
  if (UiRect* h = handleRect.get())
    if (Transform* p = h->transform().parent()) track = p->gameObject()->GetComponent<UiRect>();
  if (!track) track = gameObject()->GetComponent<UiRect>();
  if (!track) return;
  float w = track->screenMax().x - track->screenMin().x;
  // The width is zero until a layout pass has measured the track.
  if (w <= 0) return;
  float t = std::clamp((screen.x - track->screenMin().x) / w, 0.0f, 1.0f);
  // On a track from x 100 to 300, a press at 150 gives t 0.25, or 2.5 between 0 and 10.
  set_value(minValue + (maxValue - minValue) * t);
}

}  // namespace tw
