#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// Keeps the offset it had to `ToFollow` at start (after the frame's updates, so it sees
/// where the target ended up).
class Follow : public Behaviour<Follow> {
 public:
  Ref<GameObject> ToFollow;

  void Start() override {
    if (ToFollow) offset_ = transform().position() - ToFollow->transform().position();
  }
  void LateUpdate() override {
    if (ToFollow) transform().set_position(ToFollow->transform().position() + offset_);
  }
  void VisitRefs(RefVisitor& v) override { v(ToFollow); }

 private:
  Vec3 offset_{};
};

}  // namespace tw
