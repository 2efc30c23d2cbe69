/*
 * Keeps two page positions: the buttons and drags move targetValue, and Update glides currentValue
 * after it until they match. Place turns currentValue into the strip's offset and the set of
 * active pages, so it runs after each change of currentValue. ShowPage sets both positions at once
 * and skips the glide.
 */
#include "progress/MenuSwipe_button.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/UiRect.h"
#include "shared/SmoothDamp.h"

namespace tw {

void MenuSwipe_button::VisitRefs(RefVisitor& v) {
  v(Next_Button);
  v(Prev_Button);
  v(strip);
  for (auto& item : _menuItem) v(item);
}

const MethodTable* MenuSwipe_button::Methods() const {
  static const MethodTable table = MakeMethods<MenuSwipe_button>({
      {"nextSwipe", &MenuSwipe_button::nextSwipe},
      {"PrevSwipe", &MenuSwipe_button::PrevSwipe},
  });
  return &table;
}

void MenuSwipe_button::Start() { ShowPage(1); }

void MenuSwipe_button::ShowPage(int page) {
  page = std::clamp(page, 1, kPages);
  currentValue = targetValue = static_cast<float>(page);
  _int = page;
  currentVelocity = 0;
  if (Prev_Button) Prev_Button->SetActive(page > 1);
  if (Next_Button) Next_Button->SetActive(page < kPages);
  Place();
}

void MenuSwipe_button::nextSwipe() {
  if (targetValue < kPages) {
    targetValue += 1;
    _int += 1;
    if (Prev_Button) Prev_Button->SetActive(true);
  }
  // Outside the branch above, so a press on the last page still hides the button. The half-page
  // margin avoids an exact float comparison.
  if (targetValue > kPages - 0.5f && Next_Button) Next_Button->SetActive(false);
}

void MenuSwipe_button::PrevSwipe() {
  if (targetValue > 1) {
    targetValue -= 1;
    _int -= 1;
    if (Next_Button) Next_Button->SetActive(true);
  }
  if (targetValue < 1.5f && Prev_Button) Prev_Button->SetActive(false);
}

void MenuSwipe_button::Swipe() {
  Input& input = engine().input();
  if (input.GetMouseButtonDown(0)) {
    pressAt_ = input.mousePosition();
    pressed_ = true;
  }
  if (!pressed_ || !input.GetMouseButtonUp(0)) return;
  pressed_ = false;
  float dx = input.mousePosition().x - pressAt_.x, dy = input.mousePosition().y - pressAt_.y;
  // A drag must be at least twice as wide as it is high: 130 across and 70 down is ignored, since
  // 130 < 140.
  if (std::abs(dx) < swipeDistance || std::abs(dx) < 2 * std::abs(dy)) return;
  // Dragging the pages left brings the next one in, as a finger would.
  if (dx < 0)
    nextSwipe();
  else
    PrevSwipe();
}

void MenuSwipe_button::Update() {
  Swipe();
  if (currentValue == targetValue) return;
  currentValue = SmoothDamp(currentValue, targetValue, currentVelocity, smoothTime, engine().clock().unscaledDeltaTime());
  // Landing exactly on the target lets the equality test above end the per-frame work.
  if (std::abs(currentValue - targetValue) < 0.005f) currentValue = targetValue;  // within a few pixels
  Place();
}

void MenuSwipe_button::Place() {
  if (strip) strip->anchoredPosition.x = -(currentValue - 1) * pageWidth;
  // Pages wholly off screen are switched off.
  int first = static_cast<int>(std::floor(currentValue)) - 1, last = static_cast<int>(std::ceil(currentValue)) - 1;
  // Indexes are page minus one: at 2.3 first is 1 and last is 2, so pages 2 and 3 are active; at
  // 3.0 only page 3 is. The pages are touched only when this range changes.
  if (first == firstActive_ && last == lastActive_) return;
  firstActive_ = first, lastActive_ = last;
  for (int i = 0; i < static_cast<int>(_menuItem.size()); ++i)
    if (GameObject* page = _menuItem[static_cast<size_t>(i)].get()) page->SetActive(i >= first && i <= last);
}

}  // namespace tw
