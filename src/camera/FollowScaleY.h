#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// A thin bar whose height follows `target`'s height scale (a twentieth of it).
class FollowScaleY : public Behaviour<FollowScaleY> {
 public:
  Ref<GameObject> target;

  void Update() override {
    if (target) transform().set_localScale({0.01f, target->transform().localScale().y * 0.05f, 0.01f});
  }
  void VisitRefs(RefVisitor& v) override { v(target); }
};

}  // namespace tw
