#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace tw {

/// The failed screen's Hint: presses the building screen's hint button for the player, so
/// that everything wired to that button runs. It lives on the display canvas, which outlives
/// the failed panel closing on the way back to building.
class HintFailed : public Behaviour<HintFailed> {
 public:
  // ----- template -----
  float patience = 5;  ///< seconds of real time to wait for the building screen's hint button

  // ----- run-time state -----
  Ref<GameObject> HintTarget;  ///< the building screen's hint button ("HintButton")
  int waiting = 0;             ///< routines still waiting for the button (0 or 1)

  /// The failed screen's hint button: the hint on (a hint already on stays on).
  void CallHint();

  void Start() override;
  void VisitRefs(RefVisitor& v) override { v(HintTarget); }
  const MethodTable* Methods() const override;

 private:
  Routine PressWhenThere();
  void Press();
};

}  // namespace tw
