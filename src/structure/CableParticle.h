#pragma once
#include "platform/engine/GameObject.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Rigidbody.h"

namespace tw {

/// One simulated point of a rope (position Verlet): free points fall and keep their
/// momentum, bound points follow the transform they are bound to.
class CableParticle {
 public:
  CableParticle() = default;
  explicit CableParticle(Vec3 at) : _position(at), _oldPosition(at) {}

  /// Follows `to` from now on (its rigid body, if any, predicts where it will be).
  void Bind(Transform* to);
  bool IsFree() const { return !bound_; }
  Vec3 Position() const { return _position; }
  void SetPosition(Vec3 p) { _position = p; }
  /// Puts the point at `p` at rest (bound or not).
  void Place(Vec3 p) { _position = _oldPosition = p; }

  /// One step of length h; `gravityStep` is g × h².
  void Step(Vec3 gravityStep, float h);

  /// Pulls neighbours `a` and `b` toward `rest` apart (free points only).
  static void Constrain(CableParticle& a, CableParticle& b, float rest);

 private:
  Vec3 _position{}, _oldPosition{};  ///< world m
  Ref<GameObject> _boundTo;          ///< the followed object (its transform)
  Ref<Rigidbody> _boundRigid;        ///< its body when it has one
  bool bound_ = false;               // kept beside the reference: read for every pair, every step
};

}  // namespace tw
