#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace tw {

// Starts above every new transform's stamp (0): a reading taken before any change is valid.
std::atomic<std::uint64_t> Transform::poseClock_{1};

// position(), rotation() and lossyScale() are the three parts of ComposeWorld (the same
// operations in the same order as composing each alone), so they share its kept pose.
Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  Vec3 p, s;
  Quat r;
  ComposeWorld(p, r, s);
  return p;
}

void Transform::WorldPose(Vec3& position, Quat& rotation, Vec3& scale) const { ComposeWorld(position, rotation, scale); }

void Transform::set_position(Vec3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  NotePoseChange();
  MarkPoseEdited();
}

Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  Vec3 p, s;
  Quat r;
  ComposeWorld(p, r, s);
  return r;
}

void Transform::set_rotation(Quat q) {
  localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized();
  NotePoseChange();
  MarkPoseEdited();
}

void Transform::MarkPoseEdited() {
  if (poseEdited_) return;
  World& world = owner_->world();
  if (!world.tracksPoseEdits()) return;
  poseEdited_ = true;
  world.NotePoseEdit(this);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  SetSimulatedPose(p, q);
  MarkPoseEdited();
}

Transform::ParentPose Transform::parentPose() const {
  ParentPose pose;
  if (parent_) {
    Quat rotation;
    Vec3 s;
    parent_->ComposeWorld(pose.position, rotation, s);
    pose.inverseRotation = rotation.Inverse();
    pose.inverseScale = {s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0, s.z != 0 ? 1 / s.z : 0};
  }
  return pose;
}

void Transform::SetSimulatedPose(Vec3 p, Quat q) { SetSimulatedPose(p, q, parentPose()); }

void Transform::SetSimulatedPose(Vec3 p, Quat q, const ParentPose& parent) {
  NotePoseChange();
  if (!parent_) {
    localPosition_ = p;
    localRotation_ = q.Normalized();
    return;
  }
  localPosition_ = Vec3::Scale(parent.inverseScale, parent.inverseRotation * (p - parent.position));
  // Simulated rotations arrive unit to rounding, and so is their product with the parent's:
  // each step starts again from the simulation, so nothing builds up.
  localRotation_ = parent.inverseRotation * q;
}

void Transform::ComposeWorld(Vec3& position, Quat& rotation, Vec3& scale) const {
  if (!parent_) {
    position = localPosition_, rotation = localRotation_, scale = localScale_;
    return;
  }
  // Every change on the chain stamps a transform with a later clock than this reading, and
  // the composition is a fixed sequence of float operations on the chain's local values:
  // while no stamp is later, composing again gives back these bits.
  if (worldAt_ != 0 && PoseUnchangedSince(worldAt_)) {
    position = worldPosition_, rotation = worldRotation_, scale = worldScale_;
    return;
  }
  const std::uint64_t clock = poseClock();
  parent_->ComposeWorld(position, rotation, scale);
  position = position + rotation * Vec3::Scale(scale, localPosition_);
  rotation = rotation * localRotation_;
  scale = Vec3::Scale(scale, localScale_);
  worldPosition_ = position, worldRotation_ = rotation, worldScale_ = scale;
  worldAt_ = clock;
}

void Transform::set_localScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  NotePoseChange();
  owner_->world().NoteScaleChange();
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vec3 p, s;
  Quat r;
  ComposeWorld(p, r, s);
  return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  // One walk up the chain; position() (through the parent's TransformPoint), rotation()
  // and lossyScale() would each walk it again at every level. Same values, composed in
  // the same order.
  Vec3 p, s;
  Quat r;
  ComposeWorld(p, r, s);
  return p + r * Vec3::Scale(s, local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p, s;
  Quat r;
  ComposeWorld(p, r, s);
  Vec3 v = r.Inverse() * (world - p);
  return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this))) return;
  Vec3 p = position();
  Quat r = rotation();
  Vec3 s = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  NotePoseChange();
  if (parent_) parent_->children_.push_back(this);
  owner_->world().NoteHierarchyChange();
  if (worldPositionStays) {
    set_position(p);
    set_rotation(r);
    // The world size stays too (per axis, like lossyScale).
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    localScale_ = {ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z};
  }
  owner_->world().NoteScaleChange();
  owner_->OnParentChanged();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->gameObject()->name() == head) {
        next = c;
        break;
      }
    }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
  owner_->world().NoteHierarchyChange();
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace tw
