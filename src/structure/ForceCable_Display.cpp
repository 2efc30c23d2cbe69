/*
 * Turns the forces at the cable's two ends into one whole number and keeps its text halfway along
 * the beam.
 */
#include "structure/ForceCable_Display.h"

#include "construction/BridgeBeam.h"
#include "platform/engine/World.h"
#include "structure/ForceCable.h"

namespace tw {

void ForceCable_Display::Start() {
  if (!IsCalculate) gameObject()->world().Destroy(gameObject());
}

void ForceCable_Display::FixedUpdate() {
  // The multiplier is the divisor below, so a zero one leaves text and position as they were.
  if (!_cable || _cable->ColorMultiplier == 0) return;
  int value = static_cast<int>((_cable->StartForce + 0.5f * _cable->EndForce) / _cable->ColorMultiplier);
  if (_valueText) _valueText->text = std::to_string(value);
  transform().set_localPosition({0, 0.5f * (_beam ? _beam->Length : 0), 0});
  transform().set_localEulerAngles({0, 0, 0});
}

}  // namespace tw
