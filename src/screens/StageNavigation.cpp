#include "screens/StageNavigation.h"

#include <filesystem>

#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "progress/GameData.h"
#include "progress/LevelLoad.h"
#include "progress/StageFile.h"
#include "shared/StageCode.h"

namespace tw {
namespace {

constexpr int kStages = StageCode::kMaps * StageCode::kStagesPerMap;

/// The level stage is a program-wide static: a new stage must not open in the test run.
void LeaveTestRun(Engine& engine) {
  BridgeSetup::CurrentStage = BridgeSetup::eLevelStage::SetupStage;
  engine.clock().set_timeScale(1);
}

LevelLoad* Loader(Engine& engine) { return engine.world().FindObjectOfType<LevelLoad>(true); }

Routine SwapAtEndOfFrame(Engine& engine, int index) {
  co_await WaitForEndOfFrame{};
  if (LevelLoad* loader = Loader(engine)) {
    LeaveTestRun(engine);
    loader->LoadStageIndex(index);
  }
}

bool LoadAtEndOfFrame(Component& caller, int index) {
  if (!Loader(caller.engine()) || !StageNavigation::HasStage(index)) return false;
  caller.StartCoroutine(SwapAtEndOfFrame(caller.engine(), index));
  return true;
}

}  // namespace

int StageNavigation::CurrentStageIndex(Engine& engine) {
  LevelLoad* loader = Loader(engine);
  auto code = loader ? StageCode::Parse(loader->stageCode()) : std::nullopt;
  return code ? code->index() : -1;
}

bool StageNavigation::HasStage(int index) {
  if (index < 0 || index >= kStages) return false;
  std::error_code ec;
  return std::filesystem::exists(StageFile::PathFor(GameDataDir(), StageCode::FromIndex(index).ToString()), ec);
}

bool StageNavigation::LoadNextStage(Component& caller) {
  int current = CurrentStageIndex(caller.engine());
  if (current < 0) return false;
  for (int step = 1; step <= kStages; ++step)
    if (int next = (current + step) % kStages; HasStage(next)) return LoadAtEndOfFrame(caller, next);
  return false;
}

bool StageNavigation::ReloadStage(Component& caller) {
  return LoadAtEndOfFrame(caller, CurrentStageIndex(caller.engine()));
}

void StageNavigation::LoadMenu(Engine& engine) {
  LeaveTestRun(engine);
  engine.scenes().LoadScene("Menu");
}

}  // namespace tw
