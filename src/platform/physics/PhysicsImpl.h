#pragma once
// Bullet-side state of the physics components. Only the physics layer includes this file,
// so Bullet types never leak into game code.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Rigidbody.h"

namespace tw {

class Collider;
class Rigidbody;
class Joint;
class WheelCollider;
struct BodyImpl;
struct ShapeImpl;
struct GroupImpl;

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

/// What a Bullet collision object stands for; stored as its user pointer.
struct ObjectTag {
  enum Kind : std::uint8_t { kBody, kStatic, kTrigger } kind = kStatic;
  BodyImpl* body = nullptr;    // the body (kBody) or the body a trigger moves with
  ShapeImpl* shape = nullptr;  // the collider of a kStatic / kTrigger object
  GroupImpl* group = nullptr;  // set on a weld group's own body (then `body` gives its layer)
  // What the object's contacts were last worked out from (see TriggerNearCallback): its
  // pose (the 12 numbers, bit for bit), its shape and that shape's revision.
  float seenPose[12] = {};
  const void* seenShape = nullptr;
  int seenRevision = -1;
  std::uint32_t seenStep = 0;  // the collision step it was last looked at in
  bool moved = true;           // ... and whether it had changed since the look before
};

/// One collider: its Bullet shape and, for static colliders and triggers, its own object.
/// Solid colliders of a body live in the body's shape instead.
struct ShapeImpl {
  Collider* collider = nullptr;
  std::uint64_t id = 0;  // creation order: keeps event order and pair keys deterministic
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionObject> object;  // static or trigger object
  ObjectTag tag;
  BodyImpl* owner = nullptr;  // body this collider belongs to (solid or trigger)
  bool registered = false;    // enabled and known to the world
  bool needsRebuild = true;   // shape or owner must be worked out again
  bool inWorld = false;       // `object` is in the Bullet world
  bool solidInBody = false;   // part of owner's shape
  Vec3 builtScale{1, 1, 1};
  Vec3 staticPos{};           // pose the static object was last placed at
  Quat staticRot{};
  std::uint64_t placedAt = 0;  // Transform::poseClock() when staticPos was worked out (0: not yet)
  Vec3 relPos{};              // pose relative to the owner's object (no scale)
  Quat relRot{};
  Vec3 centre{};              // the shape's centre in its object's frame, as of the last build
  float volume = 0;
};

/// One rigid body. The fields every step reads and writes come first, in one or two
/// cache lines, as the step passes walk all bodies.
struct BodyImpl {
  Transform* transform = nullptr;  // the body's object's, kept for the per-step passes
  std::unique_ptr<btRigidBody> rb;
  // Welded into a group: simulated as part of the group's body, this body's own btRigidBody
  // is out of the world. `offset` is this body's centre-of-mass frame in the group's.
  GroupImpl* group = nullptr;
  btQuaternion offsetRotation = btQuaternion::getIdentity();  // offset's rotation, kept for write-back
  btVector3 com{0, 0, 0};  // centre of mass in the object's frame (unscaled)
  // Local pose last written to (or read from) the transform: a difference means game code moved it.
  Vec3 writtenLocalPos{};
  Quat writtenLocalRot{};
  bool hasWritten = false;
  // A kinematic body's pose as last placed from its transform, what it was made from, and
  // the pose clock before: while the chain has not moved, it would be placed there again.
  btTransform placedPose = btTransform::getIdentity();
  btVector3 placedCom{0, 0, 0};
  std::uint64_t placedAt = 0;  // 0: place it
  bool kinematic = false;  // as applied to Bullet at the last Flush
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;  // as set on the component
  bool shapeDirty = true;
  bool inWorld = false;
  bool registered = false;
  bool settingsPending = false;  // mass, drag, locks or kinematic flag wait for the next Flush
  bool regroupSeed = false;      // its weld group must be worked out again at the next Flush
  std::uint64_t reachedInRegroup = 0;  // the last regroup pass that reached it
  btTransform offset = btTransform::getIdentity();

  // Interpolation and extrapolation: the object's world pose after the last two steps.
  bool shownValid = false;
  Vec3 shownFromPos{}, shownToPos{};
  Quat shownFromRot{}, shownToRot{};

  Rigidbody* body = nullptr;
  std::uint64_t id = 0;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  ObjectTag tag;
  std::vector<ShapeImpl*> solids;  // solid colliders in creation order
};

/// Bodies welded by unbreakable fixed joints, simulated as one Bullet body: a compound of
/// their solids, their summed mass and their inertia about the common centre of mass.
struct GroupImpl {
  std::vector<BodyImpl*> members;  // registration order
  std::vector<ShapeImpl*> solids;  // the compound's children, in child order
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  ObjectTag tag;
  bool inWorld = false;
  // The body's pose read once per write-back for all its members.
  btQuaternion rotation = btQuaternion::getIdentity();
  btVector3 origin{0, 0, 0};
};

/// The Bullet body that moves `b`: its group's when welded into one.
inline btRigidBody* SimBody(const BodyImpl* b) { return b->group ? b->group->rb.get() : b->rb.get(); }
inline bool Simulated(const BodyImpl* b) { return b->group ? b->group->inWorld : b->inWorld; }
/// `b`'s centre-of-mass frame in its Bullet body's centre-of-mass frame.
inline btTransform SimOffset(const BodyImpl* b) { return b->group ? b->offset : btTransform::getIdentity(); }
/// The world centre-of-mass frame of `b` as simulated.
inline btTransform SimComFrame(const BodyImpl* b) { return SimBody(b)->getWorldTransform() * SimOffset(b); }
/// The solids behind a body-kind collision object (a group's or a body's).
inline const std::vector<ShapeImpl*>& SolidsOf(const ObjectTag* t);

/// One joint's Bullet constraint and its load read-out.
struct JointImpl {
  // Read and written by every step, first.
  bool inWorld = false;
  float breakForce = 0, breakTorque = 0;  // the component's, as of the last Flush
  Vec3 force{}, torque{};                 // what the last step measured
  const btRigidBody* bodyA = nullptr;     // the constraint's body A (loads are taken on it)
  Joint* joint = nullptr;
  std::uint64_t id = 0;
  std::unique_ptr<btTypedConstraint> constraint;
  btJointFeedback feedback;
  BodyImpl* a = nullptr;
  BodyImpl* b = nullptr;  // null = the world
  btRigidBody* rbB = nullptr;  // what the constraint was built against (for rebuild checks)
  bool registered = false;
  bool needsRebuild = true;
  btVector3 pivotInA{0, 0, 0};  // anchor in A's centre-of-mass frame (torque is taken here)
  int kind = 0;  // 0 fixed, 1 hinge, 2 hinge with spring, 3 spring
  bool merged = false;  // an unbreakable weld inside a weld group: no constraint of its own
  bool weld = false;    // a FixedJoint (known from its registration on)
  // The first Rigidbody on the joint's object and on its connected body's object, as last
  // looked up: regroups ask for them for every joint, dozens of times as a test run starts.
  // Kept while no Rigidbody was made or destroyed and the connected body is the same.
  mutable Rigidbody* ownRigidbody = nullptr;
  mutable Rigidbody* connectedRigidbody = nullptr;
  mutable const Rigidbody* endsConnected = nullptr;
  mutable std::uint64_t endsSeenBodies = ~std::uint64_t{0};
};

/// One ray-cast wheel's suspension and spin state.
struct WheelImpl {
  WheelCollider* wheel = nullptr;
  bool registered = false;
  bool grounded = false;
  float compression = 0;     // m, along the travel
  float lastCompression = 0;
  float omega = 0;           // rad/s about the axle
  float spin = 0;            // rad, for the wheel pose
  Vec3 contactPoint{};
  Vec3 contactNormal{0, 1, 0};
  Vec3 centre{};
  Quat rotation{};
  // The Rigidbody nearest above the wheel (its own object first), looked up again only when
  // a Rigidbody was made or destroyed or something was re-parented since.
  Rigidbody* vehicle = nullptr;
  std::uint64_t vehicleSeenBodies = ~std::uint64_t{0};
  std::uint64_t vehicleSeenParents = ~std::uint64_t{0};
};

inline const std::vector<ShapeImpl*>& SolidsOf(const ObjectTag* t) { return t->group ? t->group->solids : t->body->solids; }

}  // namespace tw
