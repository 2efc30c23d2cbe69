/*
 * Turns the joint forces at a cable's two ends into scaled loads, which the rope reads for its
 * colour. Start resolves each end body to its hinge controller and checker once; Update asks the
 * checkers for their joints anew each frame.
 */
#include "structure/ForceCable.h"

#include "construction/BridgeSetup.h"
#include "construction/CheckerPoint.h"
#include "platform/engine/World.h"
#include "platform/physics/Joint.h"
#include "structure/HingeController.h"

namespace tw {

CheckerPoint* ForceCable::CheckerOf(GameObject* endBody) {
  auto* hinge = endBody ? endBody->GetComponent<HingeController>() : nullptr;
  return hinge && hinge->Checker2D ? hinge->Checker2D->GetComponent<CheckerPoint>() : nullptr;
}

// Takes the force's magnitude, so direction is lost; a missing checker or joint counts as no load.
float ForceCable::LoadOf(const Ref<CheckerPoint>& checker) {
  HingeJoint* joint = checker ? checker->Hinge() : nullptr;
  return joint ? joint->currentForce().Length() : 0;
}

void ForceCable::Start() {
  _setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>());
  if (_setup) ColorMultiplier = _setup->ColorMultiCable;
  _snap1.Reset(JointStart ? JointStart->GetComponent<HingeController>() : nullptr);
  _snap2.Reset(JointEnd ? JointEnd->GetComponent<HingeController>() : nullptr);
  _check1.Reset(CheckerOf(JointStart.get()));
  _check2.Reset(CheckerOf(JointEnd.get()));
}

void ForceCable::Update() {
  // One broken end zeroes both loads, since a cable held at one end carries nothing.
  bool broken = (_snap1 && _snap1->Broken) || (_snap2 && _snap2->Broken);
  if (!_setup || !_setup->OnOff2 || broken) {
    StartForce = EndForce = 0;
    return;
  }
  // With a multiplier of 0.01, a joint force of (30, 40, 0) has length 50 and gives 0.5.
  StartForce = LoadOf(_check1) * ColorMultiplier;
  EndForce = LoadOf(_check2) * ColorMultiplier;
}

}  // namespace tw
