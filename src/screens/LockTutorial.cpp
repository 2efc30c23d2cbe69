#include "screens/LockTutorial.h"

#include "progress/InteractableButton.h"
#include "progress/SaveKeys.h"
#include "progress/SavedProgress.h"

namespace tw {

void LockTutorial::Start() {
  if (SavedProgress::Of(engine()).GetInt(SaveKeys::kTutorial) != 0) return;
  for (auto& card : Maps)
    if (card)
      if (auto* lock = card->GetComponent<InteractableButton>()) lock->ForceLocked("Lesson first");
}

}  // namespace tw
