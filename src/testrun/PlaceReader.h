#pragma once
#include "platform/engine/Transform.h"

namespace tw {

/// World positions of transforms read one after another by a watcher that reads every body
/// each step (the run guard, the headless runner's sag check). Bodies are visited in runs
/// of siblings (a beam's bodies, a vehicle's parts), so the parent's world pose is composed
/// once per run and each place is that pose applied to the local position: the operations
/// of Transform::position(), so the same bits. Nothing may move while one reader is used.
class PlaceReader {
 public:
  Vec3 PositionOf(const Transform& t) {
    const Transform* up = t.parent();
    if (!up) return t.localPosition();
    if (up != parent_) parent_ = up, up->WorldPose(position_, rotation_, scale_);
    return position_ + rotation_ * Vec3::Scale(scale_, t.localPosition());
  }

 private:
  const Transform* parent_ = nullptr;
  Vec3 position_{}, scale_{1, 1, 1};
  Quat rotation_{};
};

}  // namespace tw
