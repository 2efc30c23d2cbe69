#include "testrun/VehicleKit.h"

#include <algorithm>

namespace tw {

std::vector<WheelCollider*> VehicleKit::AllWheels() const {
  std::vector<WheelCollider*> out;
  for (const auto* list : {&drivenWheels, &brakedWheels})
    for (const auto& w : *list)
      if (w && std::find(out.begin(), out.end(), w.get()) == out.end()) out.push_back(w.get());
  return out;
}

void VehicleKit::Apply() {
  for (auto& w : drivenWheels)
    if (w) w->motorTorque = acceleration * maxMotorTorque;
  float b = std::max(brake, 0.0f) * maxBrakeTorque;
  for (auto& w : brakedWheels)
    if (w) w->brakeTorque = b;
}

void VehicleKit::OnDisable() {
  // A disabled kit lets its wheels roll free rather than keep the last command.
  for (WheelCollider* w : AllWheels()) {
    w->motorTorque = 0;
    w->brakeTorque = 0;
  }
}

}  // namespace tw
