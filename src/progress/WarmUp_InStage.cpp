#include "progress/WarmUp_InStage.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/Window.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/SavedProgress.h"
#include "progress/WarmUp_Controll.h"
#include "services/FrameRateManager.h"
#include "services/Language/Localization.h"

namespace tw {

const MethodTable* WarmUp_InStage::Methods() const {
  static const MethodTable table = MakeMethods<WarmUp_InStage>({{"StartWarming", &WarmUp_InStage::StartWarming}});
  return &table;
}

void WarmUp_InStage::VisitRefs(RefVisitor& v) {
  v(UIBlocking);
  v(_obj1);
  v(_obj2);
  v(_obj3txt);
  v(_obj4txt);
  v(_obj4bold);
  v(_obj5);
  v(warm_script);
  v(frameRate);
}

void WarmUp_InStage::Start() {
  // Start, not Awake: the frame-rate manager has classified the machine by now.
  warm_script.Reset(WarmUp_Controll::Warming(engine()));
  if (!warm_script) return;
  warm_script->Claim();
  StartWarming();
}

void WarmUp_InStage::StartWarming() {
  if (!frameRate) frameRate.Reset(gameObject()->world().FindObjectOfType<FrameRateManager>());
  // Memory that could not be read (0 MB) is no reason to quit on the player.
  LowSpec_Device = frameRate && frameRate->Quality == kLowSpecQuality && frameRate->systemMemorySize > 0;
  if (routine_) StopCoroutine(routine_);
  routine_ = StartCoroutine(Warm());
}

Routine WarmUp_InStage::Warm() {
  // Real time, as the warm-up's bar: nothing behind the cover may hold it.
  co_await WaitForSecondsRealtime{kCoverSeconds};
  ShowBlocker();
  if (!LowSpec_Device) {
    if (warm_script) warm_script->BackToMenu();
    co_return;
  }
  co_await QuitCountdown();
}

void WarmUp_InStage::ShowBlocker() {
  if (UIBlocking) {
    if (auto* image = UIBlocking->GetComponent<UiImage>(); image && warm_script && warm_script->BackgroundTexture)
      image->spriteTextureId = warm_script->BackgroundTexture->spriteTextureId;
    UIBlocking->SetActive(true);
  }
  for (GameObject* o : {_obj1.get(), _obj2.get(), _obj5.get()})
    if (o) o->SetActive(true);
  for (UiText* t : {_obj3txt.get(), _obj4txt.get()})
    if (t) t->gameObject()->SetActive(true);
}

Routine WarmUp_InStage::QuitCountdown() {
  if (_obj3txt) _obj3txt->set_text(Tr(engine(), "Loading Data Completed..."));
  co_await WaitForSecondsRealtime{kStepSeconds};
  if (_obj3txt) _obj3txt->fontSize = kCountdownFontSize;
  SetCountdownLine(5);
  for (UiText* t : {_obj4txt.get(), _obj4bold.get()}) {
    if (!t) continue;
    t->set_text(Tr(engine(), "Please REOPEN this game after quit automatically"));
    t->color = kReopenColor;
    t->gameObject()->SetActive(true);
  }
  for (int seconds = 4; seconds >= 1; --seconds) {
    co_await WaitForSecondsRealtime{kStepSeconds};
    SetCountdownLine(seconds);
  }
  co_await WaitForSecondsRealtime{kStepSeconds};
  SavedProgress progress = SavedProgress::Of(engine());
  progress.SetInt(SaveKeys::kWarmUp, 1);  // the next start goes straight to the menu
  progress.Flush();
  quitRequested = true;
  if (auto* window = engine().GetSystem<Window>()) window->RequestQuit();
}

void WarmUp_InStage::SetCountdownLine(int seconds) {
  // 5 s ends in one dot, 1 s in five: the line grows as the moment comes.
  std::string dots(static_cast<size_t>(6 - seconds), '.');
  if (_obj3txt) _obj3txt->set_text(Tr(engine(), "Automatically quit the app in {0} second{1}", {std::to_string(seconds), dots}));
}

}  // namespace tw
