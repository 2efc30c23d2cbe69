/*
 * Connects joint components to the physics world and reads back their load and hinge angle.
 * Setters store the value first and then, while world_ is set, report it through JointChanged,
 * with true for the body, anchors, axis and collision flag, and false for whatever goes through
 * SettingsChanged. Enabling registers the joint; disabling, destroying or deleting it unregisters
 * it.
 */
#include "platform/physics/Joint.h"

#include <cmath>

#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace tw {

// broken_, world_ and impl_ keep their defaults, so a copy of a broken joint is whole and can
// register.
Joint::Joint(const Joint& other)
    : Component(other),
      connectedBody_(other.connectedBody_),
      anchor_(other.anchor_),
      axis_(other.axis_),
      autoConnectedAnchor_(other.autoConnectedAnchor_),
      connectedAnchor_(other.connectedAnchor_),
      breakForce_(other.breakForce_),
      breakTorque_(other.breakTorque_),
      enableCollision_(other.enableCollision_) {}

Joint::~Joint() {
  if (world_) world_->UnregisterJoint(this);
  delete impl_;
}

void Joint::set_connectedBody(Rigidbody* body) {
  connectedBody_.Reset(body);
  if (world_) world_->JointChanged(this, true);
}
void Joint::set_anchor(Vec3 a) {
  anchor_ = a;
  if (world_) world_->JointChanged(this, true);
}
void Joint::set_axis(Vec3 a) {
  axis_ = a;
  if (world_) world_->JointChanged(this, true);
}
void Joint::set_autoConfigureConnectedAnchor(bool on) {
  autoConnectedAnchor_ = on;
  if (world_) world_->JointChanged(this, true);
}
void Joint::set_connectedAnchor(Vec3 a) {
  connectedAnchor_ = a;
  if (world_) world_->JointChanged(this, true);
}
void Joint::set_enableCollision(bool on) {
  enableCollision_ = on;
  if (world_) world_->JointChanged(this, true);
}

void Joint::OnEnable() {
  if (broken_) return;  // a broken joint stays broken until it is destroyed
  if (PhysicsWorld* w = PhysicsWorld::Of(engine())) w->RegisterJoint(this);
}

void Joint::OnDisable() {
  if (world_) world_->UnregisterJoint(this);
}

void Joint::OnDestroy() {
  if (world_) world_->UnregisterJoint(this);
}

// Reads zero unless impl_ is both registered and inWorld, so values left from earlier do not show.
Vec3 Joint::currentForce() const { return impl_ && impl_->registered && impl_->inWorld ? impl_->force : Vec3{}; }
Vec3 Joint::currentTorque() const { return impl_ && impl_->registered && impl_->inWorld ? impl_->torque : Vec3{}; }

void Joint::SettingsChanged() {
  if (world_) world_->JointChanged(this, false);
}

float HingeJoint::angle() const {
  JointImpl* j = impl();
  if (!j || !j->constraint) return 0;
  constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
  // The static casts rely on kind matching the constraint's real type.
  if (j->kind == 1) return static_cast<btHingeConstraint*>(j->constraint.get())->getHingeAngle() * kRadToDeg;
  if (j->kind == 2) {
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(j->constraint.get());
    // getAngle returns what calculateTransforms last stored, so the angles are refreshed from the
    // bodies' present poses first.
    c->calculateTransforms();
    // Index 2 is rotation about the constraint frame's z axis; 1.5708 rad gives 90 degrees.
    return c->getAngle(2) * kRadToDeg;
  }
  return 0;
}

}  // namespace tw
