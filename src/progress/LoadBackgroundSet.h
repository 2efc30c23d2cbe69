#pragma once
#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class UiImage;

/// The loading screen's picture and notice: the picture of the stage being loaded (an
/// authored picture per stage letter when there is one, else the stage's own card picture)
/// and the apology notice while the stored "sorry" is 1.
class LoadBackgroundSet : public Behaviour<LoadBackgroundSet> {
 public:
  // ----- template -----
  std::array<int, 8> img{};   ///< texture ids for stage letters A … H; 0 = the stage's own picture
  Ref<UiImage> BaseImage;     ///< the picture
  bool isMainMenu = false;    ///< the menu's cover
  Ref<GameObject> Apologize;  ///< the notice
  // ----- run-time state -----
  int NumberMap = 1;          ///< 1 … 8 from the stage letter
  std::string NameMap;        ///< the stage letter
  int Sorry = 0;              ///< copy of the stored "sorry"
  std::string LevelNameLast;  ///< the stage code shown
  /// The scene the last destroyed cover lived in ("Menu" or "Scene_Gameplay"); empty at start-up.
  static std::string PreviousLevel;

  /// Shows the picture and notice for stage `code` (the loader calls it as it shows the cover).
  void Show(const std::string& code);
  void OnDestroy() override;

  void VisitRefs(RefVisitor& v) override {
    v(BaseImage);
    v(Apologize);
  }
};

}  // namespace tw
