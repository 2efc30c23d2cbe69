#include "structure/HydroStart.h"

#include "construction/BridgeSetup.h"

namespace tw {

void HydroStart::Update() {
  BridgeSetup* setup = BridgeSetup::Instance;
  // The starter belongs to the scene and outlives a stage: follow whichever stage is open.
  HydraulicMap = setup && setup->HydraulicMap;
  bool testRun = setup && setup->OnOff2;
  if (!testRun) {
    _fired = false;
    return;
  }
  if (HydraulicMap && !_fired) {
    StartHydro = true;
    _fired = true;
  }
}

}  // namespace tw
