#include "progress/StarControl.h"

#include "platform/engine/World.h"
#include "progress/ScoreManager.h"
#include "shared/Tags.h"

namespace tw {

void StarControl::Start() {
  if (GameObject* manager = gameObject()->world().Find(Names::kMapSceneManager))
    scoreManager.Reset(manager->GetComponent<ScoreManager>());
}

void StarControl::Show(int stars) {
  shown_ = stars;
  if (StarObj1) StarObj1->SetActive(stars >= 2);
  if (StarObj2) StarObj2->SetActive(stars >= 3);
  // The controller may rate before this display's first frame: find the manager then too.
  if (!scoreManager) Start();
  if (scoreManager) scoreManager->CurrentStar = stars;
}

}  // namespace tw
