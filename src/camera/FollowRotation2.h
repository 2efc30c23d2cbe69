#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// Turns with `target`: its local angles plus `offset`, degrees.
class FollowRotation2 : public Behaviour<FollowRotation2> {
 public:
  Ref<GameObject> target;
  Vec3 offset{};  ///< degrees

  void Update() override {
    if (target) transform().set_localEulerAngles(target->transform().localEulerAngles() + offset);
  }
  void VisitRefs(RefVisitor& v) override { v(target); }
};

}  // namespace tw
