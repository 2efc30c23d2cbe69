/*
 * Counts the colliders tagged kPoint inside the trigger, and each frame shows Obj3D if IsActive is
 * set and the test run is on.
 */
#include "construction/AnchorSnap.h"

#include "construction/BridgeSetup.h"
#include "platform/physics/Collider.h"
#include "shared/Tags.h"

namespace tw {

void AnchorSnap::Update() {
  bool show = BridgeSetup::Instance && BridgeSetup::Instance->OnOff2 && IsActive;
  if (Obj3D && Obj3D->activeSelf() != show) Obj3D->SetActive(show);
}

void AnchorSnap::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(Tags::kPoint)) return;
  ++inTrigger;
  IsActive = inTrigger > 0;
}

void AnchorSnap::OnTriggerExit(Collider& other) {
  if (!other.CompareTag(Tags::kPoint)) return;
  --inTrigger;
  // A count is kept because ends can overlap: one of two leaving keeps IsActive true.
  IsActive = inTrigger > 0;
}

}  // namespace tw
