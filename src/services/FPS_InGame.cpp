/*
 * Chooses how many frames pass between draws while a stage is open. Awake starts at 4, Start looks
 * up the objects to watch, and LateUpdate picks an interval from the test-run state, the ignition
 * and touch input and passes it to Graphics. An input event draws the current frame whatever the
 * interval.
 */
#include "services/FPS_InGame.h"

#include <string>

#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/render/Graphics.h"
#include "platform/ui/UiText.h"
#include "services/FrameRateManager.h"
#include "shared/ChildAt.h"
#include "testrun/CarControl_Connect.h"
#include "screens/Lerper2.h"
#include "testrun/TestRunNames.h"

namespace tw {

void FPS_InGame::Awake() {
  engine().clock().set_vSyncCount(0);
  renderInterval = 4;
  Graphics::Of(engine()).set_renderInterval(renderInterval);
}

void FPS_InGame::Start() {
  FindReferences();
  if (_frameRateManager) DefaultFrame = _frameRateManager->TargetFrameRate;
}

void FPS_InGame::FindReferences() {
  World& world = engine().world();
  if (!_frameRateManager) _frameRateManager.Reset(world.FindObjectOfType<FrameRateManager>());
  if (!_lerperScript) _lerperScript.Reset(world.FindObjectOfType<Lerper2>(true));
  if (!StartVehicle)
    if (GameObject* canvas = world.Find(TestRunNames::kCanvasButton2)) StartVehicle.Reset(ChildAt(ChildAt(canvas, 0), 0));
}

void FPS_InGame::LateUpdate() {
  Graphics& graphics = Graphics::Of(engine());
  const Input& input = engine().input();
  _animatedTransisi = _lerperScript && _lerperScript->enabled();
  OnPlay = BridgeSetup::Instance && BridgeSetup::Instance->OnOff2;
  // The car is looked up again on each frame of the test run until one is found.
  if (OnPlay && !carControl) carControl.Reset(engine().world().FindObjectOfType<CarControl_Connect>());

  // Neither branch runs while the test run has no car yet, or while the camera move is enabled
  // outside it; the last interval then stays.
  if (OnPlay && carControl) {
    // The interval chosen last frame applies now: a started engine is drawn smoothly from
    // the frame after the one it started in.
    graphics.set_renderInterval(renderInterval);
    renderInterval = carControl->IgnitionEngine ? 1 : 2;
  } else if (!OnPlay && !_animatedTransisi) {
    bool touched = input.touchCount() > 0 || input.GetMouseButton(0);
    renderInterval = (_MoveSlowlyTransisi || touched) ? 2 : 4;
    graphics.set_renderInterval(renderInterval);
  }
  if (input.anyEventThisFrame()) graphics.RenderFrame(engine().clock().frameCount());
  if (_indicator) _indicator->set_text("Frame :" + std::to_string(renderInterval));
}

void FPS_InGame::VisitRefs(RefVisitor& v) {
  v(_indicator);
  v(_lerperScript);
  v(_frameRateManager);
  v(StartVehicle);
  v(carControl);
}

}  // namespace tw
