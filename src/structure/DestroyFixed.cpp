/*
 * Keeps a running count of tagged points in its trigger, changed only while a setup is known and
 * its OnOff2 is off, and copies the weld object's active state each frame.
 */
#include "structure/DestroyFixed.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "shared/Tags.h"

namespace tw {

void DestroyFixed::VisitRefs(RefVisitor& v) {
  v(HingeDstry);
  v(Setup);
}

void DestroyFixed::Start() { Setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>()); }

void DestroyFixed::Update() { Aso = HingeDstry && HingeDstry->activeInHierarchy(); }

void DestroyFixed::OnTriggerEnter(Collider& other) {
  if (Setup && !Setup->OnOff2 && other.CompareTag(Tags::kPoint)) ++inTrigger;
}

void DestroyFixed::OnTriggerExit(Collider& other) {
  if (Setup && !Setup->OnOff2 && other.CompareTag(Tags::kPoint)) --inTrigger;
}

void DestroyFixed::DeleteConnect() {
  // The joint component itself stays on the object; only its link to the other body is cleared.
  if (auto* weld = gameObject()->GetComponent<FixedJoint>()) weld->set_connectedBody(nullptr);
}

}  // namespace tw
