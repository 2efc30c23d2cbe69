/*
 * Switches the slider's canvas and _cameraMove_script on for the test run and off for building,
 * and suspends one-finger panning while the slider is held. Start finds the camera as the first
 * child of "CameraManager" and hands it and its PerspectivePan to the script. Update compares the
 * current state with once_update and held_, so that centring, press and release are each handled
 * once per change.
 */
#include "camera/SurroundCamera_Hub.h"

#include "camera/CameraOrbit.h"
#include "camera/PerspectivePan.h"
#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/ui/UiSlider.h"
#include "screens/Lerper2.h"

namespace tw {

void SurroundCamera_Hub::VisitRefs(RefVisitor& v) {
  v(Canvas_Camera);
  v(_cameraMove_script);
  v(slider);
  v(_mainCamera);
  v(_lerperScript);
  v(_PersScript);
}

void SurroundCamera_Hub::Start() {
  GameObject* rig = gameObject()->world().Find("CameraManager");
  Transform* cam = rig ? rig->transform().GetChild(0) : nullptr;
  if (!cam) return;
  _mainCamera.Reset(cam->gameObject());
  _lerperScript.Reset(cam->gameObject()->GetComponent<Lerper2>());
  _PersScript.Reset(cam->gameObject()->GetComponent<PerspectivePan>());
  if (_cameraMove_script) {
    _cameraMove_script->camera.Reset(cam->gameObject());
    _cameraMove_script->pan.Reset(_PersScript.get());
  }
}

void SurroundCamera_Hub::Disable_PersPanCamera() {
  if (!_PersScript) return;
  _PersScript->onMovingCamera = true;
  _PersScript->StopPan = true;
}

void SurroundCamera_Hub::Enable_PersPanCamera() {
  // StopPan is left alone here: PerspectivePan::Update clears it outside building once this flag
  // is down.
  if (_PersScript) _PersScript->onMovingCamera = false;
}

void SurroundCamera_Hub::Update() {
  onPlay = BridgeSetup::Instance && BridgeSetup::Instance->OnOff2;
  if (onPlay) {
    // The camera counts as arrived when its Lerper2 is disabled, or at once if it has none.
    bool arrived = !_lerperScript || !_lerperScript->enabled();
    if (arrived && !once_update) {
      if (Canvas_Camera) Canvas_Camera->SetActive(true);
      if (_cameraMove_script) {
        _cameraMove_script->set_enabled(true);
        _cameraMove_script->Record();  // this stage's view and limits are the middle ones
        _cameraMove_script->Centre();
      }
      Allow_MoveCamera = once_update = true;
    }
  } else {
    // once_update is still true only in the first frame after a run that got as far as showing the
    // slider.
    if (once_update && _cameraMove_script) _cameraMove_script->Centre();  // building sees the usual view
    if (Canvas_Camera) Canvas_Camera->SetActive(false);
    if (_cameraMove_script) _cameraMove_script->set_enabled(false);
    Allow_MoveCamera = once_update = false;
  }
  // The slider's press and release.
  bool held = slider && slider->isPressed();
  if (held && !held_) Disable_PersPanCamera();
  if (!held && held_) Enable_PersPanCamera();
  held_ = held;
}

}  // namespace tw
