#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;
class UiButton;
class UiText;

/// The finish panel's buttons: next stage, retry, menu, back to editing the bridge, share.
class NewScriptBackNext : public Behaviour<NewScriptBackNext> {
 public:
  // ----- template -----
  Ref<UiText> txt;           ///< the next-stage button's label
  Ref<UiButton> txtbutton;   ///< the next-stage button
  Ref<GameObject> RateObj;    ///< the rating dialog

  // ----- run-time state -----
  bool GotoMenu = false;      ///< the pending navigation goes to the menu
  Ref<BridgeSetup> backFrom;  ///< the stage CallBackButton left, for OffFinished
  int CountingFinish = 0;     ///< copy of the stored "countReview"

  void NextSceneAds();
  void NextSceneAdsMenu();
  /// Retry: the stage again from its file.
  void LoadLevel();
  void LoadLevel2();
  void FailedLoadScene();
  void Share();
  /// One more finished stage toward the rating offer ("countReview").
  void CountFinish();
  void OpenReview();
  void OpenRate();
  void Awake() override;
  void OffFinished();
  /// Back to building with the bridge kept, to improve it.
  void CallBackButton();
  void OnEnable() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;
};

}  // namespace tw
