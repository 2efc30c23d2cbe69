#pragma once
#include <memory>
#include <set>
#include <string>

#include "platform/engine/Component.h"

namespace tw {

/// The finish panel's achievement updater, on "Leader&Score": after every finish it counts
/// the stage's first completion toward its map, adds the star gain and the first three-star
/// result to their achievements and unlocks the first-stage achievement.
///
/// Nothing is lost when the service fails: a stage's completion is marked counted
/// ("completemap" + code) only once the service confirmed both increments, and star steps
/// wait in the saved progress ("servicePending" + role) until confirmed. Both are sent again
/// when the updater is next created.
class ProcessDataAchievements : public Behaviour<ProcessDataAchievements> {
 public:
  // ----- run-time state -----
  int CompleteFirstStage = 0;  ///< the stored "Tutorial" at the last finish
  int CompleteAllStageInMap1 = 0, CompleteAllStageInMap2 = 0, CompleteAllStageInMap3 = 0, CompleteAllStageInMap4 = 0,
      CompleteAllStageInMap5 = 0, CompleteAllStageInAllMap = 0, GetTotalStar = 0, AllStage3Star = 0,
      Get3StarTotal = 0;  ///< mirrors read at creation (unused beyond that)
  std::string numberStage;       ///< map number of the finished stage
  std::string NameStage;         ///< its stage code
  int penambahanStar = 0;        ///< stars gained by the finish
  bool Increas3StarCount = false;  ///< the stage's first three-star result

  /// Runs the updates of one finish, in order.
  void ExcuteAllOreder();
  void UpdateCompleteAllStageInMap();
  void UpdateGetTotalStar();
  void UpdateTotalStageGet3Star();

  void Awake() override;
  const MethodTable* Methods() const override;

 private:
  /// Counts `code`'s first completion toward its map once the service confirms it.
  void CountCompletion(const std::string& code);
  void AddPending(const char* role, int steps);
  /// Sends every unconfirmed step.
  void SendPending();
  void SendEverythingUnconfirmed();

  /// What is on its way to the service (shared with the answers, which may outlive this).
  struct InFlight {
    std::set<std::string> roles, stages;
  };
  std::shared_ptr<InFlight> inFlight_ = std::make_shared<InFlight>();
};

}  // namespace tw
