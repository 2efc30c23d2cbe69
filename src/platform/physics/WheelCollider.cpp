// Ray-cast wheels: a spring-damper suspension along the wheel's -y axis and a simple tyre
// (drive and brake along the rolling direction, grip across it), applied as forces on the
// vehicle body before each step.
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace tw {
namespace {

constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
constexpr float kFriction = 1.0f;  // tyre friction coefficient at stiffness 1

/// Closest solid hit that is not the vehicle itself.
struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
  WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestRayResultCallback(from, to), self_(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self_ || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  const btCollisionObject* self_;
};

BodyImpl* VehicleOf(WheelCollider* w) {
  Rigidbody* rb = w->gameObject()->GetComponentInParent<Rigidbody>();
  BodyImpl* b = rb ? rb->impl() : nullptr;
  return b && b->registered && b->rb && Simulated(b) ? b : nullptr;
}

}  // namespace

WheelCollider::WheelCollider(const WheelCollider& other)
    : Component(other),
      mass(other.mass),
      radius(other.radius),
      suspensionDistance(other.suspensionDistance),
      suspensionSpring(other.suspensionSpring),
      forwardStiffness(other.forwardStiffness),
      sidewaysStiffness(other.sidewaysStiffness),
      motorTorque(other.motorTorque),
      brakeTorque(other.brakeTorque),
      steerAngle(other.steerAngle) {}

WheelCollider::~WheelCollider() {
  if (world_) world_->UnregisterWheel(this);
  delete impl_;
}

void WheelCollider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Of(engine())) w->RegisterWheel(this);
}

void WheelCollider::OnDisable() {
  if (world_) world_->UnregisterWheel(this);
  if (impl_) impl_->grounded = false;
}

bool WheelCollider::isGrounded() const { return impl_ && impl_->grounded; }

float WheelCollider::rpm() const { return impl_ ? impl_->omega * 60.0f / (2 * 3.14159265358979f) : 0; }

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  if (impl_ && impl_->registered) {
    position = impl_->centre;
    rotation = impl_->rotation;
    return;
  }
  position = transform().position() - transform().up() * suspensionDistance;
  rotation = transform().rotation();
}

void PhysicsWorldImpl::StepWheels(float dt) {
  if (wheels.empty()) return;
  std::map<BodyImpl*, int> perBody;  // wheels sharing each vehicle's weight
  for (WheelImpl* w : wheels)
    if (BodyImpl* b = VehicleOf(w->wheel)) ++perBody[b];
  float g = gravity.length();
  for (WheelImpl* w : wheels) {
    WheelCollider& wc = *w->wheel;
    BodyImpl* b = VehicleOf(&wc);
    w->grounded = false;
    if (!b || b->body->isKinematic()) continue;
    btRigidBody* rb = SimBody(b);
    if (wc.motorTorque != 0) rb->activate(true);
    Transform& t = wc.transform();
    btVector3 mount = ToBt(t.position());
    btVector3 up = ToBt(t.up());
    float travel = std::max(wc.suspensionDistance, 0.0f);
    float radius = std::max(wc.radius, 0.01f);
    float reach = travel + radius;
    btVector3 to = mount - up * reach;
    WheelRay ray(mount, to, rb);
    world->rayTest(mount, to, ray);
    float share = b->body->mass() / static_cast<float>(perBody[b]);
    if (!ray.hasHit()) {
      // In the air the wheel spins on its own inertia.
      float inertia = std::max(0.5f * wc.mass * radius * radius, 1e-3f);
      w->omega += wc.motorTorque / inertia * dt;
      float brake = std::max(wc.brakeTorque, 0.0f) / inertia * dt;
      w->omega = std::fabs(w->omega) <= brake ? 0 : w->omega - std::copysign(brake, w->omega);
      w->compression = 0;
      continue;
    }
    w->grounded = true;
    float hitDistance = ray.m_closestHitFraction * reach;
    float c = reach - hitDistance;  // compression from full droop
    w->compression = std::min(c, travel);
    w->contactPoint = FromBt(ray.m_hitPointWorld);
    w->contactNormal = FromBt(ray.m_hitNormalWorld.normalized());

    btVector3 com = rb->getCenterOfMassPosition();
    btVector3 rateAtMount = rb->getVelocityInLocalPoint(mount - com);
    float compressionRate = -rateAtMount.dot(up);
    // The spring carries this wheel's share of the weight at the target point of the travel.
    const JointSpring& s = wc.suspensionSpring;
    float targetC = std::clamp(s.targetPosition, 0.0f, 1.0f) * travel;
    // The weight share fades in over the first part of the travel, so touching down is not a kick.
    float preload = share * g * (targetC > 0 ? std::min(1.0f, c / targetC) : 1.0f);
    float force = preload + s.spring * (c - targetC) + s.damper * compressionRate;
    if (c > travel) force += 10 * s.spring * (c - travel);  // bump stop
    force = std::max(force, 0.0f);
    rb->applyForce(up * force, mount - com);

    // Tyre: drive and brake along the rolling direction, grip across it, both up to friction.
    btVector3 n = ray.m_hitNormalWorld.normalized();
    Vec3 fwdLocal = Quat::AngleAxis(wc.steerAngle, Vec3::Up()) * Vec3::Forward();
    btVector3 fwd = ToBt(t.rotation() * fwdLocal);
    fwd = fwd - n * fwd.dot(n);
    if (fwd.length2() < 1e-8f) continue;
    fwd.normalize();
    btVector3 side = n.cross(fwd);
    btVector3 contact = ray.m_hitPointWorld;
    btVector3 v = rb->getVelocityInLocalPoint(contact - com);
    float vLong = v.dot(fwd), vLat = v.dot(side);
    float grip = kFriction * force;
    float drive = wc.motorTorque / radius;
    // Mass the contact point moves with along a direction (the body turns as well), shared
    // by the wheels that push at the same time: forces that cancel a slip in one step.
    float wheelsOnBody = static_cast<float>(perBody[b]);
    auto pointMass = [&](const btVector3& d) {
      btVector3 rxd = (contact - com).cross(d);
      return 1.0f / (rb->getInvMass() + rxd.dot(rb->getInvInertiaTensorWorld() * rxd)) / wheelsOnBody;
    };
    float brakeLimit = std::fabs(vLong) * pointMass(fwd) / dt;  // the brake stops the wheel, no further
    float brake = std::min(std::max(wc.brakeTorque, 0.0f) / radius, brakeLimit);
    float longitudinal = std::clamp(drive - std::copysign(brake, vLong), -grip * wc.forwardStiffness, grip * wc.forwardStiffness);
    float lateral = std::clamp(-vLat * pointMass(side) / dt * 0.5f, -grip * wc.sidewaysStiffness, grip * wc.sidewaysStiffness);
    rb->applyForce(fwd * longitudinal + side * lateral, contact - com);
    w->omega = vLong / radius;
  }
}

void PhysicsWorldImpl::PoseWheels() {
  float dt = 0.02f;
  for (WheelImpl* w : wheels) {
    WheelCollider& wc = *w->wheel;
    Transform& t = wc.transform();
    float travel = std::max(wc.suspensionDistance, 0.0f);
    // After the step the body has moved: hang the wheel from the mount as it is now.
    float drop = w->grounded ? travel - w->compression : travel;
    w->centre = t.position() - t.up() * drop;
    w->spin += w->omega * dt;
    w->spin = std::fmod(w->spin, 2 * 3.14159265358979f);
    w->rotation = t.rotation() * Quat::AngleAxis(wc.steerAngle, Vec3::Up()) * Quat::AngleAxis(w->spin * kRadToDeg, Vec3::Right());
  }
}

}  // namespace tw
