#pragma once
#include "screens/LerpFade.h"

namespace tw {

class AnimControl;

/// Fades a building canvas with the Play/back animation: hidden (alpha 0) while the
/// building panel is gone; in the middle of an animation the forward phase runs, then the
/// return phase. `MovingOn` arms the forward phase again (back to building).
class Lerper : public Behaviour<Lerper, LerpFade> {
 public:
  Ref<AnimControl> anim;  ///< the state watched

  void MovingOn();
  void Update() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;
};

/// A second Lerper on another canvas (the same behaviour).
class SecondLerper : public Behaviour<SecondLerper, Lerper> {};

}  // namespace tw
