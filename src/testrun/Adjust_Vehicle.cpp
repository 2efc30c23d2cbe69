/*
 * Derives wheel mass, suspension and torque limits from `Mass` and `_Torque`, then writes them to
 * the body, the wheels and the `VehicleKit`. `Start` puts this off by 0.25 s, so values written in
 * the meantime count; after later changes `AdjustVehicle` has to be called again.
 */
#include "testrun/Adjust_Vehicle.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody.h"  // before the wheel: its joint header needs the body
#include "platform/physics/WheelCollider.h"
#include "testrun/VehicleKit.h"

namespace tw {

void Adjust_Vehicle::Start() {
  Read_Brake = _Torque / 10;
  StartCoroutine(AdjustAfter(0.25f));
}

Routine Adjust_Vehicle::AdjustAfter(float delay) {
  co_await WaitForSeconds{delay};
  AdjustVehicle();
}

void Adjust_Vehicle::SetWheels(float spring, float damper) {
  for (WheelCollider* w : gameObject()->GetComponentsInChildren<WheelCollider>(true)) {
    w->mass = _MassWhell;
    w->suspensionSpring.spring = spring;
    w->suspensionSpring.damper = damper;  // the target position stays as authored
  }
}

void Adjust_Vehicle::AdjustVehicle() {
  if (Adjust) {
    _MassWhell = Mass / 10;
    auto* body = gameObject()->GetComponent<Rigidbody>();
    if (OverrideSuspension && (Car || Truck)) {
      // At a `Mass` of 1000 each wheel weighs 100: a car gets spring 8000 and damper 600, a truck
      // 5000 and 750.
      float springFactor = Car ? 80.0f : 50.0f, damperFactor = Car ? 6.0f : 7.5f;
      if (body) body->set_mass(Mass);
      _Spring = springFactor * _MassWhell;
      _Damper = damperFactor * _MassWhell;
      SetWheels(_Spring, _Damper);
    } else if (OverrideSuspension && HeadTruck) {
      // The head truck rides stiffer and shorter: it carries the trailer's nose.
      if (body) body->set_mass(Mass);
      _Spring = 80 * _MassWhell;
      _Damper = 9 * _MassWhell;
      // The wheels get 2.5 times the readouts: at `Mass` 1000, 20000 and 2250 where `_Spring` and
      // `_Damper` show 8000 and 900.
      SetWheels(2.5f * _Spring, 2.5f * _Damper);
    }
    if (OverrideTorque) {
      Read_Brake = _Torque / 1.5f;
      if (_carControll) {
        _carControll->maxMotorTorque = _Torque;
        _carControll->maxBrakeTorque = _Torque / 1.5f;
        // A torque of 150 gives a brake limit of 100 and a ramp rate of 10.
        _carControll->brakeRampRate = (_Torque / 1.5f) / 10;
      }
    }
  }
  READ_TotalMass = Mass + 4 * _MassWhell;
}

void Adjust_Vehicle::VisitRefs(RefVisitor& v) {
  v(_carControll);
}

}  // namespace tw
