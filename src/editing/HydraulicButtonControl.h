#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;
class UiButton;

/// Which material buttons the stage offers, from its flags: steel 2 with `Beam2Map`, cables
/// with `CableMap`, the two rams and the hinge-mark tool with `HydraulicMap`. A button not
/// offered cannot be pressed and shows its lock (its child "Lock"); without hydraulics the
/// hinge-mark tool is not shown at all. Road and steel 1 are always offered.
class HydraulicButtonControl : public Behaviour<HydraulicButtonControl> {
 public:
  // ----- template -----
  Ref<UiButton> Beam2, Cable, HydroUp, HydroDown;
  Ref<GameObject> Unlock;  ///< the hinge-mark tool's button

  /// Sets the buttons from `stage`'s flags.
  void Apply(const BridgeSetup& stage);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitRefs(RefVisitor& v) override;
};

}  // namespace tw
