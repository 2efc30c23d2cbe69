#include "screens/StageNavigation.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "progress/LevelLoad.h"

namespace tw {
namespace {

/// The stage loader, after the test run has been left: the level stage is a program-wide
/// static, and a stage must not open in the test run or at time scale 0.
LevelLoad* LeaveTestRun(Engine& engine) {
  BridgeSetup::CurrentStage = BridgeSetup::eLevelStage::SetupStage;
  engine.clock().set_timeScale(1);
  return engine.world().FindObjectOfType<LevelLoad>();
}

}  // namespace

void StageNavigation::LoadNextStage(Engine& engine) {
  if (LevelLoad* loader = LeaveTestRun(engine)) loader->LoadNextLevel();
}

void StageNavigation::ReloadStage(Engine& engine) {
  if (LevelLoad* loader = LeaveTestRun(engine)) loader->ReloadCurrentLevel();
}

void StageNavigation::LoadMenu(Engine& engine) {
  if (LevelLoad* loader = LeaveTestRun(engine))
    loader->LoadMenu();
  else
    engine.scenes().LoadScene("Menu");
}

}  // namespace tw
