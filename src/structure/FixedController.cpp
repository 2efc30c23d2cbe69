#include "structure/FixedController.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace tw {

void FixedController::OnJoint() {
  auto* weld = gameObject()->AddComponent<FixedJoint>();
  _joint.Reset(weld);
  weld->set_connectedBody(TargetJoint ? TargetJoint->GetComponent<Rigidbody>() : nullptr);
}

void FixedController::InSetup() {
  if (auto* weld = gameObject()->GetComponent<FixedJoint>()) {
    weld->set_enabled(false);  // out of the world now; the component goes at the end of the frame
    gameObject()->world().Destroy(weld);
  }
  if (gameObject()->activeInHierarchy()) StartCoroutine(RejoinLater());
}

Routine FixedController::RejoinLater() {
  co_await WaitForSeconds{0.1};
  OnJoint();
}

}  // namespace tw
