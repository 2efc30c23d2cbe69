#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace tw {

class VehicleKit;

/// The set-up of a test vehicle: mass (the stage's `MassVehicle` overrides it when the stage
/// opens), torque and suspension, applied 0.25 s after start so the stage value is in.
class Adjust_Vehicle : public Behaviour<Adjust_Vehicle> {
 public:
  // ----- template -----
  float Mass = 1000;           ///< kg, the vehicle body (the stage controller writes it)
  float _Torque = 10;          ///< N·m, the kit's maximum motor torque when OverrideTorque
  Ref<VehicleKit> _carControll;
  bool Car = false, Truck = false, HeadTruck = false;  ///< the vehicle class, one set
  bool Adjust = true;
  bool OverrideTorque = false;
  bool OverrideSuspension = true;

  // ----- computed, readouts -----
  float Read_Brake = 0;     ///< N·m, the brake torque the set-up implies
  float READ_TotalMass = 0; ///< kg, body + wheels (+ trailer)
  float _MassWhell = 0;     ///< kg per wheel
  float _Spring = 0;        ///< N/m
  float _Damper = 0;        ///< N·s/m

  void Start() override;
  /// Applies mass, torque and suspension now.
  void AdjustVehicle();
  void VisitRefs(RefVisitor& v) override;

 private:
  Routine AdjustAfter(float delay);
  void SetWheels(float spring, float damper);
};

}  // namespace tw
