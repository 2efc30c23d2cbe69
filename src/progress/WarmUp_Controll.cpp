#include "progress/WarmUp_Controll.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/log/Log.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "progress/SavedProgress.h"

namespace tw {
namespace {

/// What the warm-up leaves behind in an engine: the controller now running, and whether one
/// has started at all (a menu reopened during the warm-up must not start another).
struct WarmUpRun : EngineSystem {
  WarmUp_Controll* warming = nullptr;
  bool started = false;
  static WarmUpRun& Of(Engine& engine) {
    auto* run = engine.GetSystem<WarmUpRun>();
    return run ? *run : *engine.AddSystem<WarmUpRun>();
  }
};

}  // namespace

WarmUp_Controll* WarmUp_Controll::Warming(Engine& engine) {
  auto* run = engine.GetSystem<WarmUpRun>();
  return run ? run->warming : nullptr;
}

const MethodTable* WarmUp_Controll::Methods() const {
  static const MethodTable table = MakeMethods<WarmUp_Controll>({{"BackToMenu", &WarmUp_Controll::BackToMenu}});
  return &table;
}

void WarmUp_Controll::VisitRefs(RefVisitor& v) {
  v(Parent);
  v(TargetTexture);
  v(BackgroundTexture);
  v(_slider);
}

void WarmUp_Controll::Awake() {
  if (TargetTexture && BackgroundTexture) BackgroundTexture->spriteTextureId = TargetTexture->spriteTextureId;
  WarmUpRun& run = WarmUpRun::Of(engine());
  if (SavedProgress::Of(engine()).GetInt(SaveKeys::kWarmUp) != 0 || run.started) {
    RemoveCover();
    return;
  }
  run.started = true;
  if (!engine().scenes().Has(MapLoad)) {
    Fail("The first-start warm-up cannot load the scene '" + MapLoad + "'; the menu opens without it.");
    return;
  }
  run.warming = this;
  gameObject()->world().MarkPersistent(gameObject());
  Mute(true);  // the warmed scene is not heard
  time = 0;
  isLerping = true;
  Fill(0);
  load_ = engine().scenes().LoadSceneAsync(MapLoad);
  phase_ = Phase::LoadingScene;
}

void WarmUp_Controll::Update() {
  // Real time: a game paused at time scale 0 behind the cover must not hold the first start.
  Fill(engine().clock().unscaledDeltaTime());
  Follow();
}

void WarmUp_Controll::Fill(float dt) {
  if (!isLerping) return;
  time += dt;
  float t = duration > 0 ? std::min(1.0f, time / duration) : 1.0f;
  lerpingValue = A + (B - A) * t;
  if (_slider) _slider->set_value(lerpingValue);
  if (t >= 1) isLerping = false;
}

void WarmUp_Controll::Follow() {
  double now = engine().clock().realtimeSinceStartup();
  switch (phase_) {
    case Phase::LoadingScene:
      if (load_->isDone()) {
        phase_ = Phase::InScene;
        inSceneSince_ = now;
      }
      break;
    case Phase::InScene:
      // The warmed scene went elsewhere by itself (its stage could not load and it said so).
      if (engine().scenes().activeScene() != MapLoad) End();
      else if (!claimed_ && now - inSceneSince_ > kClaimSeconds)
        Fail("The first-start warm-up found nothing to finish it in '" + MapLoad + "'; the menu opens.");
      break;
    case Phase::LoadingMenu:
      if (!load_ || load_->isDone()) End();
      break;
    case Phase::Idle:
    case Phase::Done:
      break;
  }
}

void WarmUp_Controll::BackToMenu() {
  if (phase_ == Phase::LoadingMenu || phase_ == Phase::Done) return;
  MapLoad = "Menu";
  load_ = engine().scenes().LoadSceneAsync(MapLoad);
  SavedProgress progress = SavedProgress::Of(engine());
  progress.SetInt(SaveKeys::kWarmUp, 1);
  progress.Flush();
  RemoveCover();  // the warmed scene's own blocker shows until the menu is in
  phase_ = Phase::LoadingMenu;
}

void WarmUp_Controll::Fail(const std::string& why) {
  Log::Error(why);
  if (engine().scenes().activeScene() != "Menu") engine().scenes().LoadScene("Menu");
  End();
}

void WarmUp_Controll::End() {
  phase_ = Phase::Done;
  isLerping = false;
  Mute(false);
  RemoveCover();
  if (auto* run = engine().GetSystem<WarmUpRun>(); run && run->warming == this) run->warming = nullptr;
  gameObject()->world().Destroy(gameObject());
}

void WarmUp_Controll::RemoveCover() {
  if (!Parent) return;
  Parent->SetActive(false);  // gone from this very frame's picture
  gameObject()->world().Destroy(Parent.get());
  Parent.Reset(nullptr);
}

void WarmUp_Controll::Mute(bool mute) {
  auto* audio = engine().GetSystem<AudioSystem>();
  if (!audio || mute == muted_) return;
  if (mute) volumeBefore_ = audio->masterVolume();
  audio->set_masterVolume(mute ? 0 : volumeBefore_);
  muted_ = mute;
}

void WarmUp_Controll::OnDestroy() {
  // Also at shutdown, when the systems may be gone already: look them up, never make them.
  if (auto* run = engine().GetSystem<WarmUpRun>(); run && run->warming == this) run->warming = nullptr;
  Mute(false);
}

}  // namespace tw
