#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// The hint picture's pulse: every sprite under its object breathes between 100/255 and
/// 175/255 opacity, and the picture's parts step aside during the test run so the bridge
/// being tested is what the player sees.
class ColorLerp : public Behaviour<ColorLerp> {
 public:
  // ----- template -----
  float Adjust = 3;  ///< pulse rate, radians per second of game time (a stage value)

  // ----- run-time state -----
  float startPos = 100;  ///< opacity at the bottom of the pulse, 0..255 steps
  float endPos = 175;    ///< opacity at the top of the pulse, 0..255 steps
  float Speed = 0;       ///< the pulse's phase, 0..1
  int Speed2 = 0;        ///< the opacity applied this frame, 0..255 steps

  void Start() override;
  void Update() override;
};

}  // namespace tw
