#include "structure/FixedRoad.h"

#include "platform/engine/World.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace tw {

const MethodTable* FixedRoad::Methods() const {
  static const MethodTable table = MakeMethods<FixedRoad>({{"OnJoint", &FixedRoad::OnJoint}, {"InSetup", &FixedRoad::InSetup}});
  return &table;
}

void FixedRoad::OnJoint() {
  gameObject()->AddComponent<FixedJoint>();
  // The first weld on the object is the one connected (as the template expects a single one).
  if (auto* weld = gameObject()->GetComponent<FixedJoint>())
    weld->set_connectedBody(TargetJoint ? TargetJoint->GetComponent<Rigidbody>() : nullptr);
}

void FixedRoad::InSetup() {
  if (auto* weld = gameObject()->GetComponent<FixedJoint>()) {
    weld->set_enabled(false);
    gameObject()->world().Destroy(weld);
  }
}

}  // namespace tw
