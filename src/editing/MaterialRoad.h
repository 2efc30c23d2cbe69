#pragma once
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace tw {

class BridgeBeam;
class BridgeSetup;

/// A road deck's 3D look (on its beam body): in the test run the deck with as many panels as
/// the beam is metres long, in the stage's style; a passing ship tints it.
class MaterialRoad : public Behaviour<MaterialRoad> {
 public:
  // ----- template -----
  Ref<Renderer> rend3d, rend2d;  ///< 3D and flat looks (either may be none)
  Ref<GameObject> Beam;          ///< the beam object
  Ref<GameObject> Road1, Road2, Road3, Road4;  ///< classic decks for 1, 2, 3, 4 m; child 0 draws
  Ref<GameObject> Road1Modern, Road2Modern, Road3Modern, Road4Modern;

  // ----- run-time state -----
  Ref<BridgeBeam> _beam;
  Ref<BridgeSetup> _setup;
  Color _colorModern{}, _colorClassic{};  ///< each style's deck colour, taken at creation

  /// Test run: shows the deck for the beam's length and style (none under 1 m).
  void ChangeRoad();
  /// Back to building: hides every deck.
  void AllOff();
  /// The deck body's own mass (kg).
  void ChangeMass_Beam(float mass);
  void ShipColor();
  void ResetShipColor();

  void Start() override;
  void FixedUpdate() override;
  void VisitRefs(RefVisitor& v) override;

 private:
  std::array<GameObject*, 8> Decks() const;
  bool modern() const;
};

}  // namespace tw
