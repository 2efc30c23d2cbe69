#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// The stage's rating and its saving, on "MapSceneManager" next to the loader: reads the
/// stage's saved stars when a stage loads, shows the earned stars on the finish panel,
/// saves the better stars at the finish, and reports the level start and complete events.
class ScoreManager : public Behaviour<ScoreManager> {
 public:
  // ----- run-time state -----
  int CurrentStar = 3;            ///< the rating the live display shows now, 1 … 3
  int SavedStar = 0;              ///< the stored rating of the current stage, 0 … 3
  int NilaiPenambahanStar = 0;    ///< stars gained by the current finish
  Ref<GameObject> StarObj2, StarObj3;  ///< the finish panel's second and third star
  std::string SceneName;          ///< the current stage code
  std::string EventAnalitycsName; ///< "Level_" + stage code
  bool Increase3StarCount = false;  ///< this finish is the stage's first three-star result
  Ref<GameObject> FinishDisp;     ///< the finish panel, child 3 of "D_CanvasDisp"

  /// Called by the stage loader with the stage code.
  void InitializeLevelData(const std::string& mapCode);
  /// At the finish: the finish panel's stars and the level-complete events.
  void FinishStarDisp();
  /// The star-save steps of a finish, in order (TotalScoreMap runs them).
  void SaveFinishStars();
  void PenambahanStar();
  void SaveStar();
  void Save3Star();
  void SaveTutorial();
  /// True once the analytics service answered that it is usable.
  bool analyticsReady() const { return readiness_ && readiness_->ready.load(); }

  void Update() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  // The readiness answer arrives on a worker thread: it only stores into this shared state,
  // which outlives the component, and the level-start events are sent from Update.
  struct Readiness {
    std::atomic<bool> answered{false};
    std::atomic<bool> ready{false};
    std::string status;  // written before `answered` is set
  };
  std::shared_ptr<Readiness> readiness_;
  bool startReported_ = false;
};

}  // namespace tw
