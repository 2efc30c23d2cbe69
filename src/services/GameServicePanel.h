#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace tw {

class GameObject;
class UiText;
class World;

/// The game service's own screens, on their canvas "GameServicePanel": the achievements
/// with a progress bar each, and a leaderboard with the player's rank among the local
/// profiles. Opens when the service is asked to show one (by the buttons of the menu and
/// the finish panel) and closes with its Close button.
class GameServicePanel : public Behaviour<GameServicePanel> {
 public:
  static constexpr int kRows = 13;  ///< the most rows one screen shows

  // ----- template (made by Build) -----
  Ref<GameObject> Window;  ///< the panel, hidden while closed
  Ref<UiText> Title;
  Ref<UiText> Footer;      ///< the player's rank, or the sign-in state

  /// The canvas, the panel and its rows, closed; with a `buttonParent` also the two
  /// buttons that open it (for the menu), under it: on the screen's own canvas, so every
  /// dialog is drawn over them.
  static GameServicePanel* Build(World& world, Transform* buttonParent);

  bool open() const;
  void ShowAchievements();
  void ShowLeaderboard(const std::string& board);
  void Close();

  void Update() override;
  void VisitRefs(RefVisitor& v) override {
    v(Window);
    v(Title);
    v(Footer);
  }
  const MethodTable* Methods() const override;

 private:
  void SetRow(int index, const std::string& left, const std::string& right, float fill, bool highlight);
  void ClearRows();
  GameObject* Row(int index) const;
};

}  // namespace tw
