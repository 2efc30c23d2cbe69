/*
 * Matches the vehicle's active state to the test run, switching it only when the two differ.
 */
#include "testrun/StartVehicle.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"

namespace tw {

void StartVehicle::VisitRefs(RefVisitor& v) {
  v(Vehicle);
  v(Setup);
}

void StartVehicle::Start() {
  if (!Setup) Setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>());
}

void StartVehicle::Update() {
  if (!Vehicle) return;
  // The shared instance is asked only when Setup is empty; with neither, the vehicle is hidden.
  bool testRun = Setup ? Setup->OnOff2 : BridgeSetup::Instance && BridgeSetup::Instance->OnOff2;
  if (Vehicle->activeSelf() != testRun) Vehicle->SetActive(testRun);
}

}  // namespace tw
