#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class LeaderboardMap;
class ProcessDataAchievements;
class ScoreManager;
class UiText;

/// The finish panel's scoring, on "Leader&Score": when the panel opens it saves the stage's
/// better score, recomputes the map's and all maps' score sums from the saved stage scores,
/// shows the previous best, and has the ScoreManager save the stars.
class TotalScoreMap : public Behaviour<TotalScoreMap> {
 public:
  // ----- run-time state -----
  std::string CurrentMap;         ///< the stage code
  Ref<ScoreManager> NameStageNow; ///< the ScoreManager on "MapSceneManager"
  int LastScore = 0;              ///< the saved best score before this finish
  int NowScore = 0;               ///< this finish's score
  int TotalScoreThisMap = 0;      ///< the map's eight saved scores added up
  int TotalScoreAllMap = 0;       ///< every map's saved sum added up
  Ref<UiText> lastScore;          ///< "PreviousScoreText"
  std::string NumberMap;          ///< the map number of the stage code
  int PenambahanStar = 0;         ///< stars gained by this finish
  bool Incr3StarCount = false;    ///< this finish is the stage's first three-star result
  Ref<LeaderboardMap> leadermap;  ///< reports the sums to the game service's boards
  Ref<ProcessDataAchievements> AchievScript;  ///< reports the finish to its achievements

  /// Picks the finished stage's map board.
  void CorrectNumberMap();

  /// Called when the finish panel is shown.
  void Initilize();

  void VisitRefs(RefVisitor& v) override {
    v(NameStageNow);
    v(lastScore);
    v(leadermap);
    v(AchievScript);
  }
  const MethodTable* Methods() const override;

 private:
  void UpdateScore();
  void TotalMapScore();
  void TotalAllScore();
  void ReportToGameService();
};

}  // namespace tw
