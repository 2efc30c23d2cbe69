#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Quat.h"

namespace tw {

class Rigidbody;
class SingleBar;

/// A loose vehicle part that goes back to its pose while Run is off: dynamic while the Run
/// toggle is on, kinematic on its start pose otherwise.
class ResetRoda : public Behaviour<ResetRoda> {
 public:
  float Mass = 20;  ///< kg
  Vec3 originalPosition{};
  Quat originalRotation{};
  Ref<SingleBar> StartScript;
  Ref<GameObject> StartButton;
  Ref<Rigidbody> rb;

  void Start() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override;
};

}  // namespace tw
