#pragma once
#include <string>

#include "construction/BeamTemplates.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "progress/SaveKeys.h"
#include "progress/StageData.h"
#include "progress/StageList.h"

namespace tw {

class BridgeSetup;
class Engine;
class ScoreManager;
class UiSlider;
class UiText;

/// The stage loader on "MapSceneManager": copies a stage's landscape into the gameplay
/// scene as "Active_Landscape_Level_<index + 1>", applies the stage's camera row and wires
/// the stage controller. Loading another stage swaps the live copy and the beams in place,
/// behind the loading screen with its bar and percentage (which run on real time, so a
/// paused game still loads). One load runs at a time; a request while one runs is ignored.
class LevelLoad : public Behaviour<LevelLoad> {
 public:
  static constexpr const char* kTargetLevelIndex = SaveKeys::kTargetLevelIndex;
  static constexpr float kFakeProgressSeconds = 2.5f;  ///< real seconds the bar takes to fill
  static constexpr float kErrorSeconds = 2.5f;         ///< real seconds an error shows before the menu

  // ----- template -----
  bool isMainMenuMode = false;  ///< the menu's loader never loads a stage by itself
  std::string namaSceneGameplay = "Scene_Gameplay";
  Ref<GameObject> loadingScreen;
  Ref<UiSlider> progressSlider;  ///< 0 … 1
  Ref<UiText> progressText;      ///< "0%" … "100%"
  Ref<UiText> titleText;         ///< names the stage being loaded
  Ref<UiText> errorText;         ///< a load that cannot finish says why here
  Ref<ScoreManager> scoreManager;

  // ----- run-time state -----
  StageList templates;        ///< the stage template list, by stage index
  int currentLevelIndex = 0;  ///< the stage index loaded or being loaded
  std::string MapLoad;        ///< the stage code of the loaded stage
  Ref<GameObject> _currentActiveLandscape;

  void Awake() override;
  /// Loads the stage whose index the menu stored under "TargetLevelIndex".
  void Start() override;

  /// Loads stage `levelIndex` behind the loading screen; an index outside the template list
  /// loads stage 0. Ignored while a load runs.
  void LoadLevelWithPrefabs(int levelIndex);
  void LoadNextLevel() { LoadLevelWithPrefabs(currentLevelIndex + 1); }
  void LoadLevel() { LoadNextLevel(); }
  void ReloadCurrentLevel() { LoadLevelWithPrefabs(currentLevelIndex); }
  void LoadLevel2() { ReloadCurrentLevel(); }
  /// Back to the menu at once.
  void LoadMenu();
  /// Stores `index` for the gameplay scene, flushes the store and loads the gameplay scene
  /// (the menu's stage cards). With a loader in the scene, its loading screen shows meanwhile.
  static void PindahKeSceneGameplay(Engine& engine, int index);
  void PindahKeSceneGameplay(int index);

  /// True from a load request until its loading screen is hidden again.
  bool isLoading() const { return loading_; }

  /// Loads stage `index` at once, without the loading screen (tools, tests, --stage);
  /// false with `lastError()` (not logged: the caller reports it) when the stage file is
  /// missing, broken or of another stage.
  bool LoadStageIndex(int index);
  /// Loads `stage` at once; returns its controller (null only when the data is unusable).
  BridgeSetup* LoadStage(const StageData& stage);
  GameObject* activeLandscape() const { return _currentActiveLandscape.get(); }
  const std::string& stageCode() const { return MapLoad; }
  /// The loaded stage's own name ("First crossing").
  const std::string& stageName() const { return stageName_; }
  const std::string& lastError() const { return error_; }

  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  Routine LoadStageRoutine(int index);
  Routine LoadSceneRoutine();
  Routine ShowErrorThenMenu();
  /// Shows the cover for stage `code` (its picture and name).
  void ShowLoadingScreen(const std::string& code);
  void HideLoadingScreen();
  void SetProgress(float p);
  std::optional<StageData> ReadStage(int index);
  void EnsureTemplates();
  void UnloadCurrent();
  BridgeSetup* Place(const StageData& stage, int index);

  BeamTemplates beams_;
  Ref<GameObject> nodeTemplate_, anchorTemplate_, landscapeTemplate_;
  std::string error_;
  std::string stageName_;
  bool loading_ = false;
};

}  // namespace tw
