#pragma once
#include "construction/BridgeBeam.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// Hangs below `target` by a fifth of the beam's length (plus 0.2 m), at depth `Z`: a label
/// under a beam that stays clear of it however long the beam is.
class FollowCoordinatRev : public Behaviour<FollowCoordinatRev> {
 public:
  Ref<GameObject> target;
  Ref<GameObject> BeamObj;  ///< carries the BridgeBeam
  float Z = 0;              ///< m

  void Update() override {
    if (!target) return;
    auto* beam = BeamObj ? BeamObj->GetComponent<BridgeBeam>() : nullptr;
    float length = beam ? beam->Length : 0;
    transform().set_position(target->transform().position() + Vec3{0, -0.2f * length - 0.2f, Z});
  }
  void VisitRefs(RefVisitor& v) override {
    v(target);
    v(BeamObj);
  }
};

}  // namespace tw
