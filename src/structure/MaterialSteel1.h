#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace tw {

class BridgeBeam;
class BridgeSetup;
class CheckerPoint;
class HingeController;
class InstantiateSteel1;
class MoveShip;

/// A steel beam's load colour and 3D look (on its body): in the test run the girder for the
/// beam's length and style is shown, and the beam turns from its base grey toward red as the
/// loads on its two end joints grow.
class MaterialSteel1 : public Behaviour<MaterialSteel1> {
 public:
  // ----- template values -----
  bool Steel2 = false;                 ///< grade 2
  Ref<GameObject> start, end;          ///< the beam's end bodies
  Ref<BridgeBeam> beam;                ///< the beam (its OnOff picks the look shown)
  Ref<Renderer> rend3d, rend2d;        ///< the beam's 3D and 2D looks (either may be none)
  std::uint8_t ColorModern = 150;      ///< grey level of the base colour, modern style
  std::uint8_t ColorClassic = 120;     ///< the same, classic style
  /// Girder looks for lengths up to 1.95, 2–2.95, 3–3.95, 4–4.95 and (grade 2 only) 5 m and up.
  Ref<GameObject> Road1Modern, Road2Modern, Road3Modern, Road4Modern, Road5Modern;
  Ref<GameObject> Road1Classic, Road2Classic, Road3Classic, Road4Classic, Road5Classic;

  // ----- run-time state -----
  std::uint8_t NoColor1 = 150, NoColor2 = 150, NoColor3 = 150;  ///< base colour, bytes
  float ColorMultiplier = 1;  ///< the stage's ColorMultiSteel1 / ColorMultiSteel2
  float force = 0;            ///< last measured load (0.01 × N, both ends)
  float _colorForce = 0;      ///< last ramp input (0 … 1 is base … red)
  Ref<HingeController> _startHinge, _endHinge;
  Ref<BridgeSetup> _setup;
  Ref<MoveShip> _ship;
  Ref<GameObject> _road1, _road2, _road3, _road4, _road5;  ///< the style's five girder looks
  Ref<InstantiateSteel1> _instaSteel1;                      ///< parts sharing of the girder shown

  /// Test run: shows the girder for the beam's length in the stage's style.
  void ChangeRoad();
  /// Back to building: hides every girder.
  void AllOff();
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
    v(_check1);
    v(_check2);
    for (Ref<GameObject>* r : {&Road1Modern, &Road2Modern, &Road3Modern, &Road4Modern, &Road5Modern, &Road1Classic,
                               &Road2Classic, &Road3Classic, &Road4Classic, &Road5Classic, &_road1, &_road2, &_road3,
                               &_road4, &_road5})
      v(*r);
    v(_instaSteel1);
  }

 private:
  void ChooseStyle();
  void AllOffMeshes();
  Ref<CheckerPoint> _check1, _check2;  // keep the end joints (remade after a break)
};

}  // namespace tw
