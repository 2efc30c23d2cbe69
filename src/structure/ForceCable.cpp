#include "structure/ForceCable.h"

#include "construction/BridgeSetup.h"
#include "construction/CheckerPoint.h"
#include "platform/engine/World.h"
#include "platform/physics/Joint.h"
#include "structure/HingeController.h"

namespace tw {

HingeJoint* ForceCable::EndJointOf(GameObject* endBody) {
  auto* hinge = endBody ? endBody->GetComponent<HingeController>() : nullptr;
  auto* checker = hinge && hinge->Checker2D ? hinge->Checker2D->GetComponent<CheckerPoint>() : nullptr;
  return checker ? checker->Hinge() : nullptr;
}

void ForceCable::Start() {
  _setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>());
  if (_setup) ColorMultiplier = _setup->ColorMultiCable;
  _snap1.Reset(JointStart ? JointStart->GetComponent<HingeController>() : nullptr);
  _snap2.Reset(JointEnd ? JointEnd->GetComponent<HingeController>() : nullptr);
}

void ForceCable::Update() {
  bool broken = (_snap1 && _snap1->Broken) || (_snap2 && _snap2->Broken);
  if (!_setup || !_setup->OnOff2 || broken) {
    StartForce = EndForce = 0;
    return;
  }
  HingeJoint* start = EndJointOf(JointStart.get());
  HingeJoint* end = EndJointOf(JointEnd.get());
  StartForce = start ? start->currentForce().Length() * ColorMultiplier : 0;
  EndForce = end ? end->currentForce().Length() * ColorMultiplier : 0;
}

}  // namespace tw
