/*
 * Switches a joint node between in use and free by a count of touching beam ends. Plus and Min
 * change the count and pass it to Trigger, which applies the matching look and tags. Enabling or
 * disabling the component switches the colliders and helper components of the node's parts through
 * SetParts.
 */
#include "construction/SnapOff.h"

#include "construction/BridgeSetup.h"
#include "construction/SnapControl.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "shared/Tags.h"
#include "structure/DestroyFixed.h"
#include "structure/NullFixed.h"
#include "structure/RigidPoint.h"

namespace tw {

void SnapOff::VisitRefs(RefVisitor& v) {
  for (Ref<GameObject>* r : {&Snap1, &Kanan, &Kiri, &SnapBase, &RedPoint}) v(*r);
  v(NullScript);
  v(Setup);
}

void SnapOff::Start() {
  NullScript.Reset(RedPoint ? RedPoint->GetComponent<NullFixed>() : nullptr);
  Setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>());
}

void SnapOff::Plus() {
  if (!Setup || !Setup->AllowSnap || Setup->OnOff2) return;
  ++inTrigger;
  Trigger();
}

void SnapOff::Min() {
  // AllowSnap is not asked here, so an end that leaves after it was turned off is still counted
  // down.
  if (!Setup || Setup->OnOff2) return;
  --inTrigger;
  Trigger();
}

void SnapOff::Trigger() {
  // With two ends touching, the first to leave takes the count from 2 to 1 and the node stays in
  // use; the second brings 0 and frees it.
  if (inTrigger > 0) {
    if (Snap1) Snap1->SetActive(true);
    return;
  }
  if (NullScript) NullScript->JointOff();
  if (Snap1) Snap1->SetActive(false);
  // The node component rests first: resting while it still counts a beam (the beam going
  // now is told to its end checkers just after) would tag the node in use again.
  if (SnapBase)
    if (auto* node = SnapBase->GetComponent<SnapControl>()) node->set_enabled(false);
  if (SnapBase) SnapBase->set_tag(Tags::kNonSnap);
  if (Kanan) Kanan->set_tag(Tags::kDetectPoint1);
  if (Kiri) Kiri->set_tag(Tags::kDetectPoint);
}

void SnapOff::TagChangerOn() {
  if (SnapBase) SnapBase->set_tag(Tags::kNonSnap);
}

void SnapOff::TagChangerOff() {
  // At a count of 0 the tag is left alone, so a free node stays free.
  if (SnapBase && inTrigger > 0) SnapBase->set_tag(Tags::kUntagged);
}

void SnapOff::DeleteBaseSnap() {
  if (SnapBase) gameObject()->world().Destroy(SnapBase.get());
}

void SnapOff::SetParts(bool on) {
  for (const Ref<GameObject>* side : {&Kanan, &Kiri})
    if (*side)
      if (auto* sphere = (*side)->GetComponent<SphereCollider>()) sphere->set_enabled(on);
  if (RedPoint) RedPoint->SetActive(on);
  if (Kanan)
    if (auto* pin = Kanan->GetComponent<RigidPoint>()) pin->set_enabled(on);
  if (Kiri) {
    if (auto* weld = Kiri->GetComponent<DestroyFixed>()) weld->set_enabled(on);
    if (auto* pin = Kiri->GetComponent<RigidPoint>()) pin->set_enabled(on);
  }
}

void SnapOff::OnEnable() { SetParts(true); }

void SnapOff::OnDisable() {
  // The coroutine is started only if the object itself is still active, that is, when just the
  // component was switched off.
  if (gameObject()->activeInHierarchy()) StartCoroutine(ShutDownLater());
}

Routine SnapOff::ShutDownLater() {
  co_await WaitForSeconds{0.1f};
  // Enabled again within the 0.1 s, the node keeps its parts on.
  if (!enabled()) SetParts(false);
}

}  // namespace tw
