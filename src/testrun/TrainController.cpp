/*
 * Keeps a train's started flag and the list of wagons to restore. Start gathers the ResetPhysics
 * components under this object, and ResetTrain clears the flag and resets each one that still
 * exists. StartTrain and ResetTrain can also be called by name through the method table.
 */
#include "testrun/TrainController.h"

#include "construction/Tint.h"
#include "platform/engine/World.h"
#include "structure/ResetPhysics.h"

namespace tw {

const MethodTable* TrainController::Methods() const {
  static const MethodTable table = MakeMethods<TrainController>(
      {{"StartTrain", &TrainController::StartTrain}, {"ResetTrain", &TrainController::ResetTrain}});
  return &table;
}

void TrainController::Start() {
  trainWagon.clear();
  for (ResetPhysics* wagon : gameObject()->GetComponentsInChildren<ResetPhysics>(true)) trainWagon.emplace_back(wagon);
  trainHead.Reset(gameObject()->world().FindWithTag("TrainHead"));
  trainWorking = false;
}

void TrainController::ResetTrain() {
  trainWorking = false;
  for (auto& wagon : trainWagon)
    if (wagon) wagon->Reset();
}

void TrainController::SetVisible(bool visible) { Tint::SetRenderersEnabled(gameObject(), visible); }

}  // namespace tw
