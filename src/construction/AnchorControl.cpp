/*
 * Counts the beam ends joined to an anchor and switches its marker, joint and clickable collider.
 * OnPlay shows the joint from Active as it stands at that moment, so a later change of Count does
 * not alter what is shown.
 */
#include "construction/AnchorControl.h"

#include "platform/physics/Collider.h"

namespace tw {

void AnchorControl::OnCountPlus() {
  ++Count;
  if (Count > 0) Active = true;
}

void AnchorControl::OnCountMin() {
  --Count;
  // With two ends joined, removing one leaves Count at 1 and Active true.
  if (Count <= 0) Active = false;
}

void AnchorControl::OnSetup() {
  if (Snap3D) Snap3D->SetActive(false);
  if (Snap2D) Snap2D->SetActive(true);
}

void AnchorControl::OnPlay() {
  if (Snap2D) Snap2D->SetActive(false);  // hidden either way in the test run
  if (Snap3D) Snap3D->SetActive(Active);
}

void AnchorControl::AllowSnap() {
  if (SnapOnOff)
    if (auto* sphere = SnapOnOff->GetComponent<SphereCollider>()) sphere->set_enabled(true);
}

void AnchorControl::NotAllowSnap() {
  if (SnapOnOff)
    if (auto* sphere = SnapOnOff->GetComponent<SphereCollider>()) sphere->set_enabled(false);
}

}  // namespace tw
