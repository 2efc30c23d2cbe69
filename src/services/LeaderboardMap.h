#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace tw {

/// The finish panel's leaderboard reporter, on "Leader&Score" beside TotalScoreMap: the
/// finished stage's map board (maps 1–4 have one) and the all-maps board get the saved sums,
/// while the player is signed in. Reports are not queued: the next finish sends the sums then.
class LeaderboardMap : public Behaviour<LeaderboardMap> {
 public:
  // ----- run-time state -----
  std::string leaderboardID;  ///< the current map's board ("" = none)
  std::string leader1, leader2, leader3, leader4, leader5;  ///< unused
  bool LeaderMap1 = false, LeaderMap2 = false, LeaderMap3 = false, LeaderMap4 = false;
  std::string leaderboardTotal;  ///< the all-maps board
  int CurrentScore = 0;          ///< the map's score sum
  int TotalMapScore = 0;         ///< the all-maps sum

  /// Sets the one map flag of `map` (none above map 4), then ExcuteLeaderboard.
  void SelectMap(int map);
  void ExcuteLeaderboard();
  void OnAddScoreToLeaderBorad();
  void OnAddScoreToLeaderBorad_Total();
  void OnShowLeaderBoard();
  void _1LeaderboardShow();
  void _2LeaderboardShow();
  void _3LeaderboardShow();
  void _4LeaderboardShow();

  void Awake() override { ExcuteLeaderboard(); }
  const MethodTable* Methods() const override;

 private:
  void Report(const std::string& board, int score);
  void Show(const std::string& role);
};

}  // namespace tw
