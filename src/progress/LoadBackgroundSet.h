#pragma once
#include <array>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace tw {

class UiImage;

/// A loading cover's picture and notice: the picture of the stage being loaded (an
/// authored picture per stage letter when there is one, else the stage's own card picture)
/// and the apology notice while the stored "sorry" is 1.
///
/// An early cover (`Early`) stands over a scene's first moments: it shows the stage just
/// played (the letter A picture when the game comes from the menu) and hides `ParentsObj`
/// 3.9 s after it is made.
class LoadBackgroundSet : public Behaviour<LoadBackgroundSet> {
 public:
  static constexpr float kEarlySeconds = 3.9f;  ///< real seconds an early cover stays

  // ----- template -----
  std::array<int, 8> img{};    ///< texture ids for stage letters A … H; 0 = the stage's own picture
  Ref<UiImage> BaseImage;      ///< the picture
  bool isMainMenu = false;     ///< the menu's cover
  Ref<GameObject> Apologize;   ///< the notice
  bool Early = false;          ///< an early cover (above)
  Ref<GameObject> ParentsObj;  ///< what an early cover hides after `kEarlySeconds`
  // ----- run-time state -----
  int NumberMap = 1;          ///< 1 … 8 from the stage letter
  std::string NameMap;        ///< the stage letter
  int Sorry = 0;              ///< copy of the stored "sorry"
  std::string LevelNameLast;  ///< the stage code shown
  /// The scene the last destroyed cover lived in ("Menu" or "Scene_Gameplay"); empty at start-up.
  static std::string PreviousLevel;

  /// Whether the notice shows (nullopt: left as it is) for the stored "sorry", the scene
  /// the game comes from and the kind of cover.
  static std::optional<bool> NoticeShown(int sorry, const std::string& previousLevel, bool isMainMenu, bool early);

  /// Shows the picture and notice for stage `code` (the loader calls it as it shows the cover).
  void Show(const std::string& code);
  /// At creation: the stage the loader on "MapSceneManager" holds (an early cover: the one
  /// its score manager holds).
  void Start() override;
  void OnDestroy() override;

  void VisitRefs(RefVisitor& v) override {
    v(BaseImage);
    v(Apologize);
    v(ParentsObj);
  }

 private:
  /// The picture of stage letter `letter` (1 … 8) of stage `code`.
  int PictureOf(int letter, const std::string& code);
  Routine HideParentsLater();
};

}  // namespace tw
