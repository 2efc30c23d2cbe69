#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Joint.h"

namespace tw {


/// Welds its body to another body of the same beam (`TargetJoint`); on return to building
/// the weld is removed and made again 0.1 s later, once the poses are restored.
class FixedController : public Behaviour<FixedController> {
 public:
  Ref<GameObject> TargetJoint;
  Ref<FixedJoint> _joint;

  void OnJoint();
  void InSetup();
  void VisitRefs(RefVisitor& v) override {
    v(TargetJoint);
    v(_joint);
  }

 private:
  Routine RejoinLater();
};

}  // namespace tw
