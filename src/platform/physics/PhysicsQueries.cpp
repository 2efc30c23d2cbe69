// Ray casts: the first collider along a ray whose layer is in the mask.
#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace tw {
namespace {

// Beyond any stage: rays of unlimited length are cut here.
constexpr float kLongestRay = 100000;

/// Closest hit, each collider filtered by its own layer (also inside a compound body).
struct MaskedRay : btCollisionWorld::RayResultCallback {
  MaskedRay(const btVector3& from, const btVector3& to, std::uint32_t mask) : from_(from), to_(to), mask_(mask) {}

  // The returned fraction is where Bullet clips the rest of the ray, so returning the unchanged
  // closest fraction rejects a hit and lets the ray go on to colliders behind it.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* tag = static_cast<const ObjectTag*>(r.m_collisionObject->getUserPointer());
    if (!tag) return m_closestHitFraction;
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ShapeImpl* s = nullptr;
    if (tag->kind != ObjectTag::kBody) {
      s = tag->shape;
    } else if (SolidsOf(tag).size() == 1) {
      s = SolidsOf(tag)[0];
    } else if (child >= 0 && static_cast<size_t>(child) < SolidsOf(tag).size()) {
      // Solids are kept in child order, so child 2 of a compound is the third solid.
      s = SolidsOf(tag)[static_cast<size_t>(child)];
    }
    // Each layer is one bit of the mask: layer 3 passes when bit 3 (value 8) is set.
    if (!s || !((mask_ >> s->collider->gameObject()->layer()) & 1u)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    shape = s;
    // A local normal is a direction, so only the object's rotation is applied to it.
    normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }

  btVector3 from_, to_;
  std::uint32_t mask_;
  ShapeImpl* shape = nullptr;
  btVector3 normal{0, 0, 0};
};

}  // namespace

// On a miss, returns false and leaves `hit` untouched.
bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) const {
  // Pending collider and body changes must reach Bullet before the query.
  Flush();
  Vec3 dir = ray.direction.Normalized();
  float length = std::min(maxDistance, kLongestRay);
  // The negated test also turns away a NaN distance.
  if (!(length > 0) || dir.LengthSquared() == 0) return false;
  btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
  MaskedRay cb(from, to, layerMask);
  impl_->world->rayTest(from, to, cb);
  if (!cb.shape) return false;
  hit.collider = cb.shape->collider;
  // For a welded body this is the member's own Rigidbody, not the group's.
  hit.rigidbody = cb.shape->owner ? cb.shape->owner->body : nullptr;
  hit.gameObject = hit.collider->gameObject();
  // The fraction runs along the cut ray: 0.25 of a 40 m ray is 10 m.
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = ray.origin + dir * hit.distance;
  hit.normal = FromBt(cb.normal.normalized());
  return true;
}

}  // namespace tw
