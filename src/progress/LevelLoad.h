#pragma once
#include <string>

#include "construction/BeamTemplates.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "progress/StageData.h"

namespace tw {

class BridgeSetup;
class Engine;

/// The stage loader on "MapSceneManager": copies a stage's landscape into the gameplay
/// scene as "Active_Landscape_Level_<index + 1>", applies the stage's camera row and wires
/// the stage controller. Loading another stage swaps the live copy and the beams in place.
class LevelLoad : public Behaviour<LevelLoad> {
 public:
  static constexpr const char* kTargetLevelIndex = "TargetLevelIndex";

  /// At creation: loads the stage whose index the menu stored under "TargetLevelIndex".
  void Awake() override;
  /// Stores `index` for the gameplay scene and loads it (the menu's stage buttons).
  static void PindahKeSceneGameplay(Engine& engine, int index);
  /// Loads the stage with this index from the game's data folder; false with `lastError()`.
  bool LoadStageIndex(int index);
  const std::string& lastError() const { return error_; }
  /// Loads `stage`; returns its controller (null only when the data is unusable).
  BridgeSetup* LoadStage(const StageData& stage);
  GameObject* activeLandscape() const { return landscape_.get(); }
  const std::string& stageCode() const { return code_; }

  void VisitRefs(RefVisitor& v) override { v(landscape_); }

 private:
  void EnsureTemplates();
  void UnloadCurrent();

  BeamTemplates beams_;
  Ref<GameObject> nodeTemplate_, anchorTemplate_, landscapeTemplate_, landscape_;
  std::string code_;
  std::string error_;
};

}  // namespace tw
