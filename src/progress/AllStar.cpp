/*
 * Raises saved star counts stage by stage in index order and marks the tutorial done, leaving
 * stages that already have enough stars untouched.
 */
#include "progress/AllStar.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "progress/SavedProgress.h"
#include "shared/StageCode.h"

namespace tw {

const MethodTable* AllStar::Methods() const {
  static const MethodTable table = MakeMethods<AllStar>({
      {"GetAllStar", &AllStar::GetAllStar},
      {"UnlockAllMap", &AllStar::UnlockAllMap},
  });
  return &table;
}

void AllStar::GetAllStar() {
  SavedProgress progress = SavedProgress::Of(engine());
  int stars = std::clamp(PenambahanStar, 0, 3);
  for (int i = 0; i < StageCode::kMaps * StageCode::kStagesPerMap; ++i) {
    std::string code = StageCode::FromIndex(i).ToString();
    if (progress.Stars(code) < stars) progress.SetInt(code, stars);
  }
  progress.SetInt(SaveKeys::kTutorial, 1);
}

void AllStar::UnlockAllMap() {
  SavedProgress progress = SavedProgress::Of(engine());
  int toGive = 10;
  for (int i = 0; i < StageCode::kMaps * StageCode::kStagesPerMap && toGive > 0; ++i) {
    std::string code = StageCode::FromIndex(i).ToString();
    int gain = 3 - progress.Stars(code);
    if (gain <= 0) continue;
    progress.SetInt(code, 3);
    // The last stage may overshoot: four stages without stars take this from 10 to 7, 4, 1 and
    // then -2, which ends the loop.
    toGive -= gain;
  }
  // Adds at most ten per call: an overshoot counts as 10, and running out of stages with 4 left
  // adds 6.
  SaveMapInt += 10 - std::max(toGive, 0);
  progress.SetInt(SaveKeys::kTutorial, 1);
}

}  // namespace tw
