#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace tw {
namespace {

/// Bit-for-bit equality of the 12 numbers of a pose (or the 3 of a vector): no -0 == 0.
bool SameBits(const btTransform& a, const btTransform& b) {
  for (int r = 0; r < 3; ++r)
    if (std::memcmp(&a.getBasis()[r], &b.getBasis()[r], 3 * sizeof(btScalar)) != 0) return false;
  return std::memcmp(&a.getOrigin(), &b.getOrigin(), 3 * sizeof(btScalar)) == 0;
}
bool SameBits(const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0; }

}  // namespace

void ConfigureSolver(btDiscreteDynamicsWorld& world) {
  btContactSolverInfo& info = world.getSolverInfo();
  // The most sweeps a step may take; a structure at rest converges in one or two.
  info.m_numIterations = PhysicsWorld::kDefaultSolverIterations;
  // Needed by the joint solve too: position errors are pushed out, not bounced out.
  info.m_splitImpulse = 1;
  // Joint error correction: firm enough that pins do not drift apart under a load.
  info.m_erp = 0.4f;
  info.m_erp2 = 0.4f;
  info.m_solverMode |= SOLVER_USE_WARMSTARTING;
}

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld* o) : owner(o), world2D(&o->engine()) {
  // Joints solved as blocks, warm-started, with their position error pushed out separately
  // (JointSolver.h; the measurements are in docs/performance.md, Physics).
  solver = std::make_unique<JointSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, solver.get(), &config);
  dispatcher.setNearCallback(TriggerNearCallback);
  filter.ignore = &ignore;
  world->getPairCache()->setOverlapFilterCallback(&filter);
  world->setGravity(gravity);
  // Moved statics and triggers refresh their own boxes; only moving bodies need it each step.
  world->setForceUpdateAllAabbs(false);
  ConfigureSolver(*world);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
  for (JointImpl* j : joints) RemoveJointFromWorld(j);
  for (auto& g : groups)
    if (g->inWorld) world->removeRigidBody(g->rb.get());
  for (BodyImpl* b : bodies) RemoveBodyFromWorld(b);
  for (ShapeImpl* s : colliders) RemoveStandalone(s);
}

// ----- PhysicsWorld -----

PhysicsWorld::PhysicsWorld(Engine* engine) : engine_(engine), impl_(std::make_unique<PhysicsWorldImpl>(this)) {
  engine_->world().TrackPoseEdits(true);
}

PhysicsWorld::~PhysicsWorld() {
  engine_->world().TrackPoseEdits(false);
  engine_->world().TakePoseEdits();
  // Components outlive the systems only at shutdown; let them forget this world.
  for (BodyImpl* b : impl_->bodies) b->body->world_ = nullptr, b->registered = false;
  for (ShapeImpl* s : impl_->colliders) s->collider->world_ = nullptr, s->registered = false;
  for (JointImpl* j : impl_->joints) j->joint->world_ = nullptr, j->registered = false;
  for (WheelImpl* w : impl_->wheels) w->wheel->world_ = nullptr, w->registered = false;
}

PhysicsWorld* PhysicsWorld::Of(Engine& engine) { return engine.GetSystem<PhysicsWorld>(); }

Physics2DWorld& PhysicsWorld::world2D() const { return impl_->world2D; }

Physics2DWorld* Physics2DWorld::Of(Engine& engine) {
  PhysicsWorld* w = PhysicsWorld::Of(engine);
  return w ? &w->world2D() : nullptr;
}

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->gravity); }

void PhysicsWorld::set_gravity(Vec3 g) {
  impl_->gravity = ToBt(g);
  impl_->world->setGravity(impl_->gravity);
  for (BodyImpl* b : impl_->bodies)
    if (b->rb && b->body->useGravity()) SimBody(b)->activate(true);
}

int PhysicsWorld::solverIterations() const { return impl_->world->getSolverInfo().m_numIterations; }
void PhysicsWorld::set_solverIterations(int n) { impl_->world->getSolverInfo().m_numIterations = std::max(1, n); }
float PhysicsWorld::defaultContactOffset() const { return impl_->contactOffset; }
void PhysicsWorld::set_defaultContactOffset(float metres) {
  if (std::isfinite(metres) && metres > 0) impl_->contactOffset = metres;
}
float PhysicsWorld::jointGive() const { return impl_->jointGive; }
void PhysicsWorld::set_jointGive(float metres) {
  impl_->jointGive = std::max(0.0f, metres);
  for (JointImpl* j : impl_->joints) impl_->ApplyJointGive(j);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto set = [&](int x, int y) {
    if (ignore)
      impl_->ignore[x] |= 1u << y;
    else
      impl_->ignore[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Existing pairs were formed under the old matrix: drop them all so they are formed again.
  btCollisionObjectArray& objs = impl_->world->getCollisionObjectArray();
  for (int i = 0; i < objs.size(); ++i) impl_->world->refreshBroadphaseProxy(objs[i]);
}

namespace {

/// The Bullet object a registered collider is simulated on, or null.
btCollisionObject* SimObjectOf(const Collider& c) {
  ShapeImpl* s = c.impl();
  if (!s || !s->registered) return nullptr;
  if (!s->solidInBody || !s->owner) return s->object.get();
  BodyImpl* body = s->owner;
  return body->group ? static_cast<btCollisionObject*>(body->group->rb.get()) : body->rb.get();
}

}  // namespace

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  Flush();
  btCollisionObject* oa = SimObjectOf(a);
  btCollisionObject* ob = SimObjectOf(b);
  if (!oa || !ob || oa == ob) return;
  oa->setIgnoreCollisionCheck(ob, ignore);
  ob->setIgnoreCollisionCheck(oa, ignore);
  // An ignored pair loses its contact points from earlier steps with the pair itself; a pair
  // met again is formed anew from the next step on.
  btBroadphaseProxy* pa = oa->getBroadphaseHandle();
  btBroadphaseProxy* pb = ob->getBroadphaseHandle();
  if (pa && pb && ignore)
    impl_->world->getPairCache()->removeOverlappingPair(pa, pb, &impl_->dispatcher);
  else if (pa && !ignore)
    impl_->world->refreshBroadphaseProxy(oa);
  // A body asleep on what it no longer meets must fall (or meet it again) now.
  oa->activate();
  ob->activate();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (impl_->ignore[a] >> b) & 1u;
}

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::jointCount() const {
  impl_->Flush();  // pending settings decide which joints are in the solver
  int n = 0;
  for (JointImpl* j : impl_->joints) n += j->inWorld ? 1 : 0;
  return n;
}

void PhysicsWorld::Flush() const { impl_->Flush(); }

void PhysicsWorld::BodyInterpolationChanged(Rigidbody* body) {
  BodyImpl* b = body->impl_;
  if (!b || !b->registered) return;
  b->interpolation = body->interpolation();
  b->shownValid = false;
  KeepListed(impl_->interpolatedBodies, b, b->interpolation != RigidbodyInterpolation::None);
}

void PhysicsWorld::AfterFixedSteps() {
  if (impl_->interpolatedBodies.empty()) return;
  const Clock& clock = engine_->clock();
  const float dt = clock.fixedDeltaTime();
  const float alpha = static_cast<float>((clock.time() - clock.fixedTime()) / dt);
  impl_->ShowBetweenSteps(std::clamp(alpha, 0.0f, 1.0f), dt);
}

void PhysicsWorld::FixedStep(float dt) {
  impl_->BeforeBulletStep(dt);
  ++impl_->dispatcher.step;
  impl_->world->stepSimulation(dt, 0, dt);
  impl_->AfterBulletStep(dt);
}

void PhysicsWorldImpl::BeforeBulletStep(float dt) {
  Flush();
  SyncBeforeStep(dt);
  StepWheels(dt);
}

void PhysicsWorldImpl::AfterBulletStep(float dt) {
  WriteBack();
  PoseWheels();
  ReadJointLoads(dt);
  FindContacts();
  Deliver();
  world2D.Step();
}

// ----- registration -----

void PhysicsWorld::RegisterBody(Rigidbody* body) {
  if (!body->impl_) body->impl_ = new BodyImpl();
  BodyImpl* b = body->impl_;
  if (b->registered) return;
  b->body = body;
  b->transform = &body->transform();
  b->id = impl_->nextId++;  // before any list kept in id order takes it in
  b->registered = true;
  BodyInterpolationChanged(body);
  b->hasWritten = false;
  b->tag.kind = ObjectTag::kBody;
  b->tag.body = b;
  body->world_ = this;
  impl_->bodies.push_back(b);
  ++impl_->bodyOwners[body->gameObject()];
  impl_->MarkBodyDirty(b);
  impl_->SeedRegroup(b);
  // Colliders below this body may have belonged to an ancestor body or been static.
  for (Collider* c : body->gameObject()->GetComponentsInChildren<Collider>())
    if (c->impl_ && c->impl_->registered) impl_->MarkColliderDirty(c->impl_);
  impl_->MarkJointsOf(b);
}

void PhysicsWorld::UnregisterBody(Rigidbody* body) {
  BodyImpl* b = body->impl_;
  if (!b || !b->registered) return;
  impl_->Ungroup(b);  // its partners are grouped again without it
  b->registered = false;
  KeepListed(impl_->kinematicBodies, b, false);
  KeepListed(impl_->interpolatedBodies, b, false);
  impl_->MarkJointsOf(b);
  for (JointImpl* j : impl_->joints)
    if (j->a == b || j->b == b) impl_->RemoveJointFromWorld(j);
  impl_->RemoveBodyFromWorld(b);
  for (ShapeImpl* s : impl_->colliders)
    if (s->owner == b) {
      s->owner = nullptr;
      s->solidInBody = false;
      impl_->MarkColliderDirty(s);
    }
  b->solids.clear();
  EraseValue(impl_->bodies, b);
  if (auto owner = impl_->bodyOwners.find(body->gameObject()); owner != impl_->bodyOwners.end() && --owner->second == 0)
    impl_->bodyOwners.erase(owner);
  EraseValue(impl_->dirtyBodies, b);
  EraseValue(impl_->settingsDirty, b);
  EraseValue(impl_->regroupSeeds, b);
  b->settingsPending = false;
  b->regroupSeed = false;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* body) {
  BodyImpl* b = body->impl_;
  if (!b || !b->registered || !b->rb) return;  // applied when the body is built
  // Batched: starting a test run changes hundreds of bodies in one frame, and applying a
  // welded member's change means forming its group again. The next Flush applies them all
  // (before the step, a query, or anything that reads or pushes this body's live state), so
  // switching to dynamic and waking up in one go still works.
  if (b->settingsPending) return;
  b->settingsPending = true;
  impl_->settingsDirty.push_back(b);
}

void PhysicsWorld::RegisterCollider(Collider* collider) {
  if (!collider->impl_) collider->impl_ = new ShapeImpl();
  ShapeImpl* s = collider->impl_;
  if (s->registered) return;
  s->collider = collider;
  s->id = impl_->nextId++;
  s->registered = true;
  collider->world_ = this;
  impl_->colliders.push_back(s);
  impl_->MarkColliderDirty(s);
}

void PhysicsWorld::UnregisterCollider(Collider* collider) {
  ShapeImpl* s = collider->impl_;
  if (!s || !s->registered) return;
  s->registered = false;
  impl_->EndPairsOf(s);
  impl_->RemoveStandalone(s);
  if (s->owner) {
    EraseValue(s->owner->solids, s);
    if (s->solidInBody) impl_->DropShape(s->owner);
  }
  s->owner = nullptr;
  s->solidInBody = false;
  EraseValue(impl_->colliders, s);
  EraseValue(impl_->dirtyColliders, s);
}

void PhysicsWorld::ColliderChanged(Collider* collider) {
  if (collider->impl_ && collider->impl_->registered) impl_->MarkColliderDirty(collider->impl_);
}

void PhysicsWorld::RegisterJoint(Joint* joint) {
  if (!joint->impl_) joint->impl_ = new JointImpl();
  JointImpl* j = joint->impl_;
  if (j->registered) return;
  j->joint = joint;
  j->id = impl_->nextId++;
  j->registered = true;
  j->needsRebuild = true;
  joint->world_ = this;
  impl_->joints.push_back(j);
  impl_->dirtyJoints.push_back(j);
  j->weld = dynamic_cast<FixedJoint*>(joint) != nullptr;
  if (j->weld) impl_->SeedRegroup(j);
}

void PhysicsWorld::UnregisterJoint(Joint* joint) {
  JointImpl* j = joint->impl_;
  if (!j || !j->registered) return;
  j->registered = false;
  if (j->merged) impl_->SeedRegroup(j);  // its group splits
  j->merged = false;
  impl_->RemoveJointFromWorld(j);
  j->constraint.reset();
  EraseValue(impl_->joints, j);
  EraseValue(impl_->dirtyJoints, j);
}

void PhysicsWorld::JointChanged(Joint* joint, bool rebuild) {
  JointImpl* j = joint->impl_;
  if (!j || !j->registered) return;
  if (rebuild) j->needsRebuild = true;
  // Break limits, bodies and enabling decide whether a weld merges its bodies.
  if (dynamic_cast<FixedJoint*>(joint)) impl_->SeedRegroup(j);
  if (std::find(impl_->dirtyJoints.begin(), impl_->dirtyJoints.end(), j) == impl_->dirtyJoints.end())
    impl_->dirtyJoints.push_back(j);
}

void PhysicsWorld::RegisterWheel(WheelCollider* wheel) {
  if (!wheel->impl_) wheel->impl_ = new WheelImpl();
  WheelImpl* w = wheel->impl_;
  if (w->registered) return;
  w->wheel = wheel;
  w->registered = true;
  wheel->world_ = this;
  impl_->wheels.push_back(w);
}

void PhysicsWorld::UnregisterWheel(WheelCollider* wheel) {
  WheelImpl* w = wheel->impl_;
  if (!w || !w->registered) return;
  w->registered = false;
  EraseValue(impl_->wheels, w);
}

// ----- the step -----

void PhysicsWorldImpl::MarkBodyDirty(BodyImpl* b) {
  Ungroup(b);  // its shape or centre changes: the group forms again at the next Flush
  if (b->shapeDirty && std::find(dirtyBodies.begin(), dirtyBodies.end(), b) != dirtyBodies.end()) return;
  b->shapeDirty = true;
  dirtyBodies.push_back(b);
}

void PhysicsWorldImpl::MarkColliderDirty(ShapeImpl* s) {
  if (s->needsRebuild && std::find(dirtyColliders.begin(), dirtyColliders.end(), s) != dirtyColliders.end()) return;
  s->needsRebuild = true;
  dirtyColliders.push_back(s);
}

void PhysicsWorldImpl::MarkJointsOf(BodyImpl* b) {
  Rigidbody* body = b->body;
  for (JointImpl* j : joints) {
    Joint* jt = j->joint;
    if (j->a == b || j->b == b || jt->gameObject() == body->gameObject() || jt->connectedBody() == body) {
      j->needsRebuild = true;
      if (std::find(dirtyJoints.begin(), dirtyJoints.end(), j) == dirtyJoints.end()) dirtyJoints.push_back(j);
    }
  }
}

void PhysicsWorldImpl::Flush() {
  // Colliders first (they pick their bodies), then bodies (shapes, mass), then joints (frames).
  while (!dirtyColliders.empty()) {
    auto list = std::move(dirtyColliders);
    dirtyColliders.clear();
    for (ShapeImpl* s : list)
      if (s->registered && s->needsRebuild) ResolveCollider(s);
  }
  if (!dirtyBodies.empty()) {
    auto list = std::move(dirtyBodies);
    dirtyBodies.clear();
    for (BodyImpl* b : list)
      if (b->registered && b->shapeDirty) RebuildBody(b);
  }
  ApplyPendingSettings();
  if (!regroupSeeds.empty()) RebuildGroups();
  if (!dirtyJoints.empty()) {
    auto list = std::move(dirtyJoints);
    dirtyJoints.clear();
    for (JointImpl* j : list) {
      if (!j->registered) continue;
      if (j->needsRebuild)
        BuildJoint(j);
      else
        ApplyJointSettings(j);
    }
  }
}

void PhysicsWorldImpl::ApplyPendingSettings() {
  if (settingsDirty.empty()) return;
  auto list = std::move(settingsDirty);
  settingsDirty.clear();
  std::unordered_set<const BodyImpl*> changed;
  for (BodyImpl* b : list) {
    if (!b->settingsPending) continue;
    b->settingsPending = false;
    if (!b->registered || !b->rb) continue;
    ApplyBodySettings(b);
    changed.insert(b);
  }
  if (changed.empty()) return;
  // Joints of bodies that turned kinematic or dynamic join or leave the solver (one pass
  // for the whole batch; pointers are only compared, a joint's ends may be gone).
  for (JointImpl* j : joints)
    if (changed.count(j->a) || (j->b && changed.count(j->b))) UpdateJointMembership(j);
}

void PhysicsWorldImpl::SyncBeforeStep(float dt) {
  for (BodyImpl* b : kinematicBodies) {
    if (!b->rb) continue;
    // Kinematic bodies follow their transform; Bullet derives their velocity from the move.
    // Most of them (anchors, a structure being built) stand still: when nothing on the chain
    // moved and the body is still where it was put (nothing else placed it since), placing
    // it again would write the same pose (Bullet's update count, which nothing reads, aside).
    Transform& t = *b->transform;
    const btTransform& now = b->rb->getWorldTransform();
    if (b->placedAt == 0 || !t.PoseUnchangedSince(b->placedAt) || !SameBits(now, b->placedPose) || !SameBits(b->com, b->placedCom)) {
      const std::uint64_t clock = Transform::poseClock();
      Vec3 position, scale;
      Quat rotation;
      t.WorldPose(position, rotation, scale);
      btTransform target(ToBt(rotation), ToBt(position));
      target.setOrigin(target * b->com);
      b->rb->setWorldTransform(target);
      b->placedPose = target;
      b->placedCom = b->com;
      b->placedAt = clock;
    }
    b->writtenLocalPos = t.localPosition();
    b->writtenLocalRot = t.localRotation();
    b->hasWritten = true;
  }
  // A dynamic body whose pose game code set since the last step jumps there.
  for (Transform* t : owner->engine().world().TakePoseEdits()) {
    // Most poses game code sets are of markers and dressing without a body: skip those
    // without searching their components.
    if (!bodyOwners.contains(t->gameObject())) continue;
    BodyImpl* b = RegisteredBodyOf(t->gameObject());
    if (!b || !b->rb || b->kinematic) continue;
    if (b->hasWritten && (t->localPosition() != b->writtenLocalPos || t->localRotation() != b->writtenLocalRot))
      b->body->Teleport(t->position(), t->rotation());
  }
  // Static colliders and triggers follow their objects; scale changes rebuild the shape.
  for (ShapeImpl* s : standaloneColliders) PlaceStandalone(s, false);
  // Scales change rarely; look only when something was scaled or re-parented.
  std::uint64_t scaleChanges = owner->engine().world().scaleChanges();
  if (scaleChanges != seenScaleChanges) {
    seenScaleChanges = scaleChanges;
    for (ShapeImpl* s : colliders)
      if (s->builtScale != s->collider->transform().lossyScale()) MarkColliderDirty(s);
  }
  if (!dirtyColliders.empty()) Flush();
  (void)dt;
}

void PhysicsWorldImpl::WriteBack() {
  for (auto& g : groups)
    if (g->inWorld && g->rb->isActive()) {
      g->rotation = g->rb->getOrientation();
      g->origin = g->rb->getWorldTransform().getOrigin();
    }
  // In registration order, so a parent body is placed before the bodies below it. Bodies
  // and their transforms lie all over the heap: ask for them a few bodies ahead.
  const size_t n = bodies.size();
  const Transform* cachedParent = nullptr;
  Transform::ParentPose parentPose;
  for (size_t i = 0; i < n; ++i) {
    if (i + 8 < n) __builtin_prefetch(bodies[i + 8]);
    if (i + 4 < n) {
      __builtin_prefetch(bodies[i + 4]->transform);
      if (bodies[i + 4]->group) __builtin_prefetch(&bodies[i + 4]->group->rotation);
    }
    if (i + 2 < n && bodies[i + 2]->transform->parent()) __builtin_prefetch(bodies[i + 2]->transform->parent());
    BodyImpl* b = bodies[i];
    if (!b->rb || b->kinematic) continue;
    btQuaternion q;
    btVector3 centre;
    if (GroupImpl* g = b->group) {
      if (!g->rb->isActive()) continue;
      q = g->rotation * b->offsetRotation;
      centre = g->origin + quatRotate(g->rotation, b->offset.getOrigin());
    } else {
      if (!b->rb->isActive()) continue;
      q = b->rb->getOrientation();
      centre = b->rb->getWorldTransform().getOrigin();
    }
    // Bodies of one parent are usually registered together (a beam's ends and span): its
    // pose is composed once for them. Writing a body that has children of its own may move
    // the cached parent, so the cache starts over then.
    Transform& t = *b->transform;
    if (t.parent() != cachedParent) {
      cachedParent = t.parent();
      parentPose = t.parentPose();
    }
    // Most bodies have their centre of mass at their origin (points, centred boxes).
    const btVector3 origin = b->com.isZero() ? centre : centre - quatRotate(q, b->com);
    t.SetSimulatedPose(FromBt(origin), FromBt(q), parentPose);
    if (b->interpolation != RigidbodyInterpolation::None) {
      // The pose after this step; the one before is what interpolation starts from.
      b->shownFromPos = b->shownValid ? b->shownToPos : FromBt(origin);
      b->shownFromRot = b->shownValid ? b->shownToRot : FromBt(q);
      b->shownToPos = FromBt(origin);
      b->shownToRot = FromBt(q);
      b->shownValid = true;
    }
    if (!t.children().empty()) cachedParent = nullptr;
    b->writtenLocalPos = t.localPosition();
    b->writtenLocalRot = t.localRotation();
    b->hasWritten = true;
  }
}

void PhysicsWorldImpl::ResetShown(BodyImpl* b, Vec3 position, Quat rotation) {
  b->shownFromPos = b->shownToPos = position;
  b->shownFromRot = b->shownToRot = rotation;
  b->shownValid = true;
}

void PhysicsWorldImpl::ShowBetweenSteps(float alpha, float dt) {
  for (BodyImpl* b : interpolatedBodies) {
    if (!b->rb || b->kinematic || !b->shownValid) continue;
    btRigidBody* rb = SimBody(b);
    if (!rb->isActive()) ResetShown(b, b->shownToPos, b->shownToRot);  // at rest: shown where it is
    Vec3 position;
    Quat rotation;
    if (b->interpolation == RigidbodyInterpolation::Interpolate) {
      position = Vec3::Lerp(b->shownFromPos, b->shownToPos, alpha);
      rotation = FromBt(ToBt(b->shownFromRot).slerp(ToBt(b->shownToRot), alpha));
    } else {
      // Ahead of the last step along the body's motion (its centre moves as the body does
      // for the short time shown).
      const float ahead = alpha * dt;
      position = b->shownToPos + FromBt(rb->getLinearVelocity()) * ahead;
      btVector3 w = rb->getAngularVelocity();
      btQuaternion turn = w.length2() > 0 ? btQuaternion(w.normalized(), w.length() * ahead) : btQuaternion::getIdentity();
      rotation = FromBt(turn * ToBt(b->shownToRot));
    }
    Transform& t = *b->transform;
    t.SetSimulatedPose(position, rotation);
    b->writtenLocalPos = t.localPosition();
    b->writtenLocalRot = t.localRotation();
  }
}

}  // namespace tw
