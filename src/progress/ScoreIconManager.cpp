/*
 * Lights each star whose zero-based index is below ScoreIcon: 2 shows Star1 and Star2.
 */
#include "progress/ScoreIconManager.h"

namespace tw {

void ScoreIconManager::UpdataScore() {
  if (ScoreIcon < 0 || ScoreIcon > 3) return;
  GameObject* icons[] = {Star1.get(), Star2.get(), Star3.get()};
  for (int i = 0; i < 3; ++i)
    if (icons[i]) icons[i]->SetActive(i < ScoreIcon);
}

}  // namespace tw
