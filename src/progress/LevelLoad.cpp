#include "progress/LevelLoad.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "progress/CameraDataMaster.h"
#include "progress/CameraEditMode.h"
#include "progress/CanvasGrid.h"
#include "progress/GameData.h"
#include "progress/StageBuilder.h"
#include "progress/StageFile.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "shared/StageCode.h"
#include "shared/Tags.h"

namespace tw {

void LevelLoad::Awake() {
  auto* store = engine().GetSystem<KeyValueStore>();
  LoadStageIndex(store ? store->GetInt(kTargetLevelIndex, 0) : 0);
}

void LevelLoad::PindahKeSceneGameplay(Engine& engine, int index) {
  if (auto* store = engine.GetSystem<KeyValueStore>()) {
    store->SetInt(kTargetLevelIndex, index);
    store->Save();
  }
  engine.scenes().LoadScene("Scene_Gameplay");
}

bool LevelLoad::LoadStageIndex(int index) {
  if (index < 0 || index >= StageCode::kMaps * StageCode::kStagesPerMap) {
    error_ = "Stage index " + std::to_string(index) + " is out of range.";
    Log::Error(error_);
    return false;
  }
  std::string code = StageCode::FromIndex(index).ToString();
  auto stage = StageFile::Load(StageFile::PathFor(GameDataDir(), code), error_);
  if (!stage) {
    Log::Error(error_);
    return false;
  }
  if (!LoadStage(*stage)) {
    error_ = "Stage " + code + " could not be opened.";
    return false;
  }
  error_.clear();
  return true;
}

void LevelLoad::EnsureTemplates() {
  if (nodeTemplate_) return;
  World& world = gameObject()->world();
  beams_ = BeamTemplates::Build(world);
  nodeTemplate_.Reset(BuildJointNodeTemplate(world));
  anchorTemplate_.Reset(BuildAnchorTemplate(world));
}

void LevelLoad::UnloadCurrent() {
  World& world = gameObject()->world();
  if (landscape_) world.DestroyImmediate(landscape_.get());
  if (GameObject* beams = world.FindIncludingInactive(Names::kBridgeBeamsContainer)) world.DestroyImmediate(beams);
  if (landscapeTemplate_) world.DestroyImmediate(landscapeTemplate_.get());
}

BridgeSetup* LevelLoad::LoadStage(const StageData& stage) {
  auto code = StageCode::Parse(stage.code);
  if (!code) return nullptr;
  EnsureTemplates();
  UnloadCurrent();
  World& world = gameObject()->world();
  StageBuilder builder(world, beams_, nodeTemplate_.get(), anchorTemplate_.get());
  landscapeTemplate_.Reset(builder.BuildLandscape(stage));
  GameObject* live = world.Instantiate(*landscapeTemplate_, nullptr, true);
  live->set_name("Active_Landscape_Level_" + std::to_string(code->index() + 1));
  landscape_.Reset(live);
  code_ = stage.code;

  if (auto* table = world.FindObjectOfType<CameraDataMaster>())
    if (auto* rig = world.FindObjectOfType<CameraEditMode>()) rig->TerapkanKamera(table->GetCameraData(stage.code));
  if (auto* grid = world.FindObjectOfType<CanvasGrid>()) grid->ApplyGridPosition(code->index());
  auto* controller = live->GetComponent<BridgeSetup>();
  if (controller) controller->InitLevel();
  return controller;
}

}  // namespace tw
