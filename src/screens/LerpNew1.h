#pragma once
#include "screens/LerpFade.h"

namespace tw {

class AnimControl;

/// Fades the run's canvas in once the building panel has gone (the flight to the run view)
/// and out again when building resumes; it starts at `startPos`.
class LerpNew1 : public Behaviour<LerpNew1, LerpFade> {
 public:
  Ref<AnimControl> anim;  ///< the Play/back animation state of "AnimPlay"

  void Start() override { SetAlpha(startPos); }
  void Update() override;
  void VisitRefs(RefVisitor& v) override;
};

}  // namespace tw
