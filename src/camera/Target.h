#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// Moves toward `targ` by at most `step` per frame, and onto it once closer than that.
class Target : public Behaviour<Target> {
 public:
  Ref<GameObject> targ;
  float step = 3;  ///< m per frame

  void Update() override {
    if (!targ) return;
    Vec3 to = targ->transform().position() - transform().position();
    float d = to.Length();
    transform().set_position(d <= step ? targ->transform().position() : transform().position() + to * (step / d));
  }
  void VisitRefs(RefVisitor& v) override { v(targ); }
};

}  // namespace tw
