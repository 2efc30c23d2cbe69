/*
 * Turns presses and releases on a pedal into gas or brake calls on the broadcaster, chosen by
 * IsGas. The broadcaster is looked up when the pedal is enabled, and again at a press or release
 * if the reference is empty; if none is found, the event is dropped.
 */
#include "testrun/UI_PedalInput.h"

#include "platform/engine/World.h"
#include "testrun/VehicleInputBroadcaster.h"

namespace tw {

void UI_PedalInput::OnEnable() { _broadcaster.Reset(gameObject()->world().FindObjectOfType<VehicleInputBroadcaster>()); }

VehicleInputBroadcaster* UI_PedalInput::Broadcaster() {
  // The stage (and its broadcaster) may have been swapped since the pedal was shown.
  if (!_broadcaster) _broadcaster.Reset(gameObject()->world().FindObjectOfType<VehicleInputBroadcaster>());
  return _broadcaster.get();
}

void UI_PedalInput::OnUiPointerDown() {
  VehicleInputBroadcaster* b = Broadcaster();
  if (!b) return;
  if (IsGas)
    b->OnGasDown();
  else
    b->OnBrakeDown();
}

void UI_PedalInput::OnUiPointerUp() {
  VehicleInputBroadcaster* b = Broadcaster();
  if (!b) return;
  if (IsGas)
    b->OnGasUp();
  else
    b->OnBrakeUp();
}

void UI_PedalInput::VisitRefs(RefVisitor& v) {
  v(_broadcaster);
}

}  // namespace tw
