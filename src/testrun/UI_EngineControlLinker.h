#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class VehicleInputBroadcaster;
class SingleBar;

/// Shows the two pedals while the Run toggle is on and hides them otherwise.
class UI_EngineControlLinker : public Behaviour<UI_EngineControlLinker> {
 public:
  // ----- template -----
  Ref<GameObject> GasButton, BrakeButton;

  // ----- run-time state -----
  Ref<VehicleInputBroadcaster> _broadcaster;
  Ref<SingleBar> _gameState;
  bool _isUIActive = false;

  void Start() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override;

 private:
  void ShowPedals(bool on);
};

}  // namespace tw
