// Weld groups: bodies joined by enabled, unbreakable fixed joints between dynamic bodies are
// simulated as one Bullet body. A chain of stiff constraints between light bodies is what
// makes a solver soft (a beam is three bodies, a node two); one body has no joint error.
// Each member keeps its component, pose (group pose x offset), velocities and joints.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace tw {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

/// Union-find over body indices; the lower index is the root, so groups form the same way
/// every run.
struct Sets {
  std::vector<int> parent;
  std::vector<int> layer;  // layer of the set's solid-carrying bodies, -1 = none yet
  int Find(int i) {
    while (parent[static_cast<size_t>(i)] != i) i = parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
    return i;
  }
};

BodyImpl* IfRegistered(Rigidbody* rb) { return rb && rb->impl() && rb->impl()->registered ? rb->impl() : nullptr; }

/// RegisteredBodyOf the joint's object and of its connected body's object (null when it has
/// none). Which Rigidbody comes first on an object changes only when one is made or
/// destroyed; registration is looked at live.
void EndsOf(const JointImpl* j, BodyImpl*& a, BodyImpl*& b) {
  const Joint* jt = j->joint;
  Rigidbody* connected = jt->connectedBody();
  const std::uint64_t bodies = Rigidbody::instanceChanges();
  if (bodies != j->endsSeenBodies || connected != j->endsConnected) {
    j->ownRigidbody = jt->gameObject()->GetComponent<Rigidbody>();
    j->connectedRigidbody = connected ? connected->gameObject()->GetComponent<Rigidbody>() : nullptr;
    j->endsConnected = connected;
    j->endsSeenBodies = bodies;
  }
  a = IfRegistered(j->ownRigidbody);
  b = IfRegistered(j->connectedRigidbody);
}

int LayerOf(const BodyImpl* b) { return b->solids.empty() ? -1 : b->body->gameObject()->layer(); }

bool Uses(const btTypedConstraint& c, const btRigidBody* rb) { return &c.getRigidBodyA() == rb || &c.getRigidBodyB() == rb; }

}  // namespace

void PhysicsWorldImpl::MarkJoint(JointImpl* j) {
  j->needsRebuild = true;
  if (std::find(dirtyJoints.begin(), dirtyJoints.end(), j) == dirtyJoints.end()) dirtyJoints.push_back(j);
}

bool PhysicsWorldImpl::MergeableWeld(const JointImpl* j, BodyImpl*& a, BodyImpl*& b) const {
  Joint* jt = j->joint;
  if (!j->registered || jt->broken() || !j->weld) return false;
  if (jt->breakForce() != kInf || jt->breakTorque() != kInf) return false;  // breakable: a real constraint
  if (!jt->connectedBody()) return false;
  EndsOf(j, a, b);
  return a && b && a != b && a->rb && b->rb && !a->body->isKinematic() && !b->body->isKinematic();
}

void PhysicsWorldImpl::SeedRegroup(BodyImpl* b) {
  if (!b || !b->registered || b->regroupSeed) return;
  b->regroupSeed = true;
  regroupSeeds.push_back(b);
}

void PhysicsWorldImpl::SeedRegroup(JointImpl* j) {
  // The weld's ends as they are now; a former end that was merged through it shares the
  // group of this end, which is worked out again whole.
  BodyImpl *a, *b;
  EndsOf(j, a, b);
  SeedRegroup(a);
  SeedRegroup(b);
}

void PhysicsWorldImpl::RebuildGroups() {
  // Only the weld-connected sets around the changed bodies are worked out again (and every
  // group holding one of them); the rest of the world keeps its groups untouched. The sets
  // are closed under mergeable welds, so they group exactly as a regroup of everything would.
  // The ends of each weld that can merge (null pair = cannot), in joint order.
  // Starting a test run regroups dozens of times (each beam set to play flushes): the lists
  // here are flat and sorted, where maps of lists made hundreds of allocations a regroup.
  std::vector<std::pair<BodyImpl*, BodyImpl*>> weld(joints.size(), {nullptr, nullptr});
  // Both ways of every mergeable weld, sorted by the first end: a body's partners are one run.
  std::vector<std::pair<BodyImpl*, BodyImpl*>> partners;
  partners.reserve(2 * joints.size());
  for (size_t i = 0; i < joints.size(); ++i) {
    BodyImpl *a, *b;
    if (!MergeableWeld(joints[i], a, b)) continue;
    weld[i] = {a, b};
    partners.emplace_back(a, b);
    partners.emplace_back(b, a);
  }
  auto byFirst = [](const std::pair<BodyImpl*, BodyImpl*>& x, const std::pair<BodyImpl*, BodyImpl*>& y) {
    return std::less<const BodyImpl*>()(x.first, y.first);
  };
  std::sort(partners.begin(), partners.end(), byFirst);
  // Which bodies are reached is all that counts (they are put in id order below).
  std::vector<BodyImpl*> affected;
  ++regroupPass;
  auto reach = [&](BodyImpl* b) {
    if (b->registered && b->reachedInRegroup != regroupPass) {
      b->reachedInRegroup = regroupPass;
      affected.push_back(b);
    }
  };
  for (BodyImpl* b : regroupSeeds) reach(b);
  for (size_t i = 0; i < affected.size(); ++i) {
    BodyImpl* b = affected[i];
    if (b->group)
      for (BodyImpl* m : b->group->members) reach(m);
    auto [from, to] = std::equal_range(partners.begin(), partners.end(), std::pair<BodyImpl*, BodyImpl*>{b, nullptr}, byFirst);
    for (auto it = from; it != to; ++it) reach(it->second);
  }
  // Registration order (ids grow with it), so groups form the same way every run.
  std::sort(affected.begin(), affected.end(), [](const BodyImpl* x, const BodyImpl* y) { return x->id < y->id; });
  // Body → its place in `affected`, sorted by body for lookups.
  std::vector<std::pair<const BodyImpl*, int>> places(affected.size());
  for (size_t i = 0; i < affected.size(); ++i) places[i] = {affected[i], static_cast<int>(i)};
  std::sort(places.begin(), places.end(), [](const auto& x, const auto& y) { return std::less<const BodyImpl*>()(x.first, y.first); });
  auto placeOf = [&places](const BodyImpl* b) {
    auto it = std::lower_bound(places.begin(), places.end(), b,
                               [](const std::pair<const BodyImpl*, int>& x, const BodyImpl* y) { return std::less<const BodyImpl*>()(x.first, y); });
    return it != places.end() && it->first == b ? it->second : -1;
  };

  Sets sets;
  sets.parent.resize(affected.size());
  sets.layer.resize(affected.size());
  for (size_t i = 0; i < affected.size(); ++i) {
    sets.parent[i] = static_cast<int>(i);
    sets.layer[i] = LayerOf(affected[i]);
  }
  for (auto [a, b] : weld) {
    if (!a) continue;
    int ia = placeOf(a), ib = placeOf(b);
    if (ia < 0 || ib < 0) continue;  // neither end changed
    int ra = sets.Find(ia), rb = sets.Find(ib);
    if (ra == rb) continue;
    int la = sets.layer[static_cast<size_t>(ra)], lb = sets.layer[static_cast<size_t>(rb)];
    // Contacts of a Bullet body are filtered by one layer: bodies whose solids are on
    // different layers stay separate bodies held by the weld.
    if (la >= 0 && lb >= 0 && la != lb) continue;
    int root = std::min(ra, rb);
    sets.parent[static_cast<size_t>(std::max(ra, rb))] = root;
    sets.layer[static_cast<size_t>(root)] = la >= 0 ? la : lb;
  }
  std::vector<std::vector<BodyImpl*>> wanted(affected.size());
  for (size_t i = 0; i < affected.size(); ++i) wanted[static_cast<size_t>(sets.Find(static_cast<int>(i)))].push_back(affected[i]);

  // Groups that are still exactly right stay as they are (no disturbance, no cost).
  std::vector<bool> kept(affected.size(), false);
  for (size_t gi = 0; gi < groups.size();) {
    GroupImpl* g = groups[gi].get();
    int place = placeOf(g->members[0]);
    if (place < 0) {  // nothing changed around it
      ++gi;
      continue;
    }
    int root = sets.Find(place);
    if (wanted[static_cast<size_t>(root)] == g->members) {
      kept[static_cast<size_t>(root)] = true;
      ++gi;
    } else {
      DissolveGroup(g);  // erases it from `groups`
    }
  }
  for (size_t root = 0; root < wanted.size(); ++root) {
    if (wanted[root].size() < 2 || kept[root]) continue;
    BodyImpl* layerMember = nullptr;
    for (BodyImpl* m : wanted[root])
      if (!m->solids.empty()) {
        layerMember = m;
        break;
      }
    CreateGroup(wanted[root], layerMember);
  }
  // Dissolving above asked for a regroup of bodies already worked out: this was it.
  for (BodyImpl* b : regroupSeeds) b->regroupSeed = false;
  regroupSeeds.clear();

  // Joints follow: merged welds drop their constraint, the rest are rebuilt on whatever
  // Bullet bodies their ends now move with.
  for (size_t i = 0; i < joints.size(); ++i) {
    JointImpl* j = joints[i];
    auto [a, b] = weld[i];
    bool merged = a && a->group && a->group == b->group;
    if (merged != j->merged) {
      j->merged = merged;
      MarkJoint(j);
      continue;
    }
    if (!j->constraint || j->needsRebuild) continue;
    BodyImpl *ea, *eb;
    EndsOf(j, ea, eb);
    btRigidBody* wantA = ea && ea->rb ? SimBody(ea) : nullptr;
    btRigidBody* wantB = eb && eb->rb ? SimBody(eb) : &btTypedConstraint::getFixedBody();
    if (&j->constraint->getRigidBodyA() != wantA || &j->constraint->getRigidBodyB() != wantB) MarkJoint(j);
  }
}

void PhysicsWorldImpl::CreateGroup(const std::vector<BodyImpl*>& members, BodyImpl* layerMember) {
  auto owned = std::make_unique<GroupImpl>();
  GroupImpl* g = owned.get();
  g->members = members;

  // Mass, centre of mass and momentum of the whole.
  btScalar total = 0;
  btVector3 com(0, 0, 0), v(0, 0, 0), w(0, 0, 0);
  bool awake = false;
  for (BodyImpl* m : members) {
    btScalar mass = std::max(m->body->mass(), 1e-6f);
    total += mass;
    com += m->rb->getCenterOfMassPosition() * mass;
    v += m->rb->getLinearVelocity() * mass;
    w += m->rb->getAngularVelocity() * mass;
    awake = awake || m->rb->isActive();
  }
  com /= total;
  v /= total;
  w /= total;

  // Inertia about the common centre (parallel axes), then its principal axes become the
  // group body's frame, as Bullet keeps a diagonal inertia.
  btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (BodyImpl* m : members) {
    btScalar mass = std::max(m->body->mass(), 1e-6f);
    const btMatrix3x3& r = m->rb->getWorldTransform().getBasis();
    btVector3 inv = m->rb->getInvInertiaDiagLocal();
    btVector3 diag(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
    inertia += r.scaled(diag) * r.transpose();
    btVector3 d = m->rb->getCenterOfMassPosition() - com;
    btScalar d2 = d.length2();
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) inertia[i][k] += mass * ((i == k ? d2 : 0) - d[i] * d[k]);
  }
  btMatrix3x3 axes;
  inertia.diagonalize(axes, 1e-7f, 32);
  btVector3 principal(std::max(inertia[0][0], 1e-6f), std::max(inertia[1][1], 1e-6f), std::max(inertia[2][2], 1e-6f));
  btTransform frame(axes, com);
  btTransform frameInv = frame.inverse();

  btCollisionShape* shape = &g->empty;
  size_t solidCount = 0;
  for (BodyImpl* m : members) solidCount += m->solids.size();
  if (solidCount > 0) {
    g->compound = std::make_unique<btCompoundShape>(false, static_cast<int>(solidCount));
    shape = g->compound.get();
  }
  for (BodyImpl* m : members) {
    m->offset = frameInv * m->rb->getWorldTransform();
    m->offsetRotation = m->offset.getRotation();
    for (ShapeImpl* s : m->solids) {
      btTransform child = m->offset * btTransform(ToBt(s->relRot), ToBt(s->relPos) - m->com);
      g->compound->addChildShape(child, s->shape.get());
      g->solids.push_back(s);
    }
  }

  btRigidBody::btRigidBodyConstructionInfo info(total, nullptr, shape, principal);
  info.m_startWorldTransform = frame;
  g->rb = std::make_unique<btRigidBody>(info);
  btRigidBody* rb = g->rb.get();
  g->tag.kind = ObjectTag::kBody;
  g->tag.body = layerMember ? layerMember : members[0];
  g->tag.group = g;
  rb->setUserPointer(&g->tag);

  // Settings: the first member's damping; an axis is locked when any member locks it.
  BodyImpl* lead = members[0];
  btVector3 linear(1, 1, 1), angular(1, 1, 1);
  bool gravityOn = false;
  for (BodyImpl* m : members) {
    linear.setMin(m->rb->getLinearFactor());
    angular.setMin(m->rb->getAngularFactor());
    gravityOn = gravityOn || m->body->useGravity();
  }
  rb->setDamping(lead->rb->getLinearDamping(), lead->rb->getAngularDamping());
  rb->setLinearFactor(linear);
  rb->setAngularFactor(angular);
  rb->setSleepingThresholds(0.05f, 0.05f);
  if (!gravityOn) rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb->setLinearVelocity(v * linear);
  rb->setAngularVelocity(w * angular);

  for (BodyImpl* m : members) {
    RemoveBodyFromWorld(m);
    m->group = g;
  }
  world->addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  rb->setGravity(gravityOn ? gravity : btVector3(0, 0, 0));
  if (awake)
    rb->activate(true);
  else
    rb->setActivationState(ISLAND_SLEEPING);
  g->inWorld = true;
  groups.push_back(std::move(owned));
}

void PhysicsWorldImpl::DissolveGroup(GroupImpl* g) {
  btRigidBody* grb = g->rb.get();
  // Nothing in the solver may hold the group body once it is gone.
  for (JointImpl* j : joints)
    if (j->constraint && Uses(*j->constraint, grb)) {
      RemoveJointFromWorld(j);
      MarkJoint(j);
    }
  const btTransform& x = grb->getWorldTransform();
  bool awake = grb->isActive();
  for (BodyImpl* m : g->members) {
    btTransform mx = x * m->offset;
    btRigidBody* rb = m->rb.get();
    rb->setWorldTransform(mx);
    rb->setInterpolationWorldTransform(mx);
    rb->setLinearVelocity(grb->getVelocityInLocalPoint(mx.getOrigin() - x.getOrigin()));
    rb->setAngularVelocity(grb->getAngularVelocity());
    rb->clearForces();
    m->group = nullptr;
    m->offset = btTransform::getIdentity();
    m->offsetRotation = btQuaternion::getIdentity();
    // A welded member left the world with its group; unregistered ones stay out.
    if (m->registered) {
      AddBodyToWorld(m);
      if (awake) rb->activate(true);
    }
  }
  // Its welds become real constraints again until the next regroup decides.
  for (JointImpl* j : joints)
    if (j->merged) {
      BodyImpl *a, *b;
      EndsOf(j, a, b);
      if (!a || !a->group) {
        j->merged = false;
        MarkJoint(j);
      }
    }
  for (BodyImpl* m : g->members) SeedRegroup(m);  // they may form a group again (or a new one)
  if (g->inWorld) world->removeRigidBody(grb);
  g->inWorld = false;
  for (auto it = groups.begin(); it != groups.end(); ++it)
    if (it->get() == g) {
      groups.erase(it);
      break;
    }
}

void PhysicsWorldImpl::Ungroup(BodyImpl* b) {
  if (b && b->group) DissolveGroup(b->group);
}

}  // namespace tw
