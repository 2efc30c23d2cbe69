#pragma once
#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace tw {

class GameObject;

/// Position, rotation and scale of a scene object, and its place in the hierarchy.
/// Local values are relative to the parent; world values are composed on demand, and a
/// composed world pose is kept until something on the chain changes (the pose clock).
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  // Local pose.
  Vec3 localPosition() const { return localPosition_; }
  void set_localPosition(Vec3 p) { localPosition_ = p, NotePoseChange(), MarkPoseEdited(); }
  Quat localRotation() const { return localRotation_; }
  void set_localRotation(Quat q) { localRotation_ = q.Normalized(), NotePoseChange(), MarkPoseEdited(); }
  Vec3 localScale() const { return localScale_; }
  void set_localScale(Vec3 s);
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void set_localEulerAngles(Vec3 deg) { localRotation_ = Quat::Euler(deg), NotePoseChange(), MarkPoseEdited(); }

  // World pose.
  Vec3 position() const;
  void set_position(Vec3 p);
  Quat rotation() const;
  void set_rotation(Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void set_eulerAngles(Vec3 deg) { set_rotation(Quat::Euler(deg)); }
  /// Product of the scales up the chain (ignores shear, as rotated non-uniform scale cannot be kept exactly).
  Vec3 lossyScale() const;
  /// position(), rotation() and lossyScale() in one walk up the chain.
  void WorldPose(Vec3& position, Quat& rotation, Vec3& scale) const;
  /// Both world values at once (the parent's pose is composed only once).
  void SetPositionAndRotation(Vec3 p, Quat q);
  /// The same, for the system that simulates this pose (physics): not counted as an edit.
  void SetSimulatedPose(Vec3 p, Quat q);
  /// The parent's world pose (identity for a root), to place several children of one
  /// parent without composing it for each.
  struct ParentPose {
    Vec3 position{};
    Quat inverseRotation{};
    Vec3 inverseScale{1, 1, 1};  // per axis, 0 where the scale is 0
  };
  ParentPose parentPose() const;
  void SetSimulatedPose(Vec3 p, Quat q, const ParentPose& parent);

  /// A process-wide clock that moves at every change of any transform's local pose, scale
  /// or parent, so a world pose worked out from a chain can be kept until the chain moves.
  static std::uint64_t poseClock() { return poseClock_.load(std::memory_order_relaxed); }
  /// True when neither this transform nor any above it changed after `clock` (a reading
  /// of poseClock()): its world pose is then what it was at that reading.
  bool PoseUnchangedSince(std::uint64_t clock) const {
    for (const Transform* t = this; t; t = t->parent_)
      if (t->poseChanged_ > clock) return false;
    return true;
  }

  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 forward() const { return rotation() * Vec3::Forward(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }
  void Translate(Vec3 worldDelta) { set_position(position() + worldDelta); }
  void Rotate(Vec3 eulerDeg) { set_localRotation(localRotation_ * Quat::Euler(eulerDeg)); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Reparents; with `worldPositionStays` the world position, rotation and (lossy) scale
  /// are kept, otherwise the local ones.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  /// Child by index in sibling order; null when out of range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  /// Direct child by name, or a path of names separated by '/'; inactive children count.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() - 1 : 0); }
  bool IsChildOf(const Transform* other) const;

 private:
  /// Tells the world (when it tracks edits) that game code set this local pose.
  void MarkPoseEdited();
  /// Stamps this transform with the next tick of the pose clock.
  void NotePoseChange() { poseChanged_ = poseClock_.fetch_add(1, std::memory_order_relaxed) + 1; }
  /// World position, rotation and lossy scale in one walk up the chain; the ones kept from
  /// the last walk while nothing on the chain changed since (the same values, bit for bit).
  void ComposeWorld(Vec3& position, Quat& rotation, Vec3& scale) const;

  friend class World;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  bool poseEdited_ = false;  // listed in the world's pose edits
  std::uint64_t poseChanged_ = 0;  // pose clock at the last change of the local pose or parent
  // The world pose the last ComposeWorld of a child transform made, and the pose clock
  // before it (0: none). A step reads the world poses of bodies, colliders and their
  // parents many times between two changes of them.
  mutable Vec3 worldPosition_{};
  mutable Quat worldRotation_{};
  mutable Vec3 worldScale_{1, 1, 1};
  mutable std::uint64_t worldAt_ = 0;
  static std::atomic<std::uint64_t> poseClock_;
};

}  // namespace tw
