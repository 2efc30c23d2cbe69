/*
 * Turns two quick presses into a "Destroy" tag on Snap1, set 0.1 s after the second.
 */
#include "editing/DoubleDelete.h"

#include "platform/engine/Engine.h"

namespace tw {

const MethodTable* DoubleDelete::Methods() const {
  static const MethodTable table = MakeMethods<DoubleDelete>({{"OnPress", &DoubleDelete::OnPress}});
  return &table;
}

void DoubleDelete::OnPress() {
  float now = static_cast<float>(engine().clock().time());
  // With the default window, presses at 1.0 s and 1.7 s pair up; at 1.0 s and 2.0 s the second
  // counts as a new first.
  if (click && now - clickTime <= clickDelta) {
    click = false;
    done = true;
    if (Snap1) Snap1->transform().set_localPosition({10, 10, 10});
    StartCoroutine(MarkDestroy(0.1f));
    return;
  }
  click = true;
  clickTime = now;
}

Routine DoubleDelete::MarkDestroy(float delay) {
  co_await WaitForSeconds{delay};
  if (!Snap1) co_return;
  Snap1->set_tag("Destroy");
  Snap1->transform().set_localPosition({0, 0, 0});
}

}  // namespace tw
