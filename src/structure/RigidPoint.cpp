#include "structure/RigidPoint.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace tw {

void RigidPoint::Awake() {
  originalPos = transform().position();
  originalRot = transform().rotation();
}

void RigidPoint::OnPlay() {
  if (auto* body = gameObject()->GetComponent<Rigidbody>()) {
    body->set_constraints(kFreezeNone);
    body->set_angularDrag(0.05f);
  }
}

void RigidPoint::OnSetup() {
  auto* body = gameObject()->GetComponent<Rigidbody>();
  if (body) body->set_constraints(kFreezePosition);
  transform().set_rotation(originalRot);
  transform().set_position(originalPos);
  if (body) body->Teleport(originalPos, originalRot);
  if (gameObject()->activeInHierarchy()) StartCoroutine(SettleRotation());
}

Routine RigidPoint::SettleRotation() {
  co_await WaitForSeconds{1.0};
  // The recorded place too: a joint solved in the step after the restore may have nudged
  // the body (a hinge-marked node's halves, welded apart during the run, by millimetres).
  transform().SetPositionAndRotation(originalPos, originalRot);
  if (auto* body = gameObject()->GetComponent<Rigidbody>()) {
    body->Teleport(originalPos, originalRot);
    body->set_angularDrag(10);
  }
}

void RigidPoint::Kinematik() {
  if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->set_isKinematic(false);
}

}  // namespace tw
