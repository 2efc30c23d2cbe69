/*
 * Forces the listed cards open or closed once at Start, from the saved lesson value. Empty entries
 * and cards without an InteractableButton are skipped.
 */
#include "screens/LockTutorial.h"

#include "progress/InteractableButton.h"
#include "progress/SaveKeys.h"
#include "progress/SavedProgress.h"

namespace tw {

void LockTutorial::Start() {
  int done = SavedProgress::Of(engine()).GetInt(SaveKeys::kTutorial);
  if (done != 0 && done != 1) return;
  for (auto& card : Maps)
    if (card)
      if (auto* lock = card->GetComponent<InteractableButton>()) done ? lock->ForceOpen() : lock->ForceLocked("Lesson first");
}

}  // namespace tw
