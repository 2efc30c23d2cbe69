#include "platform/physics/Rigidbody.h"

#include <atomic>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace tw {

namespace {
std::atomic<std::uint64_t> rigidbodyChanges{0};
}  // namespace

std::uint64_t Rigidbody::instanceChanges() { return rigidbodyChanges.load(std::memory_order_relaxed); }

Rigidbody::Rigidbody() { rigidbodyChanges.fetch_add(1, std::memory_order_relaxed); }

Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour<Rigidbody>(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_),
      interpolation_(other.interpolation_),
      centerOfMass_(other.centerOfMass_) {
  rigidbodyChanges.fetch_add(1, std::memory_order_relaxed);
}

Rigidbody::~Rigidbody() {
  rigidbodyChanges.fetch_add(1, std::memory_order_relaxed);
  if (world_) world_->UnregisterBody(this);
  delete impl_;
}

void Rigidbody::Awake() {}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Of(engine())) w->RegisterBody(this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->UnregisterBody(this);
}

void Rigidbody::OnDestroy() {
  if (world_) world_->UnregisterBody(this);
}

/// The Bullet body that moves this one (its weld group's when merged), once it is built.
/// Settings changed since the last Flush are applied first: reading or pushing the body
/// must see the mass, flag and group it was given.
static btRigidBody* LiveBody(PhysicsWorld* w, BodyImpl* b) {
  if (w && b && b->settingsPending) w->Flush();
  return b && b->registered && b->rb ? SimBody(b) : nullptr;
}
/// Where this body's centre of mass is, relative to the Bullet body's (zero unless welded).
static btVector3 ComArm(BodyImpl* b) { return b->group ? SimComFrame(b).getOrigin() - SimBody(b)->getCenterOfMassPosition() : btVector3(0, 0, 0); }

// Setters that do not change the value do nothing: some scripts set them every frame, and
// a change re-forms the body's weld group.
void Rigidbody::set_mass(float kg) {
  float m = kg > 1e-7f ? kg : 1e-7f;
  if (m == mass_) return;
  mass_ = m;
  if (world_) world_->BodySettingsChanged(this);
}
void Rigidbody::set_interpolation(RigidbodyInterpolation i) {
  if (i == interpolation_) return;
  interpolation_ = i;
  if (world_) world_->BodyInterpolationChanged(this);
}
void Rigidbody::set_drag(float d) {
  if (d == drag_) return;
  drag_ = d;
  if (world_) world_->BodySettingsChanged(this);
}
void Rigidbody::set_angularDrag(float d) {
  if (d == angularDrag_) return;
  angularDrag_ = d;
  if (world_) world_->BodySettingsChanged(this);
}
void Rigidbody::set_useGravity(bool on) {
  if (on == useGravity_) return;
  useGravity_ = on;
  if (world_) world_->BodySettingsChanged(this);
}

void Rigidbody::set_isKinematic(bool on) {
  if (isKinematic_ == on) return;
  // The Bullet body keeps its transform across the switch, so the pose is kept.
  isKinematic_ = on;
  if (world_) world_->BodySettingsChanged(this);
}

void Rigidbody::set_constraints(std::uint32_t flags) {
  if (flags == constraints_) return;
  constraints_ = flags;
  // No Flush here (several settings usually change together): the body moving this one now
  // is the right one to stop, also when its group re-forms afterwards.
  if (btRigidBody* rb = LiveBody(nullptr, impl_)) {
    // Frozen axes stop at once rather than coasting on the old velocity.
    btVector3 v = rb->getLinearVelocity(), w = rb->getAngularVelocity();
    for (int i = 0; i < 3; ++i) {
      if (flags & (kFreezePositionX << i)) v[i] = 0;
      if (flags & (kFreezeRotationX << i)) w[i] = 0;
    }
    rb->setLinearVelocity(v);
    rb->setAngularVelocity(w);
  }
  if (world_) world_->BodySettingsChanged(this);
}

Vec3 Rigidbody::centerOfMass() const {
  if (impl_ && impl_->registered && impl_->rb) return FromBt(impl_->com);
  return centerOfMass_.value_or(Vec3{});
}

void Rigidbody::set_centerOfMass(Vec3 local) {
  centerOfMass_ = local;
  if (world_ && impl_) {
    world_->impl()->MarkBodyDirty(impl_);
    world_->Flush();
  }
}

void Rigidbody::ResetCenterOfMass() {
  centerOfMass_.reset();
  if (world_ && impl_) {
    world_->impl()->MarkBodyDirty(impl_);
    world_->Flush();
  }
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (LiveBody(world_, impl_)) return FromBt(SimComFrame(impl_).getOrigin());
  return transform().TransformPoint(centerOfMass());
}

Vec3 Rigidbody::velocity() const {
  if (btRigidBody* rb = LiveBody(world_, impl_)) return FromBt(impl_->group ? rb->getVelocityInLocalPoint(ComArm(impl_)) : rb->getLinearVelocity());
  return pendingVelocity_;
}

void Rigidbody::set_velocity(Vec3 v) {
  pendingVelocity_ = v;
  if (btRigidBody* rb = LiveBody(world_, impl_)) {
    rb->setLinearVelocity(ToBt(v) * rb->getLinearFactor());
    rb->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  if (btRigidBody* rb = LiveBody(world_, impl_)) return FromBt(rb->getAngularVelocity());
  return pendingAngularVelocity_;
}

void Rigidbody::set_angularVelocity(Vec3 w) {
  pendingAngularVelocity_ = w;
  if (btRigidBody* rb = LiveBody(world_, impl_)) {
    rb->setAngularVelocity(ToBt(w) * rb->getAngularFactor());
    rb->activate(true);
  }
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  btRigidBody* rb = LiveBody(world_, impl_);
  if (!rb || isKinematic_) return;
  btVector3 f = ToBt(force);
  if (impl_->group) {
    // Pushing one member of a welded group pushes the group at that member's centre.
    btVector3 arm = ComArm(impl_);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
      rb->applyForce(f, arm);
    else
      rb->applyImpulse(f, arm);
    rb->activate(true);
    return;
  }
  switch (mode) {
    case ForceMode::Force: rb->applyCentralForce(f); break;
    case ForceMode::Acceleration: rb->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: rb->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: rb->applyCentralImpulse(f * mass_); break;
  }
  rb->activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  btRigidBody* rb = LiveBody(world_, impl_);
  if (!rb || isKinematic_) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: rb->applyTorque(t); break;
    case ForceMode::Acceleration: rb->applyTorque(rb->getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::Impulse: rb->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: rb->applyTorqueImpulse(rb->getInvInertiaTensorWorld().inverse() * t); break;
  }
  rb->activate(true);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  btRigidBody* rb = LiveBody(world_, impl_);
  if (!rb || isKinematic_) return;
  btVector3 f = ToBt(force);
  btVector3 rel = ToBt(worldPoint) - rb->getCenterOfMassPosition();
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    rb->applyForce(f, rel);
  else
    rb->applyImpulse(f, rel);
  rb->activate(true);
}

void Rigidbody::Teleport(Vec3 position, Quat rotation) {
  Transform& t = transform();
  t.set_position(position);
  t.set_rotation(rotation);
  pendingVelocity_ = {};
  pendingAngularVelocity_ = {};
  BodyImpl* b = impl_;
  if (!LiveBody(world_, b)) return;
  btTransform x(ToBt(t.rotation()), ToBt(t.position()));
  x.setOrigin(x * b->com);
  btRigidBody* rb = SimBody(b);
  // A welded member carries its whole group along.
  if (b->group) x = x * b->offset.inverse();
  rb->setWorldTransform(x);
  rb->setInterpolationWorldTransform(x);
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  rb->setInterpolationLinearVelocity(btVector3(0, 0, 0));
  rb->setInterpolationAngularVelocity(btVector3(0, 0, 0));
  rb->clearForces();
  if (!isKinematic_) rb->activate(true);
  if (Simulated(b)) world_->impl()->world->updateSingleAabb(rb);
  b->writtenLocalPos = t.localPosition();
  b->writtenLocalRot = t.localRotation();
  b->hasWritten = true;
  PhysicsWorldImpl::ResetShown(b, t.position(), t.rotation());
}

void Rigidbody::MovePosition(Vec3 position) {
  // Kinematic bodies pick the new pose up at the next step (and push what they meet);
  // a dynamic body is teleported there.
  if (isKinematic_)
    transform().set_position(position);
  else
    Teleport(position, transform().rotation());
}

void Rigidbody::MoveRotation(Quat rotation) {
  if (isKinematic_)
    transform().set_rotation(rotation);
  else
    Teleport(transform().position(), rotation);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* rb = LiveBody(world_, impl_)) rb->activate(true);
}

void Rigidbody::Sleep() {
  btRigidBody* rb = LiveBody(world_, impl_);
  if (!rb || isKinematic_) return;
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  rb->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* rb = LiveBody(world_, impl_);
  return rb && !isKinematic_ && rb->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace tw
