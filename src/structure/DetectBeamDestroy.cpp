#include "structure/DetectBeamDestroy.h"

#include "editing/Undo/Destroyer.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "services/AudioManager.h"
#include "shared/Tags.h"

namespace tw {
namespace {

AudioManager* Sound(World& world) {
  GameObject* audio = world.Find(Names::kAudio);
  return audio ? audio->GetComponent<AudioManager>() : nullptr;
}

void RejectBeam(const Ref<GameObject>& beam, const char* why) {
  if (!beam) return;
  Log::Info(std::string("Beam taken back: ") + why);
  if (auto* sound = Sound(beam->world())) sound->DestroyClick();
  if (auto* d = beam->GetComponent<Destroyer>()) d->DestroyObjectUndo();
}

/// An accepted beam's checker has done its job: its 2D parts and the check itself go.
void RemoveCheckParts(Component* check) {
  World& world = check->gameObject()->world();
  for (auto* c : check->gameObject()->GetComponents<Collider2D>()) {
    c->set_enabled(false);
    world.Destroy(c);
  }
  world.Destroy(check);
}

bool ZeroLength(const Ref<GameObject>& body) { return !body || body->transform().localScale().y == 0; }

}  // namespace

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
    if (auto* sound = Sound(gameObject()->world())) sound->CreateClick();
    RemoveCheckParts(this);
    return;
  }
  if (!ZeroLength(BeamObj)) RejectBeam(Beam, Delete ? "its end lies on another beam" : "its end lies outside the snap areas");
}

void CrossBeamDestroy::OnTriggerEnter2D(Collider2D& other) {
  if (other.CompareTag(Tags::kTrig2D)) Delete = true;
}

void CrossBeamDestroy::OnTriggerStay2D(Collider2D& other) {
  if (other.CompareTag(Tags::kTrig2D)) Delete = true;
}

void CrossBeamDestroy::OnTriggerExit2D(Collider2D& other) {
  if (other.CompareTag(Tags::kTrig2D)) Delete = false;
}

void CrossBeamDestroy::Excute() {
  if (Delete) {
    if (ZeroLength(BeamObj)) return;
    auto* end = End2D ? End2D->GetComponent<DetectBeamDestroy>() : nullptr;
    if (end && end->Delete) return;  // the end check has already thrown it away
    RejectBeam(Beam, "it crosses another beam");
    return;
  }
  if (Beam2D)
    for (auto* c : Beam2D->GetComponents<Collider2D>()) c->set_enabled(true);
  RemoveCheckParts(this);
}

}  // namespace tw
