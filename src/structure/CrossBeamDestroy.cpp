/*
 * Gathers 2D trigger contacts into one flag, which Excute then reads to reject the beam or to
 * accept it by switching on its own 2D colliders and removing the check parts.
 */
#include "structure/CrossBeamDestroy.h"

#include "platform/physics/Collider2D.h"
#include "shared/Tags.h"
#include "structure/BeamRejection.h"
#include "structure/DetectBeamDestroy.h"

namespace tw {

void CrossBeamDestroy::OnTriggerEnter2D(Collider2D& other) {
  if (other.CompareTag(Tags::kTrig2D)) Delete = true;
}

// Leaving one of two overlapped beams clears the flag; the stay event for the other sets it again.
void CrossBeamDestroy::OnTriggerStay2D(Collider2D& other) {
  if (other.CompareTag(Tags::kTrig2D)) Delete = true;
}

void CrossBeamDestroy::OnTriggerExit2D(Collider2D& other) {
  if (other.CompareTag(Tags::kTrig2D)) Delete = false;
}

void CrossBeamDestroy::Excute() {
  if (Delete) {
    if (BeamRejection::ZeroLength(BeamObj)) return;
    auto* end = End2D ? End2D->GetComponent<DetectBeamDestroy>() : nullptr;
    if (end && end->Delete) return;  // the end check has already thrown it away
    BeamRejection::RejectBeam(Beam, "it crosses another beam");
    return;
  }
  // Enabled only on acceptance, so a rejected beam's colliders are not switched on here.
  if (Beam2D)
    for (auto* c : Beam2D->GetComponents<Collider2D>()) c->set_enabled(true);
  BeamRejection::RemoveCheckParts(this);
}

}  // namespace tw
