#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;
class CheckerPoint;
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
    v(_check1);
    v(_check2);
  }

  /// The checker that keeps the end joint of a beam end body, or none.
  static CheckerPoint* CheckerOf(GameObject* endBody);
  /// That checker's joint now (none while broken), with its load magnitude in N.
  static float LoadOf(const Ref<CheckerPoint>& checker);

 private:
  // Looked up once: the joints themselves are made again after a break.
  Ref<CheckerPoint> _check1, _check2;
};

}  // namespace tw
