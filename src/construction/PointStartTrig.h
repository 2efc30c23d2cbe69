#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;
class PointDetectSnap3D;

/// Which joint a beam's end point shows: the flat joint while building; in the test run the
/// right or left 3D joint of a hinge-marked node the end entered. The point's own mesh is
/// not drawn.
class PointStartTrig : public Behaviour<PointStartTrig> {
 public:
  // ----- template -----
  Ref<BridgeSetup> ToOff;          ///< the stage controller (found at the first frame when empty)
  Ref<PointDetectSnap3D> Snap3D;   ///< on the same object
  Ref<GameObject> joint2D, joint3DKanan, joint3DKiri;

  void Start() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override {
    v(ToOff);
    v(Snap3D);
    v(joint2D);
    v(joint3DKanan);
    v(joint3DKiri);
  }
};

}  // namespace tw
