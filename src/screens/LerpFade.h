#pragma once
#include "platform/engine/Component.h"
#include "platform/ui/CanvasGroup.h"

namespace tw {

/// Base of the fade family: fades its panel's canvas-group alpha linearly between two values
/// in phases of `timeToMove` seconds of game time. Each member decides when to run which
/// phase from the state it watches.
class LerpFade : public Component {
 public:
  // ----- template -----
  float startPos = 0;      ///< alpha at the start of the forward phase
  float endPos = 1;        ///< alpha at its end
  bool repeatable = false;
  Ref<CanvasGroup> Panel;  ///< the canvas group faded
  float timeToMove = 2;    ///< s, one phase

  // ----- run-time state -----
  bool moving = true;    ///< the forward phase may run
  bool moving1 = false;  ///< the return phase may run
  bool Delay = false;
  float currentTime = 0;  ///< s into the running phase
  float startTime = 0;
  float totalDistance = 0;

  float alpha() const { return Panel ? Panel->alpha : 0; }
  void VisitRefs(RefVisitor& v) override { v(Panel); }

 protected:
  /// One frame of a phase from `from` to `to`; true when the phase has just ended (its time
  /// then starts again from 0).
  bool Phase(float from, float to);
  void SetAlpha(float a) {
    if (Panel) Panel->alpha = a;
  }
};

}  // namespace tw
