/*
 * Registers a hint session in HintDont when it has a stage code, for the static functions to
 * consult.
 */
#include "screens/HintDoNotDestroy.h"

#include "screens/HintPrefabs.h"

namespace tw {

void HintDoNotDestroy::Awake() {
  if (gameStart) return;
  gameStart = true;
  // A code already set on the component takes precedence.
  if (hintScene.empty()) hintScene = HintPrefabs::authorStage;
  if (!hintScene.empty()) HintDont.Reset(this);
}

void HintDoNotDestroy::SetLoading(bool on) {
  if (HintDont) HintDont->loading = on;
}

bool HintDoNotDestroy::Authors(const std::string& code) {
  return HintDont && !code.empty() && HintDont->hintScene == code;
}

}  // namespace tw
