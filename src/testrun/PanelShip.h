#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;

/// A ship stage's note to the player: shown while building, hidden in the test run. It says
/// what the ship needs — a span that opens, or a lane kept clear.
class PanelShip : public Behaviour<PanelShip> {
 public:
  Ref<BridgeSetup> Setup;
  Ref<GameObject> Panel;  ///< the scene's note ("ShipNote"), found at start when empty

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FindPanel();
  void VisitRefs(RefVisitor& v) override {
    v(Setup);
    v(Panel);
  }
};

}  // namespace tw
