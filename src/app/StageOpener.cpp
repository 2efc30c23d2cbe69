#include "app/StageOpener.h"

#include "app/GameData.h"
#include "platform/engine/Engine.h"
#include "progress/LevelLoad.h"
#include "progress/StageFile.h"

namespace tw {

BridgeSetup* OpenStage(Engine& engine, const std::string& code, std::string& error) {
  auto stage = StageFile::Load(StageFile::PathFor(GameDataDir(), code), error);
  if (!stage) return nullptr;
  engine.scenes().LoadSceneImmediate("Scene_Gameplay");
  auto* loader = engine.world().FindObjectOfType<LevelLoad>();
  BridgeSetup* setup = loader ? loader->LoadStage(*stage) : nullptr;
  if (!setup) error = "Stage " + code + " could not be opened.";
  return setup;
}

}  // namespace tw
