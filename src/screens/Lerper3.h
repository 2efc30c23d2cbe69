#pragma once
#include "screens/LerpFade.h"

namespace tw {

/// Fades with the level stage: forward while building; in the test run, from 1 s after it
/// began, back to `startPos` (then armed again for the next return to building).
class Lerper3 : public Behaviour<Lerper3, LerpFade> {
 public:
  float runTime = 0;  ///< s of game time since the test run began

  void Update() override;
};

}  // namespace tw
