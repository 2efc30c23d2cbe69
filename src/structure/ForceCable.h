#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;
class HingeController;
class HingeJoint;

/// The load a cable carries, measured each frame of the test run from its two end joints
/// (0 while building or once an end broke). The ropes colour themselves by it.
class ForceCable : public Behaviour<ForceCable> {
 public:
  // ----- template references -----
  Ref<GameObject> JointStart, JointEnd;  ///< the cable's end bodies

  // ----- run-time state -----
  float StartForce = 0, EndForce = 0;  ///< N × ColorMultiplier, each end joint
  float ColorMultiplier = 1;           ///< the stage's ColorMultiCable, taken at creation
  Ref<HingeController> _snap1, _snap2;
  Ref<BridgeSetup> _setup;

  void Start() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override {
    v(JointStart);
    v(JointEnd);
    v(_snap1);
    v(_snap2);
    v(_setup);
  }

  /// The end joint of a beam end body (the hinge its checker keeps), or none.
  static HingeJoint* EndJointOf(GameObject* endBody);
};

}  // namespace tw
