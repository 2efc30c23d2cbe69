#include "testrun/MoveTrigger.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody.h"
#include "testrun/TriggerShip.h"

namespace tw {

void MoveTrigger::Start() {
  _setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>());
  if (recorded_) return;
  recorded_ = true;
  if (auto* box = gameObject()->GetComponent<BoxCollider2D>()) {
    _sizX = box->size().x;
    _sizY = box->size().y;
  }
  _posZ = transform().localPosition().z;
}

void MoveTrigger::InPlay() {
  if (!_setup) Start();  // a beam switched to the test run before its first frame
  IsHydraulic = _setup && _setup->HydraulicMap;
  RemoveOwnBox();
  if (!Collider3D) return;
  if (!IsHydraulic) {
    Collider3D->SetActive(false);
    return;
  }
  Collider3D->SetActive(true);
  if (auto* trigger = Collider3D->GetComponent<TriggerShip>()) trigger->Aktif = true;
  PlaceProbe();
  auto* probe = Collider3D->AddComponent<CapsuleCollider>();
  probe->set_height(kProbeHeight);
  probe->set_radius(kProbeRadius);
  probe->set_isTrigger(true);
  armed_ = true;
}

void MoveTrigger::InSetup() {
  IsHydraulic = _setup && _setup->HydraulicMap;
  armed_ = false;
  if (Collider3D) {
    if (auto* trigger = Collider3D->GetComponent<TriggerShip>()) {
      trigger->Destroy1 = false;
      trigger->Aktif = false;
      trigger->ResetSetup();
    }
    if (auto* probe = Collider3D->GetComponent<CapsuleCollider>()) {
      probe->set_enabled(false);  // out of the world now, removed at the end of the frame
      gameObject()->world().Destroy(probe);
    }
    Collider3D->SetActive(false);
  }
  // The box comes back at its recorded size: a fresh box would have the default one.
  RemoveOwnBox();  // one box, however often building resumes
  gameObject()->AddComponent<BoxCollider2D>()->set_size({_sizX, _sizY});
  Vec3 p = transform().localPosition();
  transform().set_localPosition({p.x, p.y, _posZ});
}

void MoveTrigger::RemoveOwnBox() {
  for (auto* box : gameObject()->GetComponents<BoxCollider2D>()) {
    if (box->destroy_pending()) continue;
    box->set_enabled(false);  // out of the 2D world now, removed at the end of the frame
    gameObject()->world().Destroy(box);
  }
}

void MoveTrigger::FixedUpdate() {
  if (armed_) FollowBeam();
}

void MoveTrigger::PlaceProbe() {
  // A jump, not a motion: the last run may have left the probe metres away (on a span that
  // fell), and moving its body there in one step would read as a body flying off.
  if (!Follow || !Collider3D) return;
  if (auto* body = Collider3D->GetComponent<Rigidbody>())
    body->Teleport(Follow->transform().position(), Quat::Identity());
  else
    FollowBeam();
}

void MoveTrigger::FollowBeam() {
  // Upright whatever the beam's angle, on the beam's middle as the span moves.
  if (!Follow || !Collider3D) return;
  Collider3D->transform().SetPositionAndRotation(Follow->transform().position(), Quat::Identity());
}

}  // namespace tw
