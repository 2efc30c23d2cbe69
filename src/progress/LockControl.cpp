/*
 * Totals the stored stars once at start, shows them against the minimum, and switches itself off
 * when the total reaches it.
 */
#include "progress/LockControl.h"

#include <string>

#include "platform/ui/UiText.h"
#include "progress/StoredStars.h"

namespace tw {

void LockControl::Start() {
  TotalStar = TotalStoredStars(engine());
  if (InputText) InputText->set_text(std::to_string(TotalStar));
  if (MinimumText) MinimumText->set_text(std::string("/").append(std::to_string(minimumStar)));
  gameObject()->SetActive(TotalStar < minimumStar);
}

}  // namespace tw
