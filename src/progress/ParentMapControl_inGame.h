#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class LevelLoad;
class Number_Map;
class ScoreIconManager;
class UiImage;
class UiText;

/// A stage card on the in-stage map page: like the menu card, tinted by progress, and
/// confirming it swaps the stage in place through the loader.
class ParentMapControl_inGame : public Behaviour<ParentMapControl_inGame> {
 public:
  // ----- template -----
  std::string InputMapCode;  ///< the stage letter
  Ref<UiText> TitleText, ButtonText;
  Ref<UiImage> PreviewObject;
  Ref<UiImage> ColorMap;  ///< tinted light green once the stage has stars
  Ref<ScoreIconManager> StarManage;
  Ref<Number_Map> number_Map;

  // ----- run-time state -----
  std::string ThisMap;
  int _targetLevelIndex = 0;
  int PreviewSprite = 0;
  int CurrentStar = 0;
  Ref<LevelLoad> _levelManager;

  void Awake() override;
  void OnEnable() override;
  void ConfirmLoad();
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;
  /// The code could not be read: the card stays locked and keeps its previous index.
  bool badCode() const { return badCode_; }

 private:
  void RefreshAndTint();
  void ComputeIndex();
  bool badCode_ = false;
};

}  // namespace tw
