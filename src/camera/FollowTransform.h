#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// Copies `Target`'s local position, and its local scale and angles with offsets.
class FollowTransform : public Behaviour<FollowTransform> {
 public:
  Ref<GameObject> Target;
  Vec3 offsetScale{};
  Vec3 offsetRotation{};  ///< degrees

  void Update() override {
    if (!Target) return;
    const Transform& t = Target->transform();
    transform().set_localScale(t.localScale() + offsetScale);
    transform().set_localPosition(t.localPosition());
    transform().set_localEulerAngles(t.localEulerAngles() + offsetRotation);
  }
  void VisitRefs(RefVisitor& v) override { v(Target); }
};

}  // namespace tw
