/*
 * Ties a collider's lifetime to the physics world: enabling registers it, while disabling,
 * destroying or deleting it unregisters it if world_ is set.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace tw {

// world_ and impl_ stay null, so the copy shares no shape with its source.
Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
  if (world_) world_->UnregisterCollider(this);
  delete impl_;
}

void Collider::set_isTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  // The cached owner counts only while registered and not awaiting a rebuild; otherwise the
  // nearest Rigidbody up the parent chain is looked up afresh.
  if (impl_ && impl_->registered && !impl_->needsRebuild) return impl_->owner ? impl_->owner->body : nullptr;
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Of(engine())) w->RegisterCollider(this);
}

void Collider::OnDisable() {
  if (world_) world_->UnregisterCollider(this);
}

void Collider::OnDestroy() {
  if (world_) world_->UnregisterCollider(this);
}

void Collider::ShapeChanged() {
  if (world_) world_->ColliderChanged(this);
}

}  // namespace tw
