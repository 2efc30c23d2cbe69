/*
 * Decides when the player is asked to rate and reacts to the rate buttons. The three components
 * share no pointers to each other; they meet in the saved progress, where the rated mark and the
 * review count decide what is shown.
 */
#include "services/Rating/RatingPrompt.h"

#include "platform/engine/Engine.h"
#include "progress/SavedProgress.h"
#include "services/Rating/StorePage.h"

namespace tw {

const MethodTable* InAppReview::Methods() const {
  static const MethodTable table = MakeMethods<InAppReview>({{"OpenReview", &InAppReview::OpenReview}});
  return &table;
}

void InAppReview::Start() {
  SavedProgress progress = SavedProgress::Of(engine());
  RateCount = progress.GetInt(SaveKeys::kCountReview);
  Rated = progress.GetInt(SaveKeys::kRated) == 1;
  // A count of 2 does nothing, 3 schedules the offer. Invoke finds the method by its name in the
  // table above.
  if (RateCount > 2 && !Rated && !StorePageAddress(engine()).empty()) Invoke("OpenReview", 3.9f);
}

void InAppReview::OpenReview() {
  if (RateDisp) RateDisp->SetActive(true);
  // Starts the count over, so the next offer needs three more.
  SavedProgress::Of(engine()).SetInt(SaveKeys::kCountReview, 0);
}

const MethodTable* RateOn::Methods() const {
  static const MethodTable table = MakeMethods<RateOn>({{"Check", &RateOn::Check}});
  return &table;
}

void RateOn::Check() {
  bool rated = SavedProgress::Of(engine()).GetInt(SaveKeys::kRated) == 1;
  // Only hides and never shows again.
  if (RateObj && (rated || StorePageAddress(engine()).empty())) RateObj->SetActive(false);
}

const MethodTable* RateMenu::Methods() const {
  static const MethodTable table = MakeMethods<RateMenu>({{"ShowDisp", &RateMenu::ShowDisp}});
  return &table;
}

void RateMenu::ShowDisp() {
  if (TargetDisp) TargetDisp->SetActive(true);
  if (IsMenu && MenuObject) MenuObject->SetActive(false);
}

}  // namespace tw
