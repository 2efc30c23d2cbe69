/*
 * Trigger events keep two flags, and Excute decides from them: inside a snap area and clear of
 * other beams means a click and removal of the check parts, anything else a rejection.
 */
#include "structure/DetectBeamDestroy.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "services/AudioManager.h"
#include "shared/Tags.h"
#include "structure/BeamRejection.h"

namespace tw {

void DetectBeamDestroy::OnTriggerEnter2D(Collider2D& other) {
  if (other.CompareTag(Tags::kAreaSnap)) Area = true;
  if (other.CompareTag(Tags::kTrig2D)) Delete = true;
}

void DetectBeamDestroy::OnTriggerExit2D(Collider2D& other) {
  if (other.CompareTag(Tags::kAreaSnap)) Area = false;
  if (other.CompareTag(Tags::kTrig2D)) Delete = false;
}

void DetectBeamDestroy::Excute() {
  if (Area && !Delete) {
    if (auto* sound = BeamRejection::Sound(gameObject()->world())) sound->CreateClick();
    BeamRejection::RemoveCheckParts(this);
    return;
  }
  // A zero-length beam is not rejected here. When both causes apply, the overlap is the reason
  // given.
  if (!BeamRejection::ZeroLength(BeamObj))
    BeamRejection::RejectBeam(Beam, Delete ? "its end lies on another beam" : "its end lies outside the snap areas");
}

}  // namespace tw
