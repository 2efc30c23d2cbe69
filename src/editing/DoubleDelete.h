#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// On a joint point: a second press within `clickDelta` seconds of the first marks the
/// point's `Snap1` as "Destroy" (briefly moving it away and back, so the beam-end triggers
/// meet it afresh and flag the beams ending there). A slower press only restarts the window.
class DoubleDelete : public Behaviour<DoubleDelete> {
 public:
  // ----- template -----
  Ref<GameObject> Snap1;
  float clickDelta = 0.75f;  ///< s between the two presses

  // ----- run-time state -----
  float clickTime = -1;  ///< s, game time of the last press (-1: none yet)
  bool click = false;
  bool done = false;

  /// A press on the joint point (bound to its pointer-down).
  void OnPress();
  void VisitRefs(RefVisitor& v) override { v(Snap1); }
  const MethodTable* Methods() const override;

 private:
  Routine MarkDestroy(float delay);
};

}  // namespace tw
