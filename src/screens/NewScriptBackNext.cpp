/*
 * Carries out the finish panel's buttons. Moves to another stage or to the menu go through
 * StageNavigation, while sharing and returning to the bridge go through the display canvas's hub
 * found above the panel. The next-stage label and button show a pending load, and FailedLoadScene
 * puts them back, both on its own and each time the panel opens. The count toward the rating offer
 * lives in SavedProgress, with CountingFinish as a copy.
 */
#include "screens/NewScriptBackNext.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "progress/SavedProgress.h"
#include "screens/Alternatif_CanvasDisp.h"
#include "screens/Lerper2.h"
#include "screens/StageNavigation.h"
#include "testrun/NewPower.h"

namespace tw {
namespace {

/// The display canvas's hub, which the panel's return and share actions share.
Alternatif_CanvasDisp* Hub(GameObject* panel) { return panel->GetComponentInParent<Alternatif_CanvasDisp>(); }

}  // namespace

void NewScriptBackNext::VisitRefs(RefVisitor& v) {
  v(txt);
  v(txtbutton);
  v(backFrom);
  v(RateObj);
}

const MethodTable* NewScriptBackNext::Methods() const {
  static const MethodTable table = MakeMethods<NewScriptBackNext>({
      {"NextSceneAds", &NewScriptBackNext::NextSceneAds},
      {"NextSceneAdsMenu", &NewScriptBackNext::NextSceneAdsMenu},
      {"LoadLevel", &NewScriptBackNext::LoadLevel},
      {"LoadLevel2", &NewScriptBackNext::LoadLevel2},
      {"FailedLoadScene", &NewScriptBackNext::FailedLoadScene},
      {"Share", &NewScriptBackNext::Share},
      {"OffFinished", &NewScriptBackNext::OffFinished},
      {"CallBackButton", &NewScriptBackNext::CallBackButton},
      {"CountFinish", &NewScriptBackNext::CountFinish},
      {"OpenReview", &NewScriptBackNext::OpenReview},
      {"OpenRate", &NewScriptBackNext::OpenRate},
  });
  return &table;
}

void NewScriptBackNext::Awake() { CountingFinish = SavedProgress::Of(engine()).GetInt(SaveKeys::kCountReview); }

// Counts from the stored value and not from the member, so a reset by OpenReview takes effect:
// after it stores 0, the next finish stores 1, whatever CountingFinish still held.
void NewScriptBackNext::CountFinish() {
  CountingFinish = SavedProgress::Of(engine()).GetInt(SaveKeys::kCountReview) + 1;
  SavedProgress::Of(engine()).SetInt(SaveKeys::kCountReview, CountingFinish);
}

void NewScriptBackNext::OpenReview() { SavedProgress::Of(engine()).SetInt(SaveKeys::kCountReview, 0); }

void NewScriptBackNext::OpenRate() {
  if (RateObj) RateObj->SetActive(true);
}

void NewScriptBackNext::OnEnable() {
  // Each opening of the panel offers the next stage afresh: a menu choice made before
  // does not carry over to a later finish.
  GotoMenu = false;
  FailedLoadScene();
}

// Serves both the next-stage and the menu choice; GotoMenu decides and is used up here, so the
// following press means the next stage again.
void NewScriptBackNext::NextSceneAds() {
  if (GotoMenu) {
    GotoMenu = false;
    if (txt) txt->set_text("Preparing Menu");
    StageNavigation::LoadMenu(engine());
    return;
  }
  if (txt) txt->set_text("Preparing Next Stage");
  // Disabled before the load starts, so a second press cannot ask for another stage;
  // FailedLoadScene enables it again.
  if (txtbutton) txtbutton->interactable = false;
  StageNavigation::LoadNextStage(engine());
}

void NewScriptBackNext::NextSceneAdsMenu() {
  GotoMenu = true;
  NextSceneAds();
}

void NewScriptBackNext::LoadLevel() { StageNavigation::ReloadStage(engine()); }

void NewScriptBackNext::LoadLevel2() { StageNavigation::LoadMenu(engine()); }

void NewScriptBackNext::FailedLoadScene() {
  if (txt) txt->set_text("Next Stage");
  if (txtbutton) txtbutton->interactable = true;
}

void NewScriptBackNext::Share() {
  if (Alternatif_CanvasDisp* hub = Hub(gameObject())) hub->finish_Share();
}

// Runs one second after CallBackButton. With no stage recorded, or another one current by then, it
// changes nothing.
void NewScriptBackNext::OffFinished() {
  // Only the stage that was left: after a swap its controllers are gone, and the new
  // stage's must keep their own state.
  if (!backFrom || backFrom.get() != BridgeSetup::Instance) return;
  for (NewPower* vehicle : gameObject()->world().FindObjectsOfType<NewPower>(true)) vehicle->Finished = false;
}

// Returns to building in two steps: the camera's finish display is cleared and the hub resumes at
// once, while the vehicles' Finished flags are cleared a second later by OffFinished. The stage is
// recorded before the wait, so that the delayed step can tell whether it is still the current one.
void NewScriptBackNext::CallBackButton() {
  if (Camera* cam = Camera::main(engine()))
    if (auto* lerp = cam->gameObject()->GetComponent<Lerper2>()) lerp->FinishDisp = false;
  backFrom.Reset(BridgeSetup::Instance);
  if (Alternatif_CanvasDisp* hub = Hub(gameObject())) hub->failed_Resume();
  Invoke("OffFinished", 1);
}

}  // namespace tw
