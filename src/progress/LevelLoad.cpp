/*
 * Replaces the stage in the running scene and moves between menu and gameplay.
 * LoadLevelWithPrefabs runs LoadStageRoutine behind the loading screen, while LoadStage and
 * LoadStageIndex do the work at once; both paths meet in UnloadCurrent and Place. From the menu,
 * PindahKeSceneGameplay saves the index and changes scene, and the loader there picks it up in
 * Start. loading_ keeps the routines from overlapping, and error_ carries the last reason to the
 * message.
 */
#include "progress/LevelLoad.h"

#include <cmath>

#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "progress/CameraDataMaster.h"
#include "progress/CameraEditMode.h"
#include "progress/CanvasGrid.h"
#include "progress/GameData.h"
#include "progress/LoadBackgroundSet.h"
#include "progress/SavedProgress.h"
#include "progress/ScoreManager.h"
#include "progress/StageBuilder.h"
#include "progress/StageFile.h"
#include "services/Language/Localization.h"
#include "shared/StageCode.h"
#include "shared/Tags.h"

namespace tw {

void LevelLoad::Awake() {
  templates = StageList::Installed();
  if (!scoreManager) scoreManager.Reset(gameObject()->GetComponent<ScoreManager>());
  HideLoadingScreen();
}

void LevelLoad::Start() {
  // A stage placed before the first frame (a tool or test) is not replaced.
  if (isMainMenuMode || _currentActiveLandscape || loading_) return;
  LoadLevelWithPrefabs(SavedProgress::Of(engine()).GetInt(kTargetLevelIndex));
}

const MethodTable* LevelLoad::Methods() const {
  static const MethodTable table = MakeMethods<LevelLoad>({{"LoadNextLevel", &LevelLoad::LoadNextLevel},
                                                            {"LoadLevel", &LevelLoad::LoadLevel},
                                                            {"ReloadCurrentLevel", &LevelLoad::ReloadCurrentLevel},
                                                            {"LoadLevel2", &LevelLoad::LoadLevel2},
                                                            {"LoadMenu", &LevelLoad::LoadMenu}});
  return &table;
}

void LevelLoad::VisitRefs(RefVisitor& v) {
  v(loadingScreen);
  v(progressSlider);
  v(progressText);
  v(titleText);
  v(errorText);
  v(scoreManager);
  v(_currentActiveLandscape);
  v(nodeTemplate_);
  v(anchorTemplate_);
  v(landscapeTemplate_);
}

// ----- requests -----

void LevelLoad::LoadLevelWithPrefabs(int levelIndex) {
  if (loading_) {
    Log::Debug("Stage load of index " + std::to_string(levelIndex) + " ignored: a load is running.");
    return;
  }
  // An index outside the list, such as a stale saved one, falls back to index 0 instead of
  // failing.
  if (levelIndex < 0 || levelIndex >= templates.count()) levelIndex = 0;
  currentLevelIndex = levelIndex;
  // Set before the coroutine starts, so a second request in the same frame is already refused.
  loading_ = true;
  StartCoroutine(LoadStageRoutine(levelIndex));
}

void LevelLoad::LoadMenu() { engine().scenes().LoadScene("Menu"); }

void LevelLoad::PindahKeSceneGameplay(Engine& engine, int index) {
  // A menu loader can show its loading screen while the scene loads; without one the index is
  // saved and the scene is changed directly.
  for (LevelLoad* loader : engine.world().FindObjectsOfType<LevelLoad>())
    if (loader->isMainMenuMode) return loader->PindahKeSceneGameplay(index);
  SavedProgress progress = SavedProgress::Of(engine);
  progress.SetInt(kTargetLevelIndex, index);
  progress.Flush();
  engine.scenes().LoadScene("Scene_Gameplay");
}

void LevelLoad::PindahKeSceneGameplay(int index) {
  if (loading_) return;
  SavedProgress progress = SavedProgress::Of(engine());
  // Saved before the scene change because the gameplay loader's Start reads it back.
  progress.SetInt(kTargetLevelIndex, index);
  progress.Flush();
  loading_ = true;
  StartCoroutine(LoadSceneRoutine());
}

// ----- the routines -----

Routine LevelLoad::LoadStageRoutine(int index) {
  ShowLoadingScreen(StageCode::FromIndex(index).ToString());
  co_await WaitForSecondsRealtime{0.2};
  // The old stage goes first, under the loading screen, so if the new one cannot be read there is
  // nothing to return to and the routine ends in the menu.
  UnloadCurrent();
  co_await NextFrame{};
  std::optional<StageData> stage = ReadStage(index);
  if (!stage) {
    co_await ShowErrorThenMenu();
    co_return;
  }
  Place(*stage, index);
  // The bar fills over a fixed stretch of real time: a game paused at time scale 0 still loads.
  double start = engine().clock().realtimeSinceStartup();
  // The stage is already in place; the bar measures time, not work. Halfway through
  // kFakeProgressSeconds it shows 50%.
  for (;;) {
    double elapsed = engine().clock().realtimeSinceStartup() - start;
    SetProgress(static_cast<float>(std::min(1.0, elapsed / kFakeProgressSeconds)));
    if (elapsed >= kFakeProgressSeconds) break;
    co_await NextFrame{};
  }
  SetProgress(1);
  co_await WaitForSecondsRealtime{0.1};
  HideLoadingScreen();
  loading_ = false;
}

Routine LevelLoad::LoadSceneRoutine() {
  ShowLoadingScreen(StageCode::FromIndex(SavedProgress::Of(engine()).GetInt(kTargetLevelIndex)).ToString());
  co_await WaitForSecondsRealtime{0.2};
  auto load = engine().scenes().LoadSceneAsync(namaSceneGameplay);
  if (!load) {
    error_ = "The scene '" + namaSceneGameplay + "' cannot be loaded.";
    co_await ShowErrorThenMenu();
    co_return;
  }
  // loading_ is not cleared after this loop, so this loader goes on refusing requests while the
  // scene changes.
  while (!load->isDone()) {
    // Scaled so that 0.9 fills the bar: 0.45 shows 50%, and anything above 0.9 is held at 100%.
    SetProgress(std::clamp(load->progress() / 0.9f, 0.0f, 1.0f));
    co_await NextFrame{};
  }
}

Routine LevelLoad::ShowErrorThenMenu() {
  // The caller must have filled in error_. loading_ stays set while the message is up, so
  // LoadLevelWithPrefabs is refused until the menu is requested.
  Log::Error(error_);
  if (progressSlider) progressSlider->gameObject()->SetActive(false);
  if (progressText) progressText->gameObject()->SetActive(false);
  if (errorText) {
    errorText->set_text(error_ + "\n" + Tr(engine(), "Back to the menu…"));
    errorText->gameObject()->SetActive(true);
  }
  co_await WaitForSecondsRealtime{kErrorSeconds};
  loading_ = false;
  LoadMenu();
}

// ----- the loading screen -----

void LevelLoad::ShowLoadingScreen(const std::string& code) {
  if (titleText) titleText->set_text("Stage " + code);
  if (loadingScreen) {
    if (auto* background = loadingScreen->GetComponent<LoadBackgroundSet>()) background->Show(code);
    loadingScreen->SetActive(true);
    loadingScreen->transform().SetAsLastSibling();  // over every other widget of its canvas
  }
  // A previous failure may have swapped the bar for the error text, so both are put back.
  if (errorText) errorText->gameObject()->SetActive(false);
  if (progressSlider) progressSlider->gameObject()->SetActive(true);
  if (progressText) progressText->gameObject()->SetActive(true);
  SetProgress(0);
}

void LevelLoad::HideLoadingScreen() {
  if (loadingScreen) loadingScreen->SetActive(false);
}

void LevelLoad::SetProgress(float p) {
  if (progressSlider) progressSlider->set_value(p);
  // nearbyint rounds halves to the even neighbour: 12.5 shows 12, 13.5 shows 14.
  if (progressText) progressText->set_text(std::to_string(static_cast<int>(std::nearbyint(p * 100))) + "%");
}

// ----- placing a stage -----

std::optional<StageData> LevelLoad::ReadStage(int index) {
  std::string code = StageCode::FromIndex(index).ToString();
  if (templates.empty()) {
    error_ = "No stages are installed.";
    return std::nullopt;
  }
  const std::string& path = templates.PathOf(index);
  if (path.empty()) {
    error_ = StageFile::PathFor(GameDataDir(), code) + ": cannot be read: stage " + code + " is not installed.";
    return std::nullopt;
  }
  // The file's own code is checked against its name by the stage file reader.
  return StageFile::Load(path, error_);
}

bool LevelLoad::LoadStageIndex(int index) {
  // Unlike LoadLevelWithPrefabs, this refuses an index out of range instead of falling back to 0,
  // and leaves the current stage alone.
  if (index < 0 || index >= StageCode::kMaps * StageCode::kStagesPerMap) {
    error_ = "Stage index " + std::to_string(index) + " is out of range.";
    return false;
  }
  auto stage = ReadStage(index);
  if (!stage) return false;
  if (!LoadStage(*stage)) {
    error_ = "Stage " + stage->code + " could not be opened.";
    return false;
  }
  error_.clear();
  return true;
}

BridgeSetup* LevelLoad::LoadStage(const StageData& stage) {
  // Parsed before anything is stopped or destroyed, so an unusable code leaves the running stage
  // untouched.
  auto code = StageCode::Parse(stage.code);
  if (!code) return nullptr;
  // An immediate load wins over a running one: exactly one stage copy is live afterwards.
  StopAllCoroutines();
  // The stopped routine can no longer clear the flag or hide the screen, so both are done here.
  loading_ = false;
  HideLoadingScreen();
  UnloadCurrent();
  currentLevelIndex = code->index();
  return Place(stage, code->index());
}

void LevelLoad::EnsureTemplates() {
  // nodeTemplate_ stands for all three templates, which are built together once and kept when a
  // stage is unloaded.
  if (nodeTemplate_) return;
  World& world = gameObject()->world();
  beams_ = BeamTemplates::Build(world);
  nodeTemplate_.Reset(BuildJointNodeTemplate(world));
  anchorTemplate_.Reset(BuildAnchorTemplate(world));
}

void LevelLoad::UnloadCurrent() {
  World& world = gameObject()->world();
  // Destroyed at once, since LoadStage calls Place right after and its searches of the world
  // should not find the old stage's objects.
  if (_currentActiveLandscape) world.DestroyImmediate(_currentActiveLandscape.get());
  if (GameObject* beams = world.FindIncludingInactive(Names::kBridgeBeamsContainer)) world.DestroyImmediate(beams);
  if (landscapeTemplate_) world.DestroyImmediate(landscapeTemplate_.get());
}

BridgeSetup* LevelLoad::Place(const StageData& stage, int index) {
  EnsureTemplates();
  World& world = gameObject()->world();
  StageBuilder builder(world, beams_, nodeTemplate_.get(), anchorTemplate_.get());
  landscapeTemplate_.Reset(builder.BuildLandscape(stage));
  // The stage in play is a copy; the template is kept beside it until UnloadCurrent destroys both.
  GameObject* live = world.Instantiate(*landscapeTemplate_, nullptr, true);
  // The name counts from 1: index 10 gives Active_Landscape_Level_11, while its code is 2C.
  live->set_name("Active_Landscape_Level_" + std::to_string(index + 1));
  _currentActiveLandscape.Reset(live);
  MapLoad = StageCode::FromIndex(index).ToString();
  stageName_ = stage.name;
  error_.clear();

  if (scoreManager) scoreManager->InitializeLevelData(MapLoad);
  if (auto* table = world.FindObjectOfType<CameraDataMaster>())
    if (auto* rig = world.FindObjectOfType<CameraEditMode>()) rig->TerapkanKamera(table->GetCameraData(MapLoad));
  if (auto* grid = world.FindObjectOfType<CanvasGrid>()) grid->ApplyGridPosition(index);
  auto* controller = live->GetComponent<BridgeSetup>();
  // Runs last, once score, camera and grid are set for this stage. A landscape without a
  // BridgeSetup gives null, which LoadStageIndex reports as a failure.
  if (controller) controller->InitLevel();
  return controller;
}

}  // namespace tw
