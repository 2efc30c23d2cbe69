#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class NewPower;

/// The parent of the player's vehicles: marks them as driven by the pedals and writes the
/// pedal state into their test-run controllers.
class VehicleInputBroadcaster : public Behaviour<VehicleInputBroadcaster> {
 public:
  // ----- template -----
  Ref<GameObject> GasButtonObject, BrakeButtonObject;  ///< not used by the logic
  bool DebugLog = false;

  // ----- run-time state -----
  std::vector<Ref<NewPower>> _allVehicles;
  int _cachedChildCount = -1;

  void RefreshCache();
  void OnGasDown();
  void OnGasUp();
  void OnBrakeDown();
  void OnBrakeUp();

  void OnEnable() override { RefreshCache(); }
  void Update() override;
  void VisitRefs(RefVisitor& v) override;

 private:
  template <class Fn>
  void ForDriven(Fn&& fn);
};

}  // namespace tw
