// Ray-cast wheels: a spring-damper suspension along the wheel's -y axis and a simple tyre
// (drive and brake along the rolling direction, grip across it), applied as forces on the
// vehicle body (and, opposite, on a dynamic body under the wheel) before each step.
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace tw {
namespace {

constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
constexpr float kFriction = 1.0f;  // tyre friction coefficient at stiffness 1

/// Closest solid hit that is not part of the vehicle: neither the Bullet body moving it (a
/// weld group's included), nor colliders riding on it, nor any trigger.
struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
  WheelRay(const btVector3& from, const btVector3& to, const btRigidBody* self)
      : ClosestRayResultCallback(from, to), self_(self) {
    // The default sub-simplex cast misses long flat boxes (a road) by centimetres, a
    // different amount under each wheel, which rocks the car: GJK is exact enough.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self_ || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    if (auto* tag = static_cast<const ObjectTag*>(o->getUserPointer())) {
      if (tag->kind == ObjectTag::kTrigger) return false;
      if (tag->group && tag->group->rb.get() == self_) return false;
      if (tag->body && tag->body->rb && SimBody(tag->body) == self_) return false;
    }
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  const btRigidBody* self_;
};

BodyImpl* VehicleOf(WheelImpl& w) {
  // The chain above a wheel and the bodies on it change only by re-parenting (which the
  // world counts with scale changes) and by bodies made or destroyed.
  std::uint64_t bodies = Rigidbody::instanceChanges();
  std::uint64_t parents = w.wheel->gameObject()->world().scaleChanges();
  if (bodies != w.vehicleSeenBodies || parents != w.vehicleSeenParents) {
    w.vehicle = w.wheel->gameObject()->GetComponentInParent<Rigidbody>();
    w.vehicleSeenBodies = bodies;
    w.vehicleSeenParents = parents;
  }
  Rigidbody* rb = w.vehicle;
  BodyImpl* b = rb ? rb->impl() : nullptr;
  return b && b->registered && b->rb && Simulated(b) ? b : nullptr;
}

/// Mass that a point `r` from the centre of `rb` moves with along `d` (the body turns too).
float PointMass(const btRigidBody& rb, const btVector3& r, const btVector3& d) {
  btVector3 rxd = r.cross(d);
  btVector3 angular = rb.getInvInertiaTensorWorld() * rxd * rb.getAngularFactor();
  float k = rb.getInvMass() * (d * rb.getLinearFactor()).dot(d) + rxd.dot(angular);
  return k > 1e-12f ? 1.0f / k : 0.0f;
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
      pushesGround(other.pushesGround),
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
  wheelDt = dt;
  if (wheels.empty() || dt <= 0) return;
  // Rays first: each wheel's share of the slip corrections depends on how many wheels of its
  // vehicle touch the ground this step.
  // A stage has a vehicle or two: a short list beats a map made afresh each step.
  struct Vehicle {
    BodyImpl* body;
    int wheels = 0, grounded = 0;
  };
  std::vector<Vehicle> vehicles;
  auto vehicleOf = [&vehicles](BodyImpl* b) -> Vehicle& {
    for (Vehicle& v : vehicles)
      if (v.body == b) return v;
    return vehicles.emplace_back(Vehicle{b});
  };
  std::vector<WheelHit>& hits = wheelHits;
  hits.clear();
  for (WheelImpl* w : wheels) {
    WheelCollider& wc = *w->wheel;
    w->grounded = false;
    BodyImpl* b = VehicleOf(*w);
    if (!b || b->body->isKinematic()) continue;
    ++vehicleOf(b).wheels;
    btRigidBody* rb = SimBody(b);
    if (wc.motorTorque != 0) rb->activate(true);
    Transform& t = wc.transform();
    WheelHit h;
    h.w = w;
    h.b = b;
    h.rb = rb;
    h.mount = ToBt(t.position());
    h.up = ToBt(t.up()).normalized();
    h.reach = std::max(wc.suspensionDistance, 0.0f) + std::max(wc.radius, 0.01f);
    btVector3 to = h.mount - h.up * h.reach;
    WheelRay ray(h.mount, to, rb);
    world->rayTest(h.mount, to, ray);
    if (!ray.hasHit()) {
      SpinFree(w, dt);
      w->compression = 0;
      continue;
    }
    h.distance = ray.m_closestHitFraction * h.reach;
    h.point = ray.m_hitPointWorld;
    h.normal = ray.m_hitNormalWorld.normalized();
    btRigidBody* g = const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject));
    h.ground = g && g->getInvMass() > 0 ? g : nullptr;
    w->grounded = true;
    ++vehicleOf(b).grounded;
    hits.push_back(h);
  }
  float g = gravity.length();
  for (const WheelHit& h : hits) {
    const Vehicle& v = vehicleOf(h.b);
    ApplyWheel(h, dt, g, static_cast<float>(v.wheels), static_cast<float>(v.grounded));
  }
}

void PhysicsWorldImpl::ApplyWheel(const WheelHit& h, float dt, float g, float wheelsOnBody, float grounded) {
  WheelImpl* w = h.w;
  WheelCollider& wc = *w->wheel;
  btRigidBody* rb = h.rb;
  float travel = std::max(wc.suspensionDistance, 0.0f);
  float radius = std::max(wc.radius, 0.01f);
  float c = h.reach - h.distance;  // compression from full droop
  w->compression = std::min(c, travel);
  w->contactPoint = FromBt(h.point);
  w->contactNormal = FromBt(h.normal);

  btVector3 com = rb->getCenterOfMassPosition();
  auto groundVelocity = [&](const btVector3& p) {
    return h.ground ? h.ground->getVelocityInLocalPoint(p - h.ground->getCenterOfMassPosition()) : btVector3(0, 0, 0);
  };
  btVector3 vContact = rb->getVelocityInLocalPoint(h.point - com) - groundVelocity(h.point);

  // Suspension: the spring carries this wheel's share of the weight at the target point of
  // the travel; the damper works on the compression speed. Along the ray, pushing only.
  const JointSpring& s = wc.suspensionSpring;
  float share = h.b->body->mass() / wheelsOnBody;
  float targetC = std::clamp(s.targetPosition, 0.0f, 1.0f) * travel;
  // The weight share fades in over the first part of the travel, so touching down is not a kick.
  float preload = share * g * (targetC > 0 ? std::min(1.0f, c / targetC) : 1.0f);
  float rate = -vContact.dot(h.up);  // compression speed, m/s
  float suspensionMass = PointMass(*rb, h.point - com, h.up) / grounded;
  // The damper never more than stops the compression in one step (a stiff damper on a
  // light body would otherwise reverse it and ring).
  float damping = std::clamp(s.damper * rate, -std::fabs(rate) * suspensionMass / dt, std::fabs(rate) * suspensionMass / dt);
  float force = preload + s.spring * (c - targetC) + damping;
  if (c > travel) force += 10 * s.spring * (c - travel);  // bump stop
  force = std::max(force, 0.0f);
  btVector3 suspension = h.up * force;

  // Tyre. Its forces act at the contact projected to the height of the centre of mass: a
  // vehicle's tyres do not roll or pitch its body (no squat, dive or body roll to correct).
  btVector3 n = h.normal;
  Vec3 fwdLocal = Quat::AngleAxis(wc.steerAngle, Vec3::Up()) * Vec3::Forward();
  btVector3 fwd = ToBt(wc.transform().rotation() * fwdLocal);
  fwd -= n * fwd.dot(n);
  btVector3 tyre(0, 0, 0);
  float longitudinal = 0;
  bool spinning = false;
  if (fwd.length2() > 1e-8f) {
    fwd.normalize();
    btVector3 side = n.cross(fwd);
    btVector3 at = h.point + h.up * (com - h.point).dot(h.up);
    btVector3 r = at - com;
    float vLong = vContact.dot(fwd), vLat = vContact.dot(side);
    float grip = kFriction * force;
    float gripLong = grip * std::max(wc.forwardStiffness, 0.0f), gripLat = grip * std::max(wc.sidewaysStiffness, 0.0f);
    // The wheels touching the ground share each correction: together they stop a slip in
    // one step, never more (so nothing overshoots and rocks).
    float massLong = PointMass(*rb, r, fwd) / grounded, massLat = PointMass(*rb, r, side) / grounded;
    float drive = wc.motorTorque / radius;
    float brake = std::min(std::max(wc.brakeTorque, 0.0f) / radius, std::fabs(vLong) * massLong / dt);  // stops, no further
    longitudinal = drive - std::copysign(brake, vLong);
    spinning = std::fabs(longitudinal) > gripLong;
    longitudinal = std::clamp(longitudinal, -gripLong, gripLong);
    float lateral = std::clamp(-vLat * massLat / dt, -gripLat, gripLat);
    tyre = fwd * longitudinal + side * lateral;
    rb->applyForce(tyre, r);
    // Rolling: the wheel turns with the ground; past the grip the spare torque spins it.
    float inertia = std::max(0.5f * wc.mass * radius * radius, 1e-3f);
    float rolling = vLong / radius;
    if (spinning)
      w->omega += (wc.motorTorque - std::copysign(std::max(wc.brakeTorque, 0.0f), w->omega) - longitudinal * radius) / inertia * dt;
    else
      w->omega = rolling;
  }
  rb->applyForce(suspension, h.point - com);
  if (h.ground && wc.pushesGround) {
    // What holds the vehicle up pushes down on what it stands on (a bridge deck feels it).
    h.ground->applyForce(-(suspension + tyre), h.point - h.ground->getCenterOfMassPosition());
    h.ground->activate(true);
  }
}

void PhysicsWorldImpl::SpinFree(WheelImpl* w, float dt) {
  // In the air the wheel spins on its own inertia.
  WheelCollider& wc = *w->wheel;
  float radius = std::max(wc.radius, 0.01f);
  float inertia = std::max(0.5f * wc.mass * radius * radius, 1e-3f);
  w->omega += wc.motorTorque / inertia * dt;
  float brake = std::max(wc.brakeTorque, 0.0f) / inertia * dt;
  w->omega = std::fabs(w->omega) <= brake ? 0 : w->omega - std::copysign(brake, w->omega);
}

void PhysicsWorldImpl::PoseWheels() {
  for (WheelImpl* w : wheels) {
    WheelCollider& wc = *w->wheel;
    Transform& t = wc.transform();
    float travel = std::max(wc.suspensionDistance, 0.0f);
    // After the step the body has moved: hang the wheel from the mount as it is now.
    float drop = w->grounded ? travel - w->compression : travel;
    w->centre = t.position() - t.up() * drop;
    w->spin += w->omega * wheelDt;
    w->spin = std::fmod(w->spin, 2 * 3.14159265358979f);
    w->rotation = t.rotation() * Quat::AngleAxis(wc.steerAngle, Vec3::Up()) * Quat::AngleAxis(w->spin * kRadToDeg, Vec3::Right());
  }
}

}  // namespace tw
