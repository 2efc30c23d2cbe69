/*
 * Hinges a touching beam end to this node or anchor while building, and frees the node's body for
 * the test run. The trigger handlers keep Check up to date; Update reads it with OnOff2 to release
 * the body, then freezes it back at its starting place.
 */
#include "construction/PointDetect3D.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "shared/Tags.h"

namespace tw {

void PointDetect3D::Start() {
  Setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>());
  originalPos = transform().position();
  VektorThis = originalPos.x;
}

bool PointDetect3D::Building() const { return !Setup || !Setup->OnOff2; }

void PointDetect3D::Kinematik() {
  if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->set_isKinematic(false);
}

void PointDetect3D::OnTriggerStay(Collider& other) {
  if (!other.CompareTag(Tags::kDetectPoint) || !Building()) return;
  auto* hinge = other.gameObject()->GetComponent<HingeJoint>();
  if (!hinge) return;
  auto* own = gameObject()->GetComponent<Rigidbody>();
  hinge->set_axis({0, 0, 1});
  hinge->set_anchor({0, 0, 0});
  hinge->set_connectedBody(own);
  Check = true;
  // An anchor has no side bodies to choose from, so the hinge stays on its own body.
  if (Anchor) {
    if (Obj1) Obj1->SetActive(true);
    return;
  }
  Rigidbody* right = SnapKanan ? SnapKanan->GetComponent<Rigidbody>() : nullptr;
  if (VektorOther > VektorThis && right) hinge->set_connectedBody(right);
}

void PointDetect3D::OnTriggerExit(Collider& other) {
  if (!other.CompareTag(Tags::kDetectPoint) || !Building()) return;
  Check = false;
  if (Anchor && Obj1) Obj1->SetActive(false);
}

void PointDetect3D::Update() {
  auto* body = gameObject()->GetComponent<Rigidbody>();
  if (!body || !Setup) return;
  // Check keeps its building value during the run, so only nodes touched by a beam end are
  // released. Dis1 makes each switch happen once instead of every frame.
  if (Setup->OnOff2 && Check && !Dis1 && gameObject()->CompareTag(Tags::kSnaptag)) {
    body->set_constraints(kFreezeNone);
    Dis1 = true;
  }
  if (!Setup->OnOff2 && Dis1) {
    body->set_constraints(kFreezePosition);
    // The run may have moved the body, so it returns to the place noted in Start.
    transform().set_position(originalPos);
    Dis1 = false;
  }
}

}  // namespace tw
