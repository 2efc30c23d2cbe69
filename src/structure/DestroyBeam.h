#pragma once
#include "platform/engine/Component.h"

namespace tw {

class UiButton;

/// The clear-all control (on a button of the stage screen): when it goes, every placed beam
/// goes with it, through each beam's own removal (refund, node counts, undo entry), and
/// drawing is allowed again.
class DestroyBeam : public Behaviour<DestroyBeam> {
 public:
  static DestroyBeam* Instance;  ///< the registered control, if any

  Ref<UiButton> button;  ///< the button on this object

  void Awake() override;
  void OnDestroy() override;
  void VisitRefs(RefVisitor& v) override { v(button); }
};

}  // namespace tw
