/*
 * Assembles the rating pieces for the menu and the finish panel and connects them. In both, a Rate
 * button carries a RateMenu that opens the hidden dialog and a RateOn that may hide the button
 * itself. The menu also gets the automatic offer and the update check.
 */
#include "services/Rating/RatingScreens.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "services/Rating/InAppUpdate.h"
#include "services/Rating/RateGame.h"
#include "services/Rating/RatingPrompt.h"

namespace tw {

void AddMenuRating(World& world, Transform& buttonParent) {
  Canvas* canvas = UiFactory::CreateCanvas(world, "RateCanvas", {1280, 720}, 43);
  UiButton* rate = UiFactory::CreateButton(buttonParent, "RateButton", "Rate", {260, 96}, {150, 48}, {0, 0});
  RateGame* dialog = RateGame::BuildDialog(canvas->transform());
  auto* show = rate->gameObject()->AddComponent<RateMenu>();
  show->TargetDisp.Reset(dialog->gameObject());
  rate->onClick.AddBinding(show, "ShowDisp");
  rate->gameObject()->AddComponent<RateOn>()->RateObj.Reset(rate->gameObject());
  // Placed on the canvas because the dialog starts inactive and is the object this component has
  // to switch on.
  canvas->gameObject()->AddComponent<InAppReview>()->RateDisp.Reset(dialog->gameObject());
  InAppUpdate::Build(world);
}

GameObject* AddFinishRating(World& world, Transform& finishPanel) {
  UiButton* rate = UiFactory::CreateButton(finishPanel, "RateButton", "Rate", {385, 245}, {150, 48});
  rate->gameObject()->AddComponent<RateOn>()->RateObj.Reset(rate->gameObject());
  Canvas* canvas = UiFactory::CreateCanvas(world, "RateCanvas", {1280, 720}, 43);
  RateGame2* dialog = RateGame2::BuildDialog(canvas->transform());
  // IsMenu keeps its default false, so opening the dialog hides nothing else.
  auto* show = rate->gameObject()->AddComponent<RateMenu>();
  show->TargetDisp.Reset(dialog->gameObject());
  rate->onClick.AddBinding(show, "ShowDisp");
  return dialog->gameObject();
}

}  // namespace tw
