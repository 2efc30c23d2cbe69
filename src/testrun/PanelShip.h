#pragma once
#include "construction/BridgeSetup.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// A ship stage's note to the player, shown while building and hidden in the test run.
class PanelShip : public Behaviour<PanelShip> {
 public:
  Ref<BridgeSetup> Setup;
  Ref<GameObject> Panel;

  void Update() override {
    BridgeSetup* setup = Setup ? Setup.get() : BridgeSetup::Instance;
    if (Panel && setup) Panel->SetActive(!setup->OnOff2);
  }
  void VisitRefs(RefVisitor& v) override {
    v(Setup);
    v(Panel);
  }
};

}  // namespace tw
