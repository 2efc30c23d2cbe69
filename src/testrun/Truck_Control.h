#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace tw {

class Adjust_Vehicle;
class WheelCollider;

/// The trailer of a head truck: takes the truck's mass and suspension 1.5 s after start and
/// goes back to its own start pose when the truck is reset.
class Truck_Control : public Behaviour<Truck_Control> {
 public:
  // ----- template -----
  Ref<WheelCollider> wheel1, wheel2, wheel3, wheel4;

  // ----- run-time state -----
  Ref<Adjust_Vehicle> adjust_Vh;
  float ThisTrailer_Mass = 0;  ///< kg
  float _massWheel = 0;        ///< kg
  float _Spring = 0, _Damper = 0;
  Vec3 originalPosition{};
  Quat originalRotation{};

  void ResetPosition();
  void Awake() override;
  void Start() override;
  void VisitRefs(RefVisitor& v) override;

 private:
  Routine AdjustAfter(float delay);
};

}  // namespace tw
