#pragma once
// The Bullet world behind PhysicsWorld and the bookkeeping the step needs.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/physics/Physics2DWorld.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/JointSolver.h"

namespace tw {

class Component;
class GameObject;

/// Decides which pairs of collision objects are worth testing (layers, bodies, triggers).
struct PairFilter : btOverlapFilterCallback {
  const std::array<std::uint32_t, 32>* ignore = nullptr;  // bit b of ignore[a]: a and b do not meet
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// A pair of colliders in contact (or overlapping, for triggers), keyed by collider ids.
struct ContactPair {
  Ref<Collider> a, b;
  ShapeImpl* sa = nullptr;
  ShapeImpl* sb = nullptr;
  std::uint32_t stamp = 0;
};
using PairKey = std::pair<std::uint64_t, std::uint64_t>;

/// An event waiting to be delivered once the step's bookkeeping is done.
struct PendingEvent {
  enum Kind : std::uint8_t { kTriggerEnter, kTriggerStay, kTriggerExit, kCollisionEnter, kJointBreak } kind;
  Ref<Collider> a, b;      // a receives, about b (both ways are queued separately)
  Collision collision;     // collision enter only; pointers refreshed at delivery
  Ref<GameObject> object;  // joint break: the joint's object
  float force = 0;
  // A stay is queued without Refs (a Ref copy is an atomic count up and down, and hardly
  // any stay is heard): its pair's key, which way round, and the two colliders as queued.
  bool listed = false;
  bool reversed = false;  // b of the pair receives, about a
  PairKey key{};
  Collider* listedA = nullptr;
  Collider* listedB = nullptr;
};

/// Keeps `item` in (or out of) a list sorted by id, that is by registration.
template <class T>
void KeepListed(std::vector<T*>& list, T* item, bool listed) {
  auto at = std::lower_bound(list.begin(), list.end(), item, [](const T* a, const T* b) { return a->id < b->id; });
  bool present = at != list.end() && *at == item;
  if (listed && !present)
    list.insert(at, item);
  else if (!listed && present)
    list.erase(at);
}

/// What one wheel's ray found this step.
struct WheelHit {
  WheelImpl* w = nullptr;
  BodyImpl* b = nullptr;
  btRigidBody* rb = nullptr;
  btRigidBody* ground = nullptr;  // the dynamic body under the wheel, if any
  btVector3 mount, up, point, normal;
  float reach = 0, distance = 0;
};

/// The solver settings of every world; the benchmark's raw Bullet worlds use them too.
void ConfigureSolver(btDiscreteDynamicsWorld& world);

/// Bullet's dispatcher, with the collision step counted for TriggerNearCallback.
struct StepDispatcher : btCollisionDispatcher {
  explicit StepDispatcher(btCollisionConfiguration* config);
  std::uint32_t step = 1;  // bumped before each step's collision detection
};

/// Works out a pair's contacts with Bullet's own near callback, except for a pair with a
/// trigger whose two objects are where and what they were when its contacts were last
/// worked out (the step before): its contact points are still what Bullet would find again.
/// A trigger's points only tell whether it overlaps (no contact response reads them), and
/// the narrow phase of a trigger at rest in or on something (a node's sphere in the finish
/// box while building, an anchor's sphere on its bank) is among the costliest tests of a step.
void TriggerNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

struct PhysicsWorldImpl {
  explicit PhysicsWorldImpl(PhysicsWorld* owner);
  ~PhysicsWorldImpl();

  PhysicsWorld* owner;
  btDefaultCollisionConfiguration config;
  StepDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  std::unique_ptr<JointSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  PairFilter filter;
  std::array<std::uint32_t, 32> ignore{};
  btVector3 gravity{0, -9.81f, 0};
  float contactOffset = 0.04f;  // m, collision margin of box shapes built from now on

  std::uint64_t nextId = 1;
  std::vector<BodyImpl*> bodies;     // registered, in registration order
  std::unordered_map<const GameObject*, int> bodyOwners;  // objects owning a registered body → how many
  std::vector<ShapeImpl*> colliders;
  std::vector<JointImpl*> joints;
  std::vector<JointImpl*> solvedJoints;  // those in Bullet's world, in registration order
  std::vector<BodyImpl*> kinematicBodies;  // registered kinematic bodies, in registration order
  std::vector<BodyImpl*> interpolatedBodies;  // registered bodies shown between steps
  std::vector<ShapeImpl*> standaloneColliders;  // static colliders and triggers in Bullet's world
  std::vector<WheelImpl*> wheels;
  std::vector<ShapeImpl*> dirtyColliders;
  std::vector<BodyImpl*> dirtyBodies;
  std::vector<JointImpl*> dirtyJoints;
  std::vector<BodyImpl*> settingsDirty;  // bodies with settingsPending, in the order they changed
  std::vector<std::unique_ptr<GroupImpl>> groups;  // weld groups, in creation order
  // Bodies whose welds, settings or membership changed since the last regroup: only their
  // weld-connected sets are grouped again.
  std::vector<BodyImpl*> regroupSeeds;
  std::uint64_t regroupPass = 0;  // counts RebuildGroups calls (marks the bodies each reached)

  std::map<PairKey, ContactPair> triggerPairs;
  std::map<PairKey, ContactPair> contactPairs;
  std::uint32_t stamp = 0;
  std::uint64_t seenScaleChanges = ~0ull;  // the world's scale-change count at the last check
  std::vector<PendingEvent> events;
  bool delivering = false;
  std::uint64_t triggerPairEndings = 0;  // counts EndPairsOf calls that ended trigger pairs
  // Trigger pairs ended while delivering, with their Refs: a listed stay of one of them is
  // delivered (or not) as the pair's Refs tell.
  std::vector<std::pair<PairKey, ContactPair>> endedWhileDelivering;
  /// The colliders of a listed stay as its pair's Refs would give them (null: gone).
  void ResolveListedStay(const PendingEvent& e, Ref<Collider>& self, Ref<Collider>& other) const;

  Physics2DWorld world2D;
  float wheelDt = 0.02f;  // s, the last step's length (turns the wheel meshes)
  std::vector<WheelHit> wheelHits;  // StepWheels' list, kept from step to step

  // Steps (PhysicsWorld.cpp).
  void Flush();
  /// A physics step is these two around Bullet's own step.
  void BeforeBulletStep(float dt);
  void AfterBulletStep(float dt);
  void SyncBeforeStep(float dt);
  void WriteBack();
  /// Places interpolated and extrapolated bodies at `alpha` (0..1) of the way from the last
  /// step towards the next.
  void ShowBetweenSteps(float alpha, float dt);
  /// Forgets the poses kept for showing (after a teleport: no sliding across it).
  static void ResetShown(BodyImpl* b, Vec3 position, Quat rotation);
  // Shapes and bodies (PhysicsBodies.cpp).
  void ResolveCollider(ShapeImpl* s);
  void RebuildBody(BodyImpl* b);
  void DropShape(BodyImpl* b);
  void ApplyBodySettings(BodyImpl* b);
  void AddBodyToWorld(BodyImpl* b);
  void RemoveBodyFromWorld(BodyImpl* b);
  void PlaceStandalone(ShapeImpl* s, bool force);
  void RemoveStandalone(ShapeImpl* s);
  void MarkBodyDirty(BodyImpl* b);
  void MarkColliderDirty(ShapeImpl* s);
  void MarkJointsOf(BodyImpl* b);
  // Weld groups (PhysicsGroups.cpp).
  void RebuildGroups();
  void CreateGroup(const std::vector<BodyImpl*>& members, BodyImpl* layerMember);
  void DissolveGroup(GroupImpl* g);
  /// A member changed (shape, settings, leaving): its group goes now and forms again at Flush.
  void Ungroup(BodyImpl* b);
  bool MergeableWeld(const JointImpl* j, BodyImpl*& a, BodyImpl*& b) const;
  void MarkJoint(JointImpl* j);
  /// `b`'s weld group (or the one it may join) is worked out again at the next Flush.
  void SeedRegroup(BodyImpl* b);
  /// The bodies a weld ties now are grouped again at the next Flush.
  void SeedRegroup(JointImpl* j);
  /// Settings changes waiting since the last Flush, applied in one go.
  void ApplyPendingSettings();
  // Joints (PhysicsJoints.cpp).
  void BuildJoint(JointImpl* j);
  void UpdateJointMembership(JointImpl* j);
  void RemoveJointFromWorld(JointImpl* j);
  void ApplyJointSettings(JointImpl* j);
  /// Tells the solver how far the joint gives under its loads (jointGive at break force).
  void ApplyJointGive(JointImpl* j);
  float jointGive = 0;  // m (and rad) a joint gives at its break force (torque); 0: rigid
  void ReadJointLoads(float dt);
  // Events (PhysicsEvents.cpp).
  void FindContacts();
  void EndPairsOf(ShapeImpl* s);
  void Deliver();
  // Wheels (WheelCollider.cpp).
  void StepWheels(float dt);
  void ApplyWheel(const WheelHit& h, float dt, float g, float wheelsOnBody, float grounded);
  void SpinFree(WheelImpl* w, float dt);
  void PoseWheels();
};

template <class T>
void EraseValue(std::vector<T*>& v, T* value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it != v.end()) v.erase(it);
}

/// The body of a registered Rigidbody on `o` (null when none).
BodyImpl* RegisteredBodyOf(GameObject* o);
/// World pose of an object's centre of mass frame.
btTransform ComFrameOf(const BodyImpl& b);

}  // namespace tw
