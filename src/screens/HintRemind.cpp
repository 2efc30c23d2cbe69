#include "screens/HintRemind.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace tw {

void HintRemind::OnEnable() {
  StopAllCoroutines();
  fading_ = false;
  if (BridgeSetup::Instance && BridgeSetup::Instance->HintRemindInt == 2) {
    ResetHint();
    if (Child1) Child1->gameObject()->SetActive(true);
    if (Child2) Child2->gameObject()->SetActive(true);
    StartCoroutine(Show());
  } else {
    ResetHint();
  }
}

void HintRemind::ResetHint() {
  if (Child1) Child1->gameObject()->SetActive(false);
  if (Child2) Child2->gameObject()->SetActive(false);
  FadeOut = false;
  SetOpacity(1);
}

Routine HintRemind::Show() {
  co_await WaitForSeconds{showSeconds};
  FadeOut = true;
}

void HintRemind::Update() {
  if (FadeOut && !fading_) {
    fading_ = true;
    StartCoroutine(Fade(0, fadeSeconds));
  }
}

// From the image's opacity toward `target`; the last step applied is the one just before the
// time runs out, so the end is close to the target rather than exactly on it.
Routine HintRemind::Fade(float target, float seconds) {
  float start = Child1 ? Child1->color.a : 1;
  for (float t = 0; t < 1; t += engine().clock().deltaTime() / seconds) {
    SetOpacity(start + t * (target - start));
    co_await NextFrame{};
  }
}

void HintRemind::SetOpacity(float alpha) {
  if (Child1) Child1->color.a = alpha;
  if (Child2) Child2->color = {1, 1, 1, alpha};
}

}  // namespace tw
