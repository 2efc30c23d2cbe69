#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace tw {

class BridgeBeam;
class BridgeSetup;
class HingeController;
class MoveShip;

/// A steel beam's load colour (on its body): in the test run the beam turns from its base
/// grey toward red as the loads on its two end joints grow.
class MaterialSteel1 : public Behaviour<MaterialSteel1> {
 public:
  // ----- template values -----
  bool Steel2 = false;                 ///< grade 2
  Ref<GameObject> start, end;          ///< the beam's end bodies
  Ref<BridgeBeam> beam;                ///< the beam (its OnOff picks the look shown)
  Ref<Renderer> rend3d, rend2d;        ///< the beam's 3D and 2D looks (either may be none)
  std::uint8_t ColorModern = 150;      ///< grey level of the base colour, modern style
  std::uint8_t ColorClassic = 120;     ///< the same, classic style

  // ----- run-time state -----
  std::uint8_t NoColor1 = 150, NoColor2 = 150, NoColor3 = 150;  ///< base colour, bytes
  float ColorMultiplier = 1;  ///< the stage's ColorMultiSteel1 / ColorMultiSteel2
  float force = 0;            ///< last measured load (0.01 × N, both ends)
  float _colorForce = 0;      ///< last ramp input (0 … 1 is base … red)
  Ref<HingeController> _startHinge, _endHinge;
  Ref<BridgeSetup> _setup;
  Ref<MoveShip> _ship;

  /// The colour for ramp input `t` (clamped to 0 … 1) over the base colour.
  Color LoadColor(float t) const;
  /// Base colour from the style (called whenever the steel look is chosen).
  void ResetBaseColor(bool modern);

  void Start() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override {
    v(start);
    v(end);
    v(beam);
    v(rend3d);
    v(rend2d);
    v(_startHinge);
    v(_endHinge);
    v(_setup);
    v(_ship);
  }
};

}  // namespace tw
