#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// Sits at `target`'s position plus `offset`, and keeps that position in `TargetCoor` for
/// whoever reads it.
class FollowCoorY : public Behaviour<FollowCoorY> {
 public:
  Ref<GameObject> target;
  Vec3 offset{};  ///< m

  Vec3 TargetCoor{};  ///< the target's last position, m

  void Update() override {
    if (!target) return;
    TargetCoor = target->transform().position();
    transform().set_position(TargetCoor + offset);
  }
  void VisitRefs(RefVisitor& v) override { v(target); }
};

}  // namespace tw
