#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Color.h"

namespace tw {

class MaterialRoad;
class MaterialSteel1;
class MoveShip;
class UiImage;
class UiText;

/// The ship probe of one beam: when the ship runs into it, the ship stops, the warning
/// shows and the beam is coloured (a steel beam pulses between dark purple and red through
/// its material's base colour `NoColor1`…`NoColor3`).
class TriggerShip : public Behaviour<TriggerShip> {
 public:
  // ----- template -----
  Ref<GameObject> Beam;      ///< the beam's root
  Ref<GameObject> Look;      ///< the beam body's look, coloured on a hit
  bool BBeam = false;        ///< a steel beam
  bool Road = false;         ///< a road deck
  bool Hydro = false;        ///< a hydraulic ram
  float Adjust = 3;          ///< rad/s, the steel beam's pulse rate

  // ----- run-time state -----
  bool Destroy1 = false;     ///< the ship has hit this beam
  bool Aktif = false;        ///< armed for the test run
  Ref<MoveShip> _ship;
  Ref<UiImage> _uiIcon;
  Ref<UiText> _uiText;
  float _speed = 0, _color = 0, _color2 = 0;

  void ResetSetup();
  void ChangeColorNonBeam();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void VisitRefs(RefVisitor& v) override;

 private:
  void Hit();
  MaterialSteel1* Steel() const;  ///< a steel beam's material, whose base colour the hit changes
  MaterialRoad* Deck() const;     ///< a road deck's 3D look, tinted with its flat one
  Color baseColor_{};
};

}  // namespace tw
