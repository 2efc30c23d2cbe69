/*
 * Slides the toolbar up after a test run: OnDisable notes whether the run hid it, OnEnable starts
 * the slide if so, and Update moves it until it rests at 0.
 */
#include "screens/MoveSlowly.h"

#include <cmath>

#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiRect.h"
#include "shared/SmoothDamp.h"

namespace tw {

void MoveSlowly::MoveUp() {
  auto* rect = Set_UI ? Set_UI->GetComponent<UiRect>() : nullptr;
  if (!rect) return;
  rect->anchoredPosition.y = hiddenOffset;
  // SmoothDamp carries this speed from frame to frame, so a slide cut short must not pass its
  // speed on.
  velocity = 0;
  Active = true;
}

void MoveSlowly::OnDisable() { leftForRun_ = BridgeSetup::Instance && BridgeSetup::Instance->OnOff2; }

void MoveSlowly::OnEnable() {
  // Only a return from the test run slides; a stage opens with its toolbar in place.
  if (leftForRun_) MoveUp();
  leftForRun_ = false;
}

void MoveSlowly::Update() {
  auto* rect = Set_UI ? Set_UI->GetComponent<UiRect>() : nullptr;
  if (!Active || !rect) return;
  float y = SmoothDamp(rect->anchoredPosition.y, 0, velocity, smoothTime, engine().clock().deltaTime());
  Distance = std::fabs(y);
  // Smoothing only creeps towards 0, so the last half unit is snapped to end the slide.
  if (Distance < 0.5f) {
    y = 0;
    Active = false;
  }
  rect->anchoredPosition.y = y;
}

}  // namespace tw
