#include "construction/SnapControl.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "shared/Tags.h"
#include "structure/MeshControl.h"
#include "structure/NullFixed.h"

namespace tw {

void SnapControl::OnEnable() {
  if (auto* mesh = gameObject()->GetComponent<MeshControl>()) mesh->set_enabled(true);
  TagChangerOn();
}

void SnapControl::OnDisable() {
  if (Count > 0) TagChangerOff();
  if (auto* mesh = gameObject()->GetComponent<MeshControl>()) mesh->set_enabled(false);
}

void SnapControl::OnCountPlus() {
  ++Count;
  TriggerOn();
}

void SnapControl::OnCountMin() {
  --Count;
  TriggerOff();
}

void SnapControl::TriggerOn() {
  if (Count > 0 && Snap1) Snap1->SetActive(true);
}

void SnapControl::TriggerOff() {
  if (Count > 0) return;
  if (Snap1) Snap1->SetActive(false);
  OffRed();  // the hinge mark goes with the node's last beam
}

void SnapControl::OnRed() {
  if (RedObj)
    if (auto* marker = RedObj->GetComponent<NullFixed>()) marker->JointOn();
  RedOn = true;
}

void SnapControl::OffRed() {
  if (RedObj)
    if (auto* marker = RedObj->GetComponent<NullFixed>()) marker->JointOff();
  RedOn = false;
}

void SnapControl::CekFixedJoint() {
  if (!RedOn || !Kanan) return;
  if (auto* weld = Kanan->GetComponent<FixedJoint>()) {
    // Out of the world at once: the weld made during the run, where the two bodies then
    // were, would pull the just-restored point body off its place until the frame ends.
    weld->set_enabled(false);
    gameObject()->world().Destroy(weld);
  }
}

void SnapControl::Change_Mass(float mass) {
  for (GameObject* o : {gameObject(), Kanan.get(), Kiri.get()})
    if (o)
      if (auto* body = o->GetComponent<Rigidbody>()) body->set_mass(mass);
}

void SnapControl::TagChangerOn() { gameObject()->set_tag(Tags::kNonSnap); }
void SnapControl::TagChangerOff() { gameObject()->set_tag(Tags::kUntagged); }
void SnapControl::DeleteBaseSnap() { gameObject()->world().Destroy(gameObject()); }

}  // namespace tw
