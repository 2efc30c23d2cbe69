/*
 * Keeps the hint's objects in step with a press count: Call only adds to Check, and Update derives
 * the on state from it each frame and applies it to the indicator, the picture and the note.
 */
#include "screens/SingleBarHint.h"

#include <cmath>

#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "screens/Alternatif_CanvasDisp.h"
#include "screens/ColorLerp.h"
#include "shared/Tags.h"

namespace tw {

const MethodTable* SingleBarHint::Methods() const {
  static const MethodTable table = MakeMethods<SingleBarHint>({
      {"Call", &SingleBarHint::Call},
      {"ResetHintState", &SingleBarHint::ResetHintState},
      {"Pause_Resume", &SingleBarHint::Pause_Resume},
  });
  return &table;
}

void SingleBarHint::VisitRefs(RefVisitor& v) {
  v(Bar);
  v(NoHint);
  v(HintObject);
  v(D_Canvas);
  v(canvasScript);
}

// Includes inactive objects, since Update switches the picture's object off while the hint is off.
void SingleBarHint::FindPicture() {
  if (auto* pulse = gameObject()->world().FindObjectOfType<ColorLerp>(true)) HintObject.Reset(pulse->gameObject());
}

void SingleBarHint::Start() {
  D_Canvas.Reset(gameObject()->world().Find(Names::kDCanvasDisp));
  FindPicture();
}

void SingleBarHint::Call() { Check += 1; }

void SingleBarHint::Update() {
  // Odd counts are on: 3 leaves a remainder of 1, 4 leaves 0.
  bool on = std::fmod(Check, 2.0f) == 1;
  Active = on;
  if (Bar) Bar->SetActive(on);
  if (!HintObject) FindPicture();
  bool building = !(BridgeSetup::Instance && BridgeSetup::Instance->OnOff2);
  // The note needs the hint on, no test run, and either no picture object or one without children,
  // which has nothing painted under it.
  if (NoHint) NoHint->SetActive(on && building && (!HintObject || HintObject->transform().childCount() == 0));
  if (!HintObject) return;
  HintObject->SetActive(on);
}

// Hides everything at once without waiting for the next Update; the count must return to 0 too, or
// Update would show it all again.
void SingleBarHint::ResetHintState() {
  Check = 0;
  Active = false;
  if (Bar) Bar->SetActive(false);
  if (HintObject) HintObject->SetActive(false);
  if (NoHint) NoHint->SetActive(false);
}

void SingleBarHint::Pause_Resume() {
  if (!D_Canvas) return;
  canvasScript.Reset(D_Canvas->GetComponent<Alternatif_CanvasDisp>());
  if (canvasScript) canvasScript->pause_Resume();
}

}  // namespace tw
