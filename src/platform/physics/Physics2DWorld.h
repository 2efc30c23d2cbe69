#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/math/Vec3.h"

namespace tw {

class Engine;
class Collider2D;
class Component;

/// The 2D trigger world of the building plane, owned by PhysicsWorld and stepped right
/// after the 3D world. It only reports overlaps, it moves nothing.
///
/// Rule: two enabled 2D colliders (on active objects) form a pair when their boxes overlap
/// and at least one of them is a trigger. No 2D body is needed (Rigidbody2D is a marker).
/// Each pair gets OnTriggerEnter2D once, OnTriggerStay2D every step after that, and
/// OnTriggerExit2D when the boxes part or either collider is disabled, deactivated or
/// destroyed (at once, from its OnDisable). Calls go to every component of both objects.
/// Geometry is read from the transforms at each step: x-y of the world position, the
/// rotation about z and the x-y of the world scale; boxes that merely touch do not overlap.
class Physics2DWorld {
 public:
  explicit Physics2DWorld(Engine* engine) : engine_(engine) {}
  Physics2DWorld(const Physics2DWorld&) = delete;
  Physics2DWorld& operator=(const Physics2DWorld&) = delete;

  /// The 2D world of `engine` (null when physics is not installed).
  static Physics2DWorld* Of(Engine& engine);

  void Step();

  // ----- queries, on the current transforms (no step needed) -----
  /// Enabled 2D colliders containing the point, in registration order.
  std::vector<Collider2D*> OverlapPoint(Vec2 point) const;
  /// Enabled 2D colliders overlapping a box (centre, full size, rotation about z in degrees).
  std::vector<Collider2D*> OverlapBox(Vec2 centre, Vec2 size, float angleDeg = 0) const;
  /// Enabled 2D colliders overlapping `collider` now, itself excluded.
  std::vector<Collider2D*> OverlapCollider(const Collider2D& collider) const;
  int colliderCount() const { return static_cast<int>(colliders_.size()); }

  // ----- used by Collider2D -----
  void Register(Collider2D* c);
  void Unregister(Collider2D* c);

  /// A box in the plane: centre, unit x axis, half extents.
  struct Box {
    Vec2 centre, axisX, half;
  };
  static Box BoxOf(const Collider2D& c);
  static bool Overlap(const Box& a, const Box& b);
  /// BoxOf, kept from the step before while nothing it is made from changed.
  static Box KeptBoxOf(Collider2D& c);
  /// A box with its world-axis ranges, for the step's sweep.
  struct Entry {
    Collider2D* c;
    Box box;
    float minX, maxX, minY, maxY;
  };

 private:
  struct Pair {
    Ref<Collider2D> a, b;
    std::uint32_t stamp = 0;  // the last step the boxes overlapped
    std::uint32_t born = 0;   // the step the pair was formed
  };
  enum class Call { kEnter, kStay, kExit };
  void Send(Call call, const Ref<Collider2D>& self, const Ref<Collider2D>& other);
  /// A staying pair, listed without Refs (most stays are heard by nobody; a Ref copy is an
  /// atomic count up and down).
  struct Stay {
    std::pair<std::uint64_t, std::uint64_t> key;
    Collider2D* a;
    Collider2D* b;
  };
  /// Send(kStay) from one side of the pair, as if with the pair's Refs taken when listed.
  void SendStay(const Stay& stay, bool fromA, std::uint64_t endingsThen);

  Engine* engine_;
  std::uint64_t nextId_ = 1;
  std::vector<Collider2D*> colliders_;
  std::vector<Collider2D*> sweepOrder_;  // the colliders in the last step's sweep order (empty: start again)
  std::vector<Entry> entries_;           // the step's boxes, kept for their memory
  std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> pairs_;
  std::uint32_t stamp_ = 0;
  std::vector<Stay> stays_;                // this step's, kept for their memory
  std::uint64_t pairEndings_ = 0;          // counts Unregister calls that ended pairs
  bool sendingStays_ = false;              // between the step's first enter and its last stay
  std::vector<std::pair<std::pair<std::uint64_t, std::uint64_t>, Pair>> endedWhileSending_;  // pairs ended then
  // Send's listener lists, one per depth of nested sends (a deque keeps the outer ones in place).
  std::deque<std::vector<Ref<Component>>> listeners_;
  size_t sendDepth_ = 0;
};

}  // namespace tw
