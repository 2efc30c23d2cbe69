#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Quat.h"

namespace tw {

class WheelCollider;

/// A trailer set-up with a centre-of-mass marker and four wheels that only roll: a token
/// motor torque keeps the rear-left wheel's solver awake.
class Trailer_Whell : public Behaviour<Trailer_Whell> {
 public:
  Ref<GameObject> CenterOfMassa;  ///< marker of the trailer's centre of mass
  float motorForce = 1;
  Ref<WheelCollider> frontLeft, frontRight, rearLeft, rearRight;
  Ref<GameObject> frontLeftModel, frontRightModel, rearLeftModel, rearRightModel;
  Vec3 originalPosition{};
  Quat originalRotation{};

  void Awake() override;
  void Start() override;
  void Update() override;
  void ResetPosition();
  void VisitRefs(RefVisitor& v) override;
};

/// The newer trailer set-up: wheel pairs of a physics wheel and its model, kept in step.
class Trailer_Whell_V2 : public Behaviour<Trailer_Whell_V2> {
 public:
  struct TrailerWheel {
    Ref<WheelCollider> wheelCollider;
    Ref<GameObject> wheelModel;
    void Torque(float torque);
    void Brake(float torque);
  };
  std::vector<TrailerWheel> trailerWheels;
  Ref<GameObject> COM;  ///< marker of the centre of mass
  bool isSleeping = false;

  void Start() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override;
};

}  // namespace tw
