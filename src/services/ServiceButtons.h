#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace tw {

class UiText;

/// The buttons that open the game service's screens.

/// The menu's leaderboard button: signs the player in when created (the session's one
/// sign-in), shows the answer in `Status`, and opens the authored board.
class LeaderboardMenu : public Behaviour<LeaderboardMenu> {
 public:
  // ----- template -----
  std::string leaderboard;  ///< board id; "" = the all-maps board of the settings
  Ref<UiText> Status, StatusScore;

  void OnShowLeaderBoard();

  void Awake() override;
  void VisitRefs(RefVisitor& v) override {
    v(Status);
    v(StatusScore);
  }
  const MethodTable* Methods() const override;
};

/// The all-maps board's button on the finish panel.
class TotalLeaderboard : public Behaviour<TotalLeaderboard> {
 public:
  void OnShowLeaderBoard();
  void Awake() override;
  const MethodTable* Methods() const override;
};

/// Buttons that open the achievements screen (menu and finish panel).
class ShowAchivement : public Behaviour<ShowAchivement> {
 public:
  void ShowAchiv();
  const MethodTable* Methods() const override;
};

}  // namespace tw
