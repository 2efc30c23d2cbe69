#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;

/// Shows its vehicle during the test run and hides it while building.
class StartVehicle : public Behaviour<StartVehicle> {
 public:
  Ref<GameObject> Vehicle;
  Ref<BridgeSetup> Setup;

  void Start() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override;
};

}  // namespace tw
