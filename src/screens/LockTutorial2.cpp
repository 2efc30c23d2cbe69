#include "screens/LockTutorial2.h"

#include "platform/ui/UiButton.h"
#include "progress/InteractableButton.h"
#include "progress/SaveKeys.h"
#include "progress/SavedProgress.h"

namespace tw {

void LockTutorial2::Start() {
  int done = SavedProgress::Of(engine()).GetInt(SaveKeys::kTutorial);
  if (done != 0 && done != 1) return;
  for (auto& button : lockButtons) {
    if (!button) continue;
    // The card's own lock keeps its look (and its "Coming soon") in step with the lesson's.
    if (auto* lock = button->gameObject()->GetComponent<InteractableButton>()) done ? lock->ForceOpen() : lock->ForceLocked("Lesson first");
    button->set_enabled(done == 1);
  }
  for (auto& overlay : lockObjects)
    if (overlay) overlay->SetActive(done == 0);
}

}  // namespace tw
