#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// An anchor of the landscape (tagged "AnchorDelete"): a fixed point beams can rest on.
class AnchorControl : public Behaviour<AnchorControl> {
 public:
  Ref<GameObject> Snap3D;    ///< the joint shown in the test run
  Ref<GameObject> Snap2D;    ///< the building-stage marker
  int Count = 0;             ///< beam ends joined to it
  bool Active = false;       ///< Count > 0
  Ref<GameObject> SnapOnOff; ///< carries the clickable sphere collider

  void OnCountPlus();
  void OnCountMin();
  void TriggerOn() { Active = Count > 0; }
  void TriggerOff() { Active = Count > 0; }
  void OnSetup();
  void OnPlay();
  void AllowSnap();
  void NotAllowSnap();
  void VisitRefs(RefVisitor& v) override {
    v(Snap3D);
    v(Snap2D);
    v(SnapOnOff);
  }
};

}  // namespace tw
