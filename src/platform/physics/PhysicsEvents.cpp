// Trigger and collision events: found from Bullet's contact manifolds after each step.
#include <algorithm>
#include <cstring>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace tw {
namespace {

/// The collider of one side of a contact point (a child of the body's compound, or its only one).
ShapeImpl* ColliderOf(const ObjectTag* t, int childIndex) {
  if (t->kind != ObjectTag::kBody) return t->shape;
  const auto& solids = SolidsOf(t);
  if (solids.empty()) return nullptr;
  if (solids.size() == 1) return solids[0];
  return childIndex >= 0 && static_cast<size_t>(childIndex) < solids.size() ? solids[static_cast<size_t>(childIndex)] : nullptr;
}

PairKey KeyOf(const ShapeImpl* a, const ShapeImpl* b) { return a->id < b->id ? PairKey{a->id, b->id} : PairKey{b->id, a->id}; }

/// The objects that hear about a collider's contacts: its own and its body's, once each.
void Listeners(Collider* c, std::vector<Ref<Component>>& out) {
  out.clear();
  GameObject* own = c->gameObject();
  Rigidbody* rb = c->attachedRigidbody();
  GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
  for (GameObject* o : {own, bodyObject == own ? nullptr : bodyObject}) {
    if (!o || o->destroy_pending()) continue;
    for (auto& comp : o->components()) out.emplace_back(comp.get());
  }
}

/// Whether some component that hears `c`'s contacts overrides OnTriggerStay. Pairs sit in
/// triggers for many steps (a node's sphere in a snap area) where nothing reads a stay.
bool HearsStay(const Collider* c) {
  if (!c) return false;
  const GameObject* own = c->gameObject();
  const Rigidbody* rb = c->attachedRigidbody();
  const GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
  for (const GameObject* o : {own, bodyObject == own ? nullptr : bodyObject}) {
    if (!o || o->destroy_pending()) continue;
    for (const auto& comp : o->components())
      if (comp->hooks() & Component::kHookTriggerStay) return true;
  }
  return false;
}

void QueuePair(std::vector<PendingEvent>& events, PendingEvent::Kind kind, const ContactPair& p) {
  PendingEvent e{};
  e.kind = kind;
  e.a = p.a;
  e.b = p.b;
  events.push_back(e);
  std::swap(e.a, e.b);
  events.push_back(e);
}

void QueueStay(std::vector<PendingEvent>& events, const PairKey& key, const ContactPair& p) {
  PendingEvent e{};
  e.kind = PendingEvent::kTriggerStay;
  e.listed = true;
  e.key = key;
  e.listedA = p.a.get();
  e.listedB = p.b.get();
  events.push_back(e);
  e.reversed = true;
  events.push_back(e);
}

/// Whether the object's pose or shape changed since its last look (in an earlier step);
/// looked at once a step.
bool Moved(const btCollisionObject& o, ObjectTag& t, std::uint32_t step) {
  if (t.seenStep == step) return t.moved;
  const btTransform& x = o.getWorldTransform();
  float pose[12];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) pose[r * 3 + c] = x.getBasis()[r][c];
  for (int c = 0; c < 3; ++c) pose[9 + c] = x.getOrigin()[c];
  const btCollisionShape* shape = o.getCollisionShape();
  const int revision = shape->isCompound() ? static_cast<const btCompoundShape*>(shape)->getUpdateRevision() : 0;
  t.moved = t.seenStep == 0 || std::memcmp(pose, t.seenPose, sizeof pose) != 0 || shape != t.seenShape || revision != t.seenRevision;
  std::memcpy(t.seenPose, pose, sizeof pose);
  t.seenShape = shape;
  t.seenRevision = revision;
  t.seenStep = step;
  return t.moved;
}

}  // namespace

StepDispatcher::StepDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}

void TriggerNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  auto* ta = static_cast<ObjectTag*>(a->getUserPointer());
  auto* tb = static_cast<ObjectTag*>(b->getUserPointer());
  if (!ta || !tb || (ta->kind != ObjectTag::kTrigger && tb->kind != ObjectTag::kTrigger)) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  // The pair keeps the step its contacts were last brought up to date in (Bullet's spare
  // field of a pair, zero when the pair is new): in step - 1, with both objects unchanged
  // since, they still are.
  const std::uint32_t step = static_cast<StepDispatcher&>(dispatcher).step;
  const bool movedA = Moved(*a, *ta, step);
  const bool movedB = Moved(*b, *tb, step);
  if (pair.m_algorithm && !movedA && !movedB && pair.m_internalTmpValue == static_cast<int>(step - 1)) {
    pair.m_internalTmpValue = static_cast<int>(step);
    return;
  }
  const bool worked = dispatcher.needsCollision(a, b);
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  pair.m_internalTmpValue = worked ? static_cast<int>(step) : 0;
}

void PhysicsWorldImpl::FindContacts() {
  ++stamp;
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    auto* t0 = static_cast<const ObjectTag*>(m->getBody0()->getUserPointer());
    auto* t1 = static_cast<const ObjectTag*>(m->getBody1()->getUserPointer());
    if (!t0 || !t1) continue;
    bool trigger = t0->kind == ObjectTag::kTrigger || t1->kind == ObjectTag::kTrigger;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // Triggers need a real overlap; solid contacts count from the contact margin.
      if (pt.getDistance() > (trigger ? 0.0f : 0.01f)) continue;
      ShapeImpl* s0 = ColliderOf(t0, pt.m_index0);
      ShapeImpl* s1 = ColliderOf(t1, pt.m_index1);
      if (!s0 || !s1 || s0 == s1) continue;
      auto& pairs = trigger ? triggerPairs : contactPairs;
      PairKey key = KeyOf(s0, s1);
      auto [it, fresh] = pairs.try_emplace(key);
      ContactPair& p = it->second;
      if (p.stamp == stamp) continue;  // seen this step already
      if (fresh) {
        p.a = Ref<Collider>(s0->collider);
        p.b = Ref<Collider>(s1->collider);
        p.sa = s0;
        p.sb = s1;
        if (trigger) {
          QueuePair(events, PendingEvent::kTriggerEnter, p);
        } else {
          PendingEvent e{};
          e.kind = PendingEvent::kCollisionEnter;
          auto* o0 = btRigidBody::upcast(m->getBody0());
          auto* o1 = btRigidBody::upcast(m->getBody1());
          btVector3 v0 = t0->kind == ObjectTag::kBody && o0 ? o0->getVelocityInLocalPoint(pt.getPositionWorldOnA() - o0->getCenterOfMassPosition()) : btVector3(0, 0, 0);
          btVector3 v1 = t1->kind == ObjectTag::kBody && o1 ? o1->getVelocityInLocalPoint(pt.getPositionWorldOnB() - o1->getCenterOfMassPosition()) : btVector3(0, 0, 0);
          e.collision.point = FromBt(pt.getPositionWorldOnB());
          e.a = p.a;
          e.b = p.b;
          e.collision.relativeVelocity = FromBt(v1 - v0);
          events.push_back(e);
          std::swap(e.a, e.b);
          e.collision.relativeVelocity = FromBt(v0 - v1);
          events.push_back(e);
        }
      } else if (trigger) {
        QueueStay(events, key, p);
      }
      p.stamp = stamp;
    }
  }
  for (auto* pairs : {&triggerPairs, &contactPairs}) {
    bool trig = pairs == &triggerPairs;
    for (auto it = pairs->begin(); it != pairs->end();) {
      if (it->second.stamp == stamp) {
        ++it;
        continue;
      }
      if (trig) QueuePair(events, PendingEvent::kTriggerExit, it->second);
      it = pairs->erase(it);
    }
  }
}

void PhysicsWorldImpl::EndPairsOf(ShapeImpl* s) {
  // The collider leaves now: its trigger partners hear the exit at once, while it still exists.
  std::vector<PendingEvent> exits;
  for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
    if (it->second.sa == s || it->second.sb == s) {
      QueuePair(exits, PendingEvent::kTriggerExit, it->second);
      if (delivering) endedWhileDelivering.emplace_back(it->first, it->second);
      it = triggerPairs.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = contactPairs.begin(); it != contactPairs.end();)
    it = (it->second.sa == s || it->second.sb == s) ? contactPairs.erase(it) : std::next(it);
  if (exits.empty()) return;
  ++triggerPairEndings;
  events.insert(events.end(), exits.begin(), exits.end());
  if (!delivering) Deliver();
}

void PhysicsWorldImpl::ResolveListedStay(const PendingEvent& e, Ref<Collider>& self, Ref<Collider>& other) const {
  const ContactPair* pair = nullptr;
  if (auto it = triggerPairs.find(e.key); it != triggerPairs.end()) pair = &it->second;
  for (const auto& [key, ended] : endedWhileDelivering)
    if (!pair && key == e.key) pair = &ended;
  if (!pair) return;
  self = e.reversed ? pair->b : pair->a;
  other = e.reversed ? pair->a : pair->b;
}

void PhysicsWorldImpl::Deliver() {
  if (delivering) return;
  delivering = true;
  const std::uint64_t endingsThen = triggerPairEndings;
  endedWhileDelivering.clear();
  std::vector<Ref<Component>> listeners;
  // Handlers may add, remove or disable colliders, which can queue more events: keep going.
  for (size_t i = 0; i < events.size(); ++i) {
    Ref<Collider> listedSelf, listedOther;
    if (events[i].listed) {
      const PendingEvent& stay = events[i];
      if (triggerPairEndings == endingsThen) {
        // No trigger pair ended since the stays were queued, so both colliders still exist
        // (one that goes ends its pairs first): most stays stop here, heard by nobody.
        // Looked at when its turn comes, so a listener added by an earlier handler hears it.
        if (!HearsStay(stay.reversed ? stay.listedB : stay.listedA)) continue;
        listedSelf = Ref<Collider>(stay.reversed ? stay.listedB : stay.listedA);
        listedOther = Ref<Collider>(stay.reversed ? stay.listedA : stay.listedB);
      } else {
        ResolveListedStay(stay, listedSelf, listedOther);
        if (!HearsStay(listedSelf.get())) continue;
      }
    }
    PendingEvent e = events[i];
    if (e.listed) e.a = listedSelf, e.b = listedOther;
    if (e.kind == PendingEvent::kJointBreak) {
      GameObject* o = e.object.get();
      if (!o) continue;
      listeners.clear();
      for (auto& comp : o->components()) listeners.emplace_back(comp.get());
      for (auto& l : listeners)
        if (Component* c = l.get()) c->OnJointBreak(e.force);
      continue;
    }
    Collider* self = e.a.get();
    Collider* other = e.b.get();
    if (!self || !other) continue;
    Listeners(self, listeners);
    Collision col = e.collision;
    if (e.kind == PendingEvent::kCollisionEnter) {
      col.collider = other;
      col.rigidbody = other->attachedRigidbody();
      col.gameObject = other->gameObject();
    }
    for (auto& l : listeners) {
      Component* c = l.get();
      if (!c || !e.b.get()) continue;
      switch (e.kind) {
        case PendingEvent::kTriggerEnter: c->OnTriggerEnter(*other); break;
        case PendingEvent::kTriggerStay: c->OnTriggerStay(*other); break;
        case PendingEvent::kTriggerExit: c->OnTriggerExit(*other); break;
        case PendingEvent::kCollisionEnter: c->OnCollisionEnter(col); break;
        default: break;
      }
    }
  }
  events.clear();
  endedWhileDelivering.clear();
  delivering = false;
}

}  // namespace tw
