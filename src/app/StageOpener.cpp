#include "app/StageOpener.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "progress/SavedProgress.h"
#include "progress/LevelLoad.h"
#include "shared/StageCode.h"

namespace tw {

BridgeSetup* OpenStage(Engine& engine, const std::string& code, std::string& error) {
  auto parsed = StageCode::Parse(code);
  if (!parsed) {
    error = "'" + code + "' is not a stage code (1A … 16H).";
    return nullptr;
  }
  // The same hand-over the menu uses: the index in the store, then the gameplay scene; the
  // stage is placed at once rather than behind the loading screen.
  SavedProgress::Of(engine).SetInt(LevelLoad::kTargetLevelIndex, parsed->index());
  engine.scenes().LoadSceneImmediate("Scene_Gameplay");
  auto* loader = engine.world().FindObjectOfType<LevelLoad>();
  if (!loader) {
    error = "The gameplay scene has no stage loader.";
    return nullptr;
  }
  if (!loader->LoadStageIndex(parsed->index())) {
    error = loader->lastError();
    return nullptr;
  }
  auto* landscape = loader->activeLandscape();
  BridgeSetup* setup = landscape ? landscape->GetComponent<BridgeSetup>() : nullptr;
  if (!setup) error = "Stage " + code + " has no stage controller.";
  return setup;
}

}  // namespace tw
