/*
 * Suspends camera gestures and beam drawing while its button is held. The press stops ScriptZoom
 * and sets the stage's ButtonHold; the release reverses both, and a missing target is skipped.
 */
#include "editing/ButtonTouch.h"

#include "camera/PerspectivePan.h"
#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"

namespace tw {

void ButtonTouch::Start() {
  if (!ScriptZoom) ScriptZoom.Reset(gameObject()->world().FindObjectOfType<PerspectivePan>());
}

void ButtonTouch::OnUiPointerDown() {
  buttonPressed = true;
  if (ScriptZoom) ScriptZoom->ZoomStop();
  if (BridgeSetup::Instance) BridgeSetup::Instance->ButtonHold = true;
}

void ButtonTouch::OnUiPointerUp() {
  buttonPressed = false;
  if (ScriptZoom) ScriptZoom->ZoomStart();
  if (BridgeSetup::Instance) BridgeSetup::Instance->ButtonHold = false;
}

}  // namespace tw
