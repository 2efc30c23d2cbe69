#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;
class MoveShip;

/// A ship stage's note to the player, on the ship: while building it says what the ship
/// needs (a span that opens, or a lane kept clear); in the test run it says that the vehicle
/// waits for the ship, for as long as it does, and is hidden otherwise.
class PanelShip : public Behaviour<PanelShip> {
 public:
  Ref<BridgeSetup> Setup;
  Ref<GameObject> Panel;  ///< the scene's note ("ShipNote"), found at start when empty
  Ref<MoveShip> _ship;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FindPanel();
  void ShowText(bool waiting);
  bool waiting_ = false;
  void VisitRefs(RefVisitor& v) override {
    v(Setup);
    v(Panel);
    v(_ship);
  }
};

}  // namespace tw
