/*
 * Registers a 2D collider with its engine's Physics2DWorld on enable and unregisters it on
 * disable, destruction or deletion while world_ is set.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/Physics2DWorld.h"

namespace tw {

// The copy starts without a world, id or cached box.
Collider2D::Collider2D(const Collider2D& other) : Component(other), isTrigger_(other.isTrigger_), offset_(other.offset_) {}

Collider2D::~Collider2D() {
  if (world_) world_->Unregister(this);
}

void Collider2D::OnEnable() {
  if (Physics2DWorld* w = Physics2DWorld::Of(engine())) w->Register(this);
}

void Collider2D::OnDisable() {
  if (world_) world_->Unregister(this);
}

void Collider2D::OnDestroy() {
  if (world_) world_->Unregister(this);
}

}  // namespace tw
