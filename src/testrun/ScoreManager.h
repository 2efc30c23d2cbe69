#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// The stage's scoring on "MapSceneManager". Until scoring exists it counts the requests
/// to show the earned stars, which the finish screen will answer.
class ScoreManager : public Behaviour<ScoreManager> {
 public:
  int starDisplays = 0;  ///< FinishStarDisp calls so far

  void FinishStarDisp() { ++starDisplays; }
};

}  // namespace tw
