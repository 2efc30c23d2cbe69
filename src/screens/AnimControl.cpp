/*
 * Advances one clock, normalizedTime, and derives the completion flags and the panel's alpha from
 * it; Reverse and Play choose the direction and restart the clock.
 */
#include "screens/AnimControl.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"

namespace tw {

const MethodTable* AnimControl::Methods() const {
  static const MethodTable table =
      MakeMethods<AnimControl>({{"Reverse", &AnimControl::Reverse}, {"Play", &AnimControl::Play}});
  return &table;
}

void AnimControl::Reverse() {
  ToAnimPasif = false;
  Reversed = true;
  Finished = false;
  normalizedTime = 0;
}

void AnimControl::Play() {
  Finished2 = false;
  Reversed = false;
  Finished = false;
  normalizedTime = 0;  // the forward animation runs again, so the camera has time to fly back
}

void AnimControl::Update() {
  // The floor of 0.01 keeps a zero duration from dividing by zero.
  float t = normalizedTime += static_cast<float>(engine().clock().deltaTime()) / std::max(duration, 0.01f);
  if (t > 1) {
    Finished3 = false;
    Finished = true;
  }
  OnPlay = t > 1 && !Reversed && ToAnimPasif;
  if (t > 0.5f && t < 1) Finished3 = true;
  if (Reversed && Finished) Finished2 = true;
  if (!Reversed) ToAnimPasif = true;
  if (auto* group = Panel ? Panel->GetComponent<CanvasGroup>() : nullptr) {
    float shown = std::clamp(t, 0.0f, 1.0f);
    // At t = 0.25 the panel has alpha 0.75 when reversed and 0.25 when playing forward; past 1 it
    // stays at the end value.
    group->alpha = Reversed ? 1 - shown : shown;
  }
}

}  // namespace tw
