#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeBeam;

/// The flat joint of a beam's start point on stages without hydraulics: shown while the
/// first beam found reads OnOff false (which it does in both stages).
class PointStarTrigNon : public Behaviour<PointStarTrigNon> {
 public:
  // ----- template -----
  Ref<GameObject> joint2D;

  // ----- run-time state -----
  Ref<BridgeBeam> ToOff;  ///< the first beam found at the first frame

  void Start() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override {
    v(joint2D);
    v(ToOff);
  }
};

}  // namespace tw
