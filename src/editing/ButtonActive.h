#pragma once
#include "platform/engine/Component.h"

namespace tw {

class BridgeSetup;

/// Turns a behaviour of the test-run screen on one second (game time) into the run: each
/// frame of the run starts a wait that then enables `This`.
class ButtonActive : public Behaviour<ButtonActive> {
 public:
  // ----- template -----
  Ref<BridgeSetup> change;  ///< the stage controller (the current one when empty)
  Ref<Component> This;      ///< the behaviour switched

  void Update() override;
  void VisitRefs(RefVisitor& v) override {
    v(change);
    v(This);
  }

 private:
  Routine EnableLater();
};

}  // namespace tw
