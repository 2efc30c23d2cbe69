/*
 * Counts SnapOn contacts on its own 2D trigger and lets Trigger turn the count into the node's
 * look and tags. Start must have found the stage's BridgeSetup before contacts count, since both
 * callbacks ask it for AllowSnap. SetParts follows the component's enabled state.
 */
#include "construction/SnapOff2.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "shared/Tags.h"
#include "structure/DestroyFixed.h"
#include "structure/NullFixed.h"
#include "structure/RigidPoint.h"

namespace tw {

void SnapOff2::VisitRefs(RefVisitor& v) {
  for (Ref<GameObject>* r : {&Snap1, &Kanan, &Kiri, &SnapBase, &RedPoint}) v(*r);
  v(NullScript);
  v(Setup);
}

void SnapOff2::Start() {
  NullScript.Reset(RedPoint ? RedPoint->GetComponent<NullFixed>() : nullptr);
  Setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>());
}

void SnapOff2::OnTriggerEnter2D(Collider2D& other) {
  // Tested before the count and without asking Setup, so an anchor removes the object whatever
  // AllowSnap reads.
  if (other.CompareTag(Tags::kAnchor)) {
    gameObject()->world().Destroy(gameObject());
    return;
  }
  if (other.CompareTag(Tags::kSnapOn) && Setup && Setup->AllowSnap) {
    ++inTrigger;
    Trigger();
  }
}

void SnapOff2::OnTriggerExit2D(Collider2D& other) {
  if (other.CompareTag(Tags::kSnapOn) && Setup && Setup->AllowSnap) {
    --inTrigger;
    Trigger();
  }
}

void SnapOff2::Trigger() {
  // Any count above 0 means in use, so going from 2 to 1 changes nothing and only the last
  // contact's exit frees the node.
  if (inTrigger > 0) {
    if (Snap1) Snap1->SetActive(true);
    gameObject()->set_tag(Tags::kUntagged);
    return;
  }
  if (NullScript) NullScript->JointOff();
  if (Snap1) Snap1->SetActive(false);
  gameObject()->set_tag(Tags::kNonSnap);
  if (Kanan) Kanan->set_tag(Tags::kDetectPoint1);
  if (Kiri) Kiri->set_tag(Tags::kDetectPoint);
}

void SnapOff2::DeleteBaseSnap() {
  // Destroys SnapBase, whereas an anchor contact destroys the object this component sits on.
  if (SnapBase) gameObject()->world().Destroy(SnapBase.get());
}

void SnapOff2::SetParts(bool on) {
  for (const Ref<GameObject>* side : {&Kanan, &Kiri})
    if (*side)
      if (auto* sphere = (*side)->GetComponent<SphereCollider>()) sphere->set_enabled(on);
  // The object's own trigger box is switched too, so a disabled switch has no box to be touched
  // through.
  if (auto* box = gameObject()->GetComponent<BoxCollider2D>()) box->set_enabled(on);
  if (Kanan)
    if (auto* pin = Kanan->GetComponent<RigidPoint>()) pin->set_enabled(on);
  if (Kiri)
    if (auto* weld = Kiri->GetComponent<DestroyFixed>()) weld->set_enabled(on);
}

void SnapOff2::OnEnable() { SetParts(true); }

void SnapOff2::OnDisable() {
  // Takes effect at once, and is skipped when the whole object went inactive.
  if (gameObject()->activeInHierarchy()) SetParts(false);
}

}  // namespace tw
