#include "testrun/ColliderControl.h"

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "structure/ResetPhysics.h"

namespace tw {

bool ColliderControl::Flipped() const { return BaseBeam && BaseBeam->transform().localPosition().x < 0; }

void ColliderControl::Excute() {
  if (!BaseBeam) return;
  Transform& base = BaseBeam->transform();
  transform().set_localRotation(Quat::Euler(0, 0, base.localEulerAngles().z));
  if (Object3D) {
    Object3D->transform().set_localScale(base.localScale());
    float s = Flipped() ? -0.5f : 0.5f;
    Object3D->transform().set_localPosition({0, s * base.localScale().y, 0});
  }
  if (auto* pose = gameObject()->GetComponent<ResetPhysics>()) pose->UpdatePosition();
}

void ColliderControl::InPlay() {
  if (!Road || !BaseBeam) return;
  float h = BaseBeam->transform().localScale().y;
  float sign = Flipped() ? -1.0f : 1.0f;
  auto* box = gameObject()->AddComponent<BoxCollider>();
  box->set_size({SizeXscale, h * SizeYscale, 2});
  box->set_center({CenterXpos, sign * h * CenterYpos, 0});
  deck_.Reset(box);
}

void ColliderControl::InSetup() {
  if (!Road || !deck_) return;
  deck_->set_enabled(false);
  gameObject()->world().Destroy(deck_.get());
  deck_.Reset();
}

}  // namespace tw
