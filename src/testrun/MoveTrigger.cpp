#include "testrun/MoveTrigger.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "testrun/TriggerShip.h"

namespace tw {

void MoveTrigger::Start() { _setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>()); }

void MoveTrigger::InPlay() {
  if (!_setup) Start();  // a beam switched to the test run before its first frame
  IsHydraulic = _setup && _setup->HydraulicMap;
  if (!Collider3D) return;
  if (!IsHydraulic) {
    Collider3D->SetActive(false);
    return;
  }
  Collider3D->SetActive(true);
  if (auto* trigger = Collider3D->GetComponent<TriggerShip>()) trigger->Aktif = true;
  FollowBeam();
  auto* probe = Collider3D->AddComponent<CapsuleCollider>();
  probe->set_height(kProbeHeight);
  probe->set_radius(kProbeRadius);
  probe->set_isTrigger(true);
  armed_ = true;
}

void MoveTrigger::InSetup() {
  IsHydraulic = _setup && _setup->HydraulicMap;
  armed_ = false;
  if (!Collider3D) return;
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

void MoveTrigger::FixedUpdate() {
  if (armed_) FollowBeam();
}

void MoveTrigger::FollowBeam() {
  // Upright whatever the beam's angle, on the beam's middle as the span moves.
  if (!Follow || !Collider3D) return;
  Collider3D->transform().SetPositionAndRotation(Follow->transform().position(), Quat::Identity());
}

}  // namespace tw
