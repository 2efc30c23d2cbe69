#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// Sits at `target`'s position plus `offset` (a marker riding on another object).
class FollowCoordinat : public Behaviour<FollowCoordinat> {
 public:
  Ref<GameObject> target;
  Vec3 offset{};  ///< m

  void Update() override {
    if (target) transform().set_position(target->transform().position() + offset);
  }
  void VisitRefs(RefVisitor& v) override { v(target); }
};

}  // namespace tw
