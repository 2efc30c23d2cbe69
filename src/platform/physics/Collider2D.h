#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/EngineSystem.h"
#include "platform/math/Vec3.h"

namespace tw {

class Engine;
class Physics2DWorld;

/// A 2D collider in the building plane (x-y of its object's world position). 2D colliders
/// live apart from the 3D world and only report overlaps: enter, stay and exit calls go to
/// the components of both objects when at least one of the two is a trigger (see
/// Physics2DWorld for the exact rule and the queries).
class Collider2D : public Component {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D& other);
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool on) { isTrigger_ = on; }
  Vec2 offset() const { return offset_; }
  void set_offset(Vec2 o) { offset_ = o; }
  /// The box the collider spans in its object's unscaled frame (a unit square unless a
  /// shape says otherwise).
  virtual Vec2 boxSize() const { return {1, 1}; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  bool isTrigger_ = false;
  Vec2 offset_{};

 private:
  friend class Physics2DWorld;
  Physics2DWorld* world_ = nullptr;
  std::uint64_t id_ = 0;  // registration order, set by the 2D world
  // The box of the last step (centre, unit x axis, half extents, in m) and what it was made
  // from: kept while the chain has not moved and the size and offset are the same.
  Vec2 boxCentre_{}, boxAxis_{}, boxHalf_{};
  Vec2 boxSize_{}, boxOffset_{};
  std::uint64_t boxAt_ = 0;  // Transform::poseClock() at the box's making (0: not yet)
};

/// A box in the building plane; turns with the object's rotation about z and scales with it.
class BoxCollider2D : public Behaviour<BoxCollider2D, Collider2D> {
 public:
  Vec2 size() const { return size_; }
  void set_size(Vec2 s) { size_ = s; }
  Vec2 boxSize() const override { return size_; }

 private:
  Vec2 size_{1, 1};
};

}  // namespace tw
