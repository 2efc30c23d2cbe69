// Shapes, bodies and their place in the Bullet world.
#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace tw {
namespace {

constexpr float kPi = 3.14159265358979f;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(float a, float b) { return a > b ? a : b; }

/// Builds the Bullet shape of a collider at the given world scale; returns its volume.
float BuildShape(ShapeImpl& s, Vec3 scale, float contactOffset) {
  Collider* c = s.collider;
  Vec3 k = Abs(scale);
  s.shape.reset();
  s.mesh.reset();
  if (auto* box = dynamic_cast<BoxCollider*>(c)) {
    Vec3 h = Vec3::Scale(Abs(box->size()), k) * 0.5f;
    h = {MaxOf(h.x, 1e-4f), MaxOf(h.y, 1e-4f), MaxOf(h.z, 1e-4f)};
    auto shape = std::make_unique<btBoxShape>(ToBt(h));
    // Keep thin boxes exact: the margin must not grow a 5 cm deck into a 9 cm one.
    shape->setMargin(std::min(contactOffset, 0.5f * std::min({h.x, h.y, h.z})));
    s.shape = std::move(shape);
    return 8 * h.x * h.y * h.z;
  }
  if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
    float r = MaxOf(std::fabs(sphere->radius()) * std::max({k.x, k.y, k.z}), 1e-4f);
    s.shape = std::make_unique<btSphereShape>(r);
    return 4.0f / 3.0f * kPi * r * r * r;
  }
  if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
    int d = std::clamp(cap->direction(), 0, 2);
    float axisScale = d == 0 ? k.x : d == 1 ? k.y : k.z;
    float radiusScale = d == 0 ? MaxOf(k.y, k.z) : d == 1 ? MaxOf(k.x, k.z) : MaxOf(k.x, k.y);
    float r = MaxOf(std::fabs(cap->radius()) * radiusScale, 1e-4f);
    float h = MaxOf(std::fabs(cap->height()) * axisScale - 2 * r, 0.0f);
    if (d == 0)
      s.shape = std::make_unique<btCapsuleShapeX>(r, h);
    else if (d == 1)
      s.shape = std::make_unique<btCapsuleShape>(r, h);
    else
      s.shape = std::make_unique<btCapsuleShapeZ>(r, h);
    return kPi * r * r * h + 4.0f / 3.0f * kPi * r * r * r;
  }
  if (auto* mc = dynamic_cast<MeshCollider*>(c)) {
    const auto& v = mc->vertices();
    const auto& t = mc->triangles();
    if (t.size() >= 3) {
      s.mesh = std::make_unique<btTriangleMesh>();
      for (size_t i = 0; i + 2 < t.size(); i += 3) {
        auto at = [&](size_t n) {
          int idx = t[n];
          Vec3 p = idx >= 0 && static_cast<size_t>(idx) < v.size() ? v[static_cast<size_t>(idx)] : Vec3{};
          return ToBt(Vec3::Scale(p, scale));
        };
        s.mesh->addTriangle(at(i), at(i + 1), at(i + 2));
      }
      s.shape = std::make_unique<btBvhTriangleMeshShape>(s.mesh.get(), true);
      return 0;
    }
  }
  s.shape = std::make_unique<btEmptyShape>();
  return 0;
}

Vec3 CentreOf(Collider* c) {
  if (auto* box = dynamic_cast<BoxCollider*>(c)) return box->center();
  if (auto* sphere = dynamic_cast<SphereCollider*>(c)) return sphere->center();
  if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) return cap->center();
  return {};
}

/// The nearest enabled body on the collider's object or an ancestor.
BodyImpl* OwnerOf(Collider* c) {
  for (Transform* t = &c->transform(); t; t = t->parent()) {
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) {
      BodyImpl* b = rb->impl();
      return b && b->registered ? b : nullptr;
    }
  }
  return nullptr;
}

bool IsIdentity(const Quat& q) { return std::fabs(q.x) + std::fabs(q.y) + std::fabs(q.z) < 1e-6f; }

}  // namespace

BodyImpl* RegisteredBodyOf(GameObject* o) {
  if (!o) return nullptr;
  auto* rb = o->GetComponent<Rigidbody>();
  return rb && rb->impl() && rb->impl()->registered ? rb->impl() : nullptr;
}

btTransform ComFrameOf(const BodyImpl& b) {
  const Transform& t = b.body->transform();
  btTransform x(ToBt(t.rotation()), ToBt(t.position()));
  x.setOrigin(x * b.com);
  return x;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
  auto* t0 = static_cast<const ObjectTag*>(o0->getUserPointer());
  auto* t1 = static_cast<const ObjectTag*>(o1->getUserPointer());
  if (!t0 || !t1) return true;
  // Parts of one body (or of one weld group) never meet.
  auto root = [](const ObjectTag* t) -> const void* {
    if (t->group) return t->group;
    return t->body && t->body->group ? static_cast<const void*>(t->body->group) : t->body;
  };
  if (t0->body && root(t0) == root(t1)) return false;
  if (!t0->body && !t1->body) return false;            // two static things
  // The layer matrix first: it holds for trigger pairs as for solid ones.
  auto layerOf = [](const ObjectTag* t) {
    return t->kind == ObjectTag::kBody ? t->body->body->gameObject()->layer() : t->shape->collider->gameObject()->layer();
  };
  int l0 = layerOf(t0), l1 = layerOf(t1);
  if (((*ignore)[static_cast<size_t>(l0)] >> l1) & 1u) return false;
  bool trig0 = t0->kind == ObjectTag::kTrigger, trig1 = t1->kind == ObjectTag::kTrigger;
  if (trig0 && trig1) return true;
  if (!trig0 && !trig1) {
    // Solid contacts need a dynamic body with a shape on at least one side.
    auto dynamicSolid = [](const ObjectTag* t) {
      return t->kind == ObjectTag::kBody && !SolidsOf(t).empty() && !t->body->body->isKinematic();
    };
    auto hasShape = [](const ObjectTag* t) { return t->kind != ObjectTag::kBody || !SolidsOf(t).empty(); };
    if (!hasShape(t0) || !hasShape(t1)) return false;
    if (!dynamicSolid(t0) && !dynamicSolid(t1)) return false;
  } else {
    const ObjectTag* solid = trig0 ? t1 : t0;
    if (solid->kind == ObjectTag::kBody && SolidsOf(solid).empty()) return false;
  }
  return true;
}

void PhysicsWorldImpl::ResolveCollider(ShapeImpl* s) {
  s->needsRebuild = false;
  Collider* c = s->collider;
  BodyImpl* owner = OwnerOf(c);
  bool solid = owner && !c->isTrigger();
  if (s->owner != owner || s->solidInBody != solid) {
    if (s->owner && s->solidInBody) {
      EraseValue(s->owner->solids, s);
      MarkBodyDirty(s->owner);
    }
  }
  if (s->owner != owner) EndPairsOf(s);  // it now moves with something else
  if (s->owner && s->solidInBody) DropShape(s->owner);  // the old shape is freed just below
  Vec3 scale = c->transform().lossyScale();
  s->builtScale = scale;
  s->centre = CentreOf(c);
  s->volume = BuildShape(*s, scale, contactOffset);
  s->owner = owner;
  s->tag.shape = s;
  s->tag.body = owner;
  if (solid) {
    RemoveStandalone(s);
    s->solidInBody = true;
    auto& list = owner->solids;
    if (std::find(list.begin(), list.end(), s) == list.end()) {
      auto at = std::lower_bound(list.begin(), list.end(), s, [](ShapeImpl* x, ShapeImpl* y) { return x->id < y->id; });
      list.insert(at, s);
    }
    MarkBodyDirty(owner);
    return;
  }
  s->solidInBody = false;
  s->tag.kind = c->isTrigger() ? ObjectTag::kTrigger : ObjectTag::kStatic;
  RemoveStandalone(s);
  if (!s->object) s->object = std::make_unique<btCollisionObject>();
  btCollisionObject* o = s->object.get();
  o->setCollisionShape(s->shape.get());
  o->setUserPointer(&s->tag);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (owner) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
  if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(flags);
  o->forceActivationState(owner ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  PlaceStandalone(s, true);
  world->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  s->inWorld = true;
  KeepListed(standaloneColliders, s, true);
}

void PhysicsWorldImpl::PlaceStandalone(ShapeImpl* s, bool force) {
  if (!s->object) return;
  // Every standalone collider is placed before every step: its centre is the one of the
  // last build (a changed centre rebuilds it first, forced), its pose one walk up the chain.
  // Most of them never move: while nothing on their chain changed, the pose worked out
  // last time is the one it would give again (a NaN pose is always worked out again).
  const Transform& t = s->collider->transform();
  if (!force && s->placedAt != 0 && t.PoseUnchangedSince(s->placedAt)) return;
  const std::uint64_t clock = Transform::poseClock();
  Vec3 p, scale;
  Quat q;
  t.WorldPose(p, q, scale);
  p = p + q * Vec3::Scale(scale, s->centre);
  s->placedAt = p == p && q == q ? clock : 0;
  if (!force && p == s->staticPos && q == s->staticRot) return;
  s->staticPos = p;
  s->staticRot = q;
  s->object->setWorldTransform(btTransform(ToBt(q), ToBt(p)));
  if (s->inWorld) world->updateSingleAabb(s->object.get());
}

void PhysicsWorldImpl::RemoveStandalone(ShapeImpl* s) {
  if (s->object && s->inWorld) world->removeCollisionObject(s->object.get());
  if (s->inWorld) KeepListed(standaloneColliders, s, false);
  s->inWorld = false;
}

void PhysicsWorldImpl::RebuildBody(BodyImpl* b) {
  b->shapeDirty = false;
  Ungroup(b);
  Rigidbody* body = b->body;
  Transform& bt = body->transform();
  Quat bodyRotInv = bt.rotation().Inverse();
  Vec3 bodyPos = bt.position();
  float totalVolume = 0;
  Vec3 weighted{};
  for (ShapeImpl* s : b->solids) {
    Transform& ct = s->collider->transform();
    s->relPos = bodyRotInv * (ct.TransformPoint(CentreOf(s->collider)) - bodyPos);
    s->relRot = (bodyRotInv * ct.rotation()).Normalized();
    float v = std::max(s->volume, 1e-9f);
    totalVolume += v;
    weighted += s->relPos * v;
  }
  btVector3 oldCom = b->com;
  Vec3 com = body->centerOfMass_ ? *body->centerOfMass_ : (totalVolume > 0 ? weighted / totalVolume : Vec3{});
  b->com = ToBt(com);

  // Out of the world while the shape is swapped: its contact pairs were made for the old
  // shape. It goes back in below, before anything (its joints included) meets it again.
  bool inWorld = b->inWorld;
  if (inWorld) RemoveBodyFromWorld(b);
  if (b->rb) b->rb->setCollisionShape(&b->empty);

  // One centred collider is used as it is; anything else goes into a compound.
  btCollisionShape* shape = &b->empty;
  b->compound.reset();
  if (b->solids.size() == 1 && (b->solids[0]->relPos - com).LengthSquared() < 1e-12f && IsIdentity(b->solids[0]->relRot)) {
    shape = b->solids[0]->shape.get();
  } else if (!b->solids.empty()) {
    b->compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b->solids.size()));
    for (ShapeImpl* s : b->solids)
      b->compound->addChildShape(btTransform(ToBt(s->relRot), ToBt(s->relPos - com)), s->shape.get());
    shape = b->compound.get();
  }

  btTransform pose(ToBt(bt.rotation()), ToBt(bodyPos));
  pose.setOrigin(pose * b->com);
  if (!b->rb) {
    btRigidBody::btRigidBodyConstructionInfo info(body->mass(), nullptr, shape, btVector3(1, 1, 1));
    info.m_startWorldTransform = pose;
    b->rb = std::make_unique<btRigidBody>(info);
    b->rb->setUserPointer(&b->tag);
    b->rb->setLinearVelocity(ToBt(body->pendingVelocity_));
    b->rb->setAngularVelocity(ToBt(body->pendingAngularVelocity_));
    b->writtenLocalPos = bt.localPosition();
    b->writtenLocalRot = bt.localRotation();
    b->hasWritten = true;
  } else {
    b->rb->setCollisionShape(shape);
    if (oldCom != b->com) {
      // The centre moved inside the body: keep the object where it is.
      btTransform x = b->rb->getWorldTransform();
      btVector3 objPos = x.getOrigin() - quatRotate(x.getRotation(), oldCom);
      x.setOrigin(objPos + quatRotate(x.getRotation(), b->com));
      b->rb->setWorldTransform(x);
      b->rb->setInterpolationWorldTransform(x);
      MarkJointsOf(b);
    }
  }
  ApplyBodySettings(b);
  // Always back in: a body left out while its constraints stay in the solver leaves the
  // island builder reading a stale island index (and its joints holding nothing).
  AddBodyToWorld(b);
  (void)inWorld;
}

void PhysicsWorldImpl::DropShape(BodyImpl* b) {
  // A collider of this body is about to free or rebuild its Bullet shape: the body must not
  // point at it even for a moment (a kinematic switch re-adds the body and reads its box).
  if (!b) return;
  Ungroup(b);  // the group's compound holds the shape too
  if (b->rb) {
    if (b->inWorld && b->rb->getBroadphaseHandle())
      world->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(b->rb->getBroadphaseHandle(), &dispatcher);
    b->rb->setCollisionShape(&b->empty);
  }
  b->compound.reset();
  MarkBodyDirty(b);
}

void PhysicsWorldImpl::ApplyBodySettings(BodyImpl* b) {
  // The group's mass, inertia and locks come from its members: it forms again at Flush.
  Ungroup(b);
  SeedRegroup(b);  // mass, locks or the kinematic flag decide the groups
  Rigidbody* body = b->body;
  btRigidBody* rb = b->rb.get();
  bool inWorld = b->inWorld;
  bool wasKinematic = rb->isKinematicObject();
  bool kinematic = body->isKinematic();
  b->kinematic = kinematic;
  KeepListed(kinematicBodies, b, kinematic);
  if (inWorld && wasKinematic != kinematic) RemoveBodyFromWorld(b);

  float mass = std::max(body->mass(), 1e-6f);
  btVector3 inertia(0, 0, 0);
  if (b->solids.empty()) {
    // No shape: treat it as a small ball so pinned point bodies still turn sensibly.
    inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
  } else {
    float totalVolume = 0;
    for (ShapeImpl* s : b->solids) totalVolume += std::max(s->volume, 1e-9f);
    for (ShapeImpl* s : b->solids) {
      float m = mass * std::max(s->volume, 1e-9f) / totalVolume;
      btVector3 local(0, 0, 0);
      if (s->shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) s->shape->calculateLocalInertia(m, local);
      btMatrix3x3 r(ToBt(s->relRot));
      btVector3 d = ToBt(s->relPos) - b->com;
      for (int i = 0; i < 3; ++i) {
        float rotated = r[i][0] * r[i][0] * local[0] + r[i][1] * r[i][1] * local[1] + r[i][2] * r[i][2] * local[2];
        float parallel = m * (d.length2() - d[i] * d[i]);
        inertia[i] += rotated + parallel;
      }
    }
  }
  int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) {
    rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb->setMassProps(0, btVector3(0, 0, 0));
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb->setCollisionFlags(flags);
    rb->setMassProps(mass, inertia);
    if (wasKinematic) rb->forceActivationState(ACTIVE_TAG);
    rb->activate(true);
  }
  rb->updateInertiaTensor();
  // Drag is a rate per second; Bullet wants the fraction lost per second.
  rb->setDamping(1 - std::exp(-std::max(body->drag(), 0.0f)), 1 - std::exp(-std::max(body->angularDrag(), 0.0f)));
  std::uint32_t lock = body->constraints();
  rb->setLinearFactor(btVector3(lock & kFreezePositionX ? 0 : 1, lock & kFreezePositionY ? 0 : 1, lock & kFreezePositionZ ? 0 : 1));
  rb->setAngularFactor(btVector3(lock & kFreezeRotationX ? 0 : 1, lock & kFreezeRotationY ? 0 : 1, lock & kFreezeRotationZ ? 0 : 1));
  rb->setSleepingThresholds(0.05f, 0.05f);
  int rbFlags = rb->getFlags();
  rb->setFlags(body->useGravity() ? rbFlags & ~BT_DISABLE_WORLD_GRAVITY : rbFlags | BT_DISABLE_WORLD_GRAVITY);
  rb->setGravity(body->useGravity() && !kinematic ? gravity : btVector3(0, 0, 0));
  if (inWorld && !b->inWorld) AddBodyToWorld(b);
}

void PhysicsWorldImpl::AddBodyToWorld(BodyImpl* b) {
  if (b->inWorld || !b->rb || b->group) return;  // a welded member moves with its group's body
  world->addRigidBody(b->rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // The world sets its gravity on every dynamic body it adds.
  b->rb->setGravity(b->body->useGravity() && !b->body->isKinematic() ? gravity : btVector3(0, 0, 0));
  b->inWorld = true;
}

void PhysicsWorldImpl::RemoveBodyFromWorld(BodyImpl* b) {
  if (!b->inWorld) return;
  world->removeRigidBody(b->rb.get());
  b->inWorld = false;
}

}  // namespace tw
