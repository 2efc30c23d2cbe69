#pragma once
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class SceneLoad;
class UiImage;
class UiSlider;

/// The first start's warm-up, on the root of its cover: while the cover and its bar show,
/// the gameplay scene is loaded once behind it (so its first real opening finds everything
/// made), then `WarmUp_InStage` there sends the game back to the menu and "WarmUp" = 1 is
/// stored. The object survives the scene changes until the warm-up ends.
///
/// The warm-up can never hold the game: a scene that is not there, a warmed scene that never
/// takes over the cover, or one that leaves for the menu by itself ends it with the menu.
/// It runs at most once per process, whatever happens to it.
class WarmUp_Controll : public Behaviour<WarmUp_Controll> {
 public:
  static constexpr float kFillSeconds = 6;   ///< real seconds the bar takes to fill
  static constexpr float kClaimSeconds = 3;  ///< real seconds the warmed scene has to take over

  // ----- template -----
  std::string MapLoad = "Scene_Gameplay";  ///< the scene warmed; "Menu" once the warm-up ends
  Ref<GameObject> Parent;                  ///< the cover, destroyed when done
  Ref<UiImage> TargetTexture;              ///< the picture the cover's background takes
  Ref<UiImage> BackgroundTexture;          ///< the cover's background
  Ref<UiSlider> _slider;                   ///< the bar, 0 … 1

  // ----- run-time state -----
  float lerpingValue = 0;  ///< the bar's value now
  float A = 0, B = 1;      ///< the bar's start and end values
  float time = 0;          ///< real seconds since the fill began
  float duration = kFillSeconds;
  bool isLerping = false;

  /// The controller whose warm-up is running in `engine`, or null.
  static WarmUp_Controll* Warming(Engine& engine);

  /// The warmed scene is done: loads the menu in the background, stores "WarmUp" = 1 and
  /// takes the cover away while the menu loads.
  void BackToMenu();
  /// `WarmUp_InStage` has found this controller in the warmed scene.
  void Claim() { claimed_ = true; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  enum class Phase { Idle, LoadingScene, InScene, LoadingMenu, Done };
  void Fill(float dt);
  void Follow();
  /// Ends the warm-up with `why` as its one error line and opens the menu.
  void Fail(const std::string& why);
  void End();
  void RemoveCover();
  void Mute(bool mute);

  Phase phase_ = Phase::Idle;
  std::shared_ptr<SceneLoad> load_;
  double inSceneSince_ = 0;  ///< real time the warmed scene became active
  bool claimed_ = false;
  bool muted_ = false;
  float volumeBefore_ = 1;
};

}  // namespace tw
