/*
 * Helpers that take a refused beam back with a sound and a log line, or strip the checking parts
 * from an accepted one.
 */
#include "structure/BeamRejection.h"

#include <string>

#include "editing/Undo/Destroyer.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "services/AudioManager.h"
#include "shared/Tags.h"

namespace tw {

// Null when either the audio object or its AudioManager is missing, so callers must test the
// result.
AudioManager* BeamRejection::Sound(World& world) {
  GameObject* audio = world.Find(Names::kAudio);
  return audio ? audio->GetComponent<AudioManager>() : nullptr;
}

void BeamRejection::RejectBeam(const Ref<GameObject>& beam, const char* why) {
  if (!beam) return;
  Log::Debug(std::string("Beam taken back: ") + why);
  if (auto* sound = Sound(beam->world())) sound->DestroyClick();
  if (auto* d = beam->GetComponent<Destroyer>()) d->DestroyObjectUndo();
}

/// An accepted beam's checker has done its job: its 2D parts and the check itself go.
void BeamRejection::RemoveCheckParts(Component* check) {
  World& world = check->gameObject()->world();
  for (auto* c : check->gameObject()->GetComponents<Collider2D>()) {
    // Disabled first, so the collider is already off whenever the destruction takes effect.
    c->set_enabled(false);
    world.Destroy(c);
  }
  world.Destroy(check);
}

// A missing body counts as zero length too; length is the local y scale.
bool BeamRejection::ZeroLength(const Ref<GameObject>& body) { return !body || body->transform().localScale().y == 0; }


}  // namespace tw
