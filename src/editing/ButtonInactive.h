#pragma once
#include "platform/engine/Component.h"

namespace tw {

class BridgeSetup;

/// Keeps a behaviour of the building screen off while building (`This` is disabled every
/// frame outside the test run).
class ButtonInactive : public Behaviour<ButtonInactive> {
 public:
  // ----- template -----
  Ref<BridgeSetup> change;  ///< the stage controller (the current one when empty)
  Ref<Component> This;      ///< the behaviour switched

  void Update() override;
  void VisitRefs(RefVisitor& v) override {
    v(change);
    v(This);
  }
};

}  // namespace tw
