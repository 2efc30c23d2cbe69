#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/physics/Rigidbody.h"  // before the wheel: its joint header needs the body
#include "platform/physics/WheelCollider.h"

namespace tw {

/// The wheeled-vehicle controller on a test vehicle: it turns two plain multipliers, the
/// acceleration and brake commands written by the driver, into wheel torques every physics
/// step. Motor torque = acceleration × maxMotorTorque on each driven wheel; brake torque =
/// brake × maxBrakeTorque on each braked wheel. The commands are not limited to 0..1 (the
/// driver writes 40 or 70); a negative acceleration drives backwards.
class VehicleKit : public Behaviour<VehicleKit> {
 public:
  // ----- template -----
  float maxMotorTorque = 10;  ///< N·m per driven wheel at acceleration 1
  float maxBrakeTorque = 15;  ///< N·m per braked wheel at brake 1
  float brakeRampRate = 1.5f; ///< kept for the set-up readout; the brake command is applied as written
  std::vector<Ref<WheelCollider>> drivenWheels;
  std::vector<Ref<WheelCollider>> brakedWheels;

  // ----- commands, written each physics step -----
  float acceleration = 0;
  float brake = 0;

  /// Every wheel the kit knows (driven or braked), once each.
  std::vector<WheelCollider*> AllWheels() const;

  /// Pushes the commands to the wheels now (also done every physics step).
  void Apply();
  void FixedUpdate() override { Apply(); }
  void OnDisable() override;
  void VisitRefs(RefVisitor& v) override {
    for (auto& w : drivenWheels) v(w);
    for (auto& w : brakedWheels) v(w);
  }
};

}  // namespace tw
