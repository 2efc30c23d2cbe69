/*
 * Switches the gameplay screens between building, pause and menu. The button handlers, bound by
 * name through the method table, look up the camera components, fade animation and pause system at
 * each press and skip whichever is absent. Update compares the current stage with the remembered
 * one and runs the reset when they differ. Resuming after a fall and resetting for a new stage
 * share most steps, but the first leaves Lerper2 enabled to fly the camera back, while the second
 * hands the camera straight to PerspectivePan.
 */
#include "screens/Alternatif_CanvasDisp.h"

#include "camera/PerspectivePan.h"
#include "construction/BridgeBuilderGUI.h"
#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "screens/AnimControl.h"
#include "screens/ButtonClick.h"
#include "screens/Lerper2.h"
#include "screens/PauseSystem.h"
#include "screens/StageNavigation.h"
#include "services/AudioManager.h"
#include "services/Share/ShareButton.h"
#include "shared/ChildAt.h"
#include "shared/Tags.h"

namespace tw {
namespace {

// Null both without a main camera and without the component on it, so callers need a single test.
template <class T>
T* OnCamera(Engine& engine) {
  Camera* cam = Camera::main(engine);
  return cam ? cam->gameObject()->GetComponent<T>() : nullptr;
}

AnimControl* Anim(World& world) {
  GameObject* o = world.Find("AnimPlay");
  return o ? o->GetComponent<AnimControl>() : nullptr;
}

}  // namespace

const MethodTable* Alternatif_CanvasDisp::Methods() const {
  static const MethodTable table = MakeMethods<Alternatif_CanvasDisp>({
      {"failed_Resume", &Alternatif_CanvasDisp::failed_Resume},
      {"failed_Restart", &Alternatif_CanvasDisp::failed_Restart},
      {"failed_Menu", &Alternatif_CanvasDisp::failed_Menu},
      {"pause_Resume", &Alternatif_CanvasDisp::pause_Resume},
      {"pause_Restart", &Alternatif_CanvasDisp::pause_Restart},
      {"pause_Menu", &Alternatif_CanvasDisp::pause_Menu},
      {"finish_Share", &Alternatif_CanvasDisp::finish_Share},
  });
  return &table;
}

GameObject* Alternatif_CanvasDisp::Panel(int index) const { return ChildAt(gameObject(), index); }

void Alternatif_CanvasDisp::failed_Resume() {
  World& world = gameObject()->world();
  PlayButtonClick(world);
  // Panel 2, the pause panel, is left alone here; ResetForNewStage closes all three.
  for (int panel : {1, 3})
    if (GameObject* p = Panel(panel)) p->SetActive(false);
  if (AnimControl* anim = Anim(world)) anim->Play();
  if (auto* lerp = OnCamera<Lerper2>(engine())) {
    lerp->OnTes();
    lerp->Finishclick();
    lerp->set_enabled(true);
    lerp->Draw();
  }
  if (auto* pan = OnCamera<PerspectivePan>(engine())) pan->set_enabled(false);
  if (auto* share = world.FindObjectOfType<ShareButton>()) share->ReleasePreview();
  if (auto* gui = OnCamera<BridgeBuilderGUI>(engine())) gui->Draw();
}

void Alternatif_CanvasDisp::failed_Menu() {
  PlayButtonClick(gameObject()->world());
  StageNavigation::LoadMenu(engine());
}

// The restart and menu handlers call this before they navigate, so the pause is lifted before the
// load is requested.
void Alternatif_CanvasDisp::ClosePause() {
  if (auto* pause = gameObject()->world().FindObjectOfType<PauseSystem>()) pause->SetPaused(false);
  if (auto* pan = OnCamera<PerspectivePan>(engine())) pan->ZoomStart();
}

void Alternatif_CanvasDisp::pause_Resume() {
  PlayButtonClick(gameObject()->world());
  ClosePause();
  // OnOff2 is on during the test run, so resuming there leaves drawing off; only a pause taken
  // while building gets it back.
  if (BridgeSetup::Instance && !BridgeSetup::Instance->OnOff2) BridgeSetup::Instance->AllowDraw();
  if (GameObject* audio = gameObject()->world().Find(Names::kAudio))
    if (auto* sound = audio->GetComponent<AudioManager>()) sound->UpdateVolume();
}

void Alternatif_CanvasDisp::pause_Restart() {
  PlayButtonClick(gameObject()->world());
  ClosePause();
  StageNavigation::ReloadStage(engine());
}

void Alternatif_CanvasDisp::pause_Menu() {
  ClosePause();
  StageNavigation::LoadMenu(engine());
}

void Alternatif_CanvasDisp::finish_Share() {
  if (auto* share = gameObject()->world().FindObjectOfType<ShareButton>()) share->ClickShare();
}

void Alternatif_CanvasDisp::Update() {
  // Also true when the instance turns null after a stage was remembered, so the screens are reset
  // then too.
  if (stage.get() != BridgeSetup::Instance) ResetForNewStage();
}

void Alternatif_CanvasDisp::ResetForNewStage() {
  // Remembered first, so the next Update finds both equal and the reset runs once per change.
  stage.Reset(BridgeSetup::Instance);
  World& world = gameObject()->world();
  for (int panel : {1, 2, 3})
    if (GameObject* p = Panel(panel)) p->SetActive(false);
  if (auto* pause = world.FindObjectOfType<PauseSystem>(); pause && pause->isPaused) pause->SetPaused(false);
  if (AnimControl* anim = Anim(world)) {
    // Play sets normalizedTime to 0, so the 2 has to be written after it; AnimControl's next
    // Update then clamps the panel's alpha to 1 at once.
    anim->Play();
    anim->normalizedTime = 2;  // a new stage opens in building, without the fade
  }
  if (auto* lerp = OnCamera<Lerper2>(engine())) {
    lerp->OnTes();
    lerp->Finishclick();
    // Cleared after the two calls above, so no draw flag or speed is carried into the new stage.
    lerp->DrawBack = lerp->DrawStart = false;
    lerp->velocity = {};
    lerp->set_enabled(false);
  }
  if (auto* pan = OnCamera<PerspectivePan>(engine())) pan->set_enabled(true);
  if (auto* share = world.FindObjectOfType<ShareButton>()) share->ReleasePreview();
}

}  // namespace tw
