#pragma once
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class ButtonColor;
class ScoreIconManager;
class UiImage;
class UiText;

/// A stage card on a menu map page: the stage code, its picture and best stars. Confirming
/// it opens the stage in the gameplay scene.
class ParentMapControl : public Behaviour<ParentMapControl> {
 public:
  // ----- template -----
  std::string InputMapCode;  ///< the stage letter
  Ref<UiText> TitleText, ButtonText;
  Ref<UiImage> PreviewObject;
  Ref<ScoreIconManager> StarManage;
  Ref<ButtonColor> ParentMapScript;

  // ----- run-time state -----
  std::string ThisMap;  ///< the stage code
  int PreviewSprite = 0;
  int CurrentStar = 0;

  /// Stage index of a code: 0 for codes shorter than 2; an unparsable map part counts as
  /// map 0 (so the index is negative); "1A" → 0, "2A" → 8, "16H" → 127.
  static int DapatkanIndexDariKode(std::string_view kodeMap);

  void Awake() override;
  void OnEnable() override;
  void ConfirmLoad();
  void Refresh();
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;
};

}  // namespace tw
