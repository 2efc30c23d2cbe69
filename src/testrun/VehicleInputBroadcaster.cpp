/*
 * Fans pedal presses out to the NewPower controllers below this object. RefreshCache gathers them,
 * inactive ones included, on enable and after a change in child count; the pedal handlers then set
 * held flags through ForDriven, which skips empty references and vehicles not marked as driven.
 */
#include "testrun/VehicleInputBroadcaster.h"

#include "platform/log/Log.h"
#include "testrun/NewPower.h"

namespace tw {

void VehicleInputBroadcaster::RefreshCache() {
  _allVehicles.clear();
  for (NewPower* p : gameObject()->GetComponentsInChildren<NewPower>(true)) {
    p->ManualControl = true;
    p->Front = true;
    _allVehicles.emplace_back(p);
  }
  _cachedChildCount = transform().childCount();
}

void VehicleInputBroadcaster::Update() {
  // Compares the number of direct children only, so a controller added deeper down needs an
  // explicit RefreshCache.
  if (transform().childCount() != _cachedChildCount) RefreshCache();
}

template <class Fn>
void VehicleInputBroadcaster::ForDriven(Fn&& fn) {
  for (auto& v : _allVehicles)
    if (v && v->Front && v->ManualControl) fn(*v);
}

void VehicleInputBroadcaster::OnGasDown() {
  if (DebugLog) Log::Debug("[VehicleInput] Gas DOWN");
  ForDriven([](NewPower& p) {
    p.GasHeld = true;
    p.BrakeHeld = false;
  });
}

void VehicleInputBroadcaster::OnGasUp() {
  if (DebugLog) Log::Debug("[VehicleInput] Gas UP");
  ForDriven([](NewPower& p) { p.GasHeld = false; });
}

void VehicleInputBroadcaster::OnBrakeDown() {
  if (DebugLog) Log::Debug("[VehicleInput] Brake DOWN");
  // The last pedal pressed wins: gas down, brake down, brake up leaves both flags false until gas
  // is pressed again.
  ForDriven([](NewPower& p) {
    p.GasHeld = false;
    p.BrakeHeld = true;
  });
}

void VehicleInputBroadcaster::OnBrakeUp() {
  if (DebugLog) Log::Debug("[VehicleInput] Brake UP");
  ForDriven([](NewPower& p) { p.BrakeHeld = false; });
}

void VehicleInputBroadcaster::VisitRefs(RefVisitor& v) {
  v(GasButtonObject);
  v(BrakeButtonObject);
  for (auto& n : _allVehicles) v(n);
}

}  // namespace tw
