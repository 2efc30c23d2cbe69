/*
 * Handles the break of this body's hinge as a chain of independent reactions: sound, broken flags,
 * effect, hidden mesh. Each target may be absent and is then skipped. Broken stays set afterwards,
 * and the ram and steel scripts poll it to stop their own work.
 */
#include "structure/HingeController.h"

#include "structure/ExplosionScript.h"

#include <cstdio>

#include "construction/BridgeSetup.h"
#include "construction/CheckerPoint.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "services/AudioManager.h"
#include "shared/Tags.h"

namespace tw {

void HingeController::Start() {
  if (GameObject* audio = gameObject()->world().Find(Names::kAudio)) _audio.Reset(audio->GetComponent<AudioManager>());
}

void HingeController::OnJointBreak(float breakForce) {
  if (_audio) _audio->Break();
  Broken = true;
  if (Checker2D)
    if (auto* checker = Checker2D->GetComponent<CheckerPoint>()) checker->Broken = true;
  if (explodeObj)
    if (auto* effect = explodeObj->GetComponent<ExplosionScript>()) effect->Explode();
  if (Pack3D) Pack3D->SetActive(false);
  char line[64];
  std::snprintf(line, sizeof line, "Joint broke, force: %g", static_cast<double>(breakForce));
  Log::Debug(line);
}

}  // namespace tw
