#pragma once
#include "platform/engine/Component.h"
#include "platform/ui/UiPointerListener.h"

namespace tw {

class VehicleInputBroadcaster;

/// On a pedal button: forwards the press and the release to the scene's pedal broadcaster.
class UI_PedalInput : public Behaviour<UI_PedalInput>, public UiPointerListener {
 public:
  // ----- template -----
  bool IsGas = true;  ///< gas pedal, else brake pedal

  // ----- run-time state -----
  Ref<VehicleInputBroadcaster> _broadcaster;

  void OnEnable() override;
  void OnUiPointerDown() override;
  void OnUiPointerUp() override;
  void VisitRefs(RefVisitor& v) override;

 private:
  VehicleInputBroadcaster* Broadcaster();
};

}  // namespace tw
