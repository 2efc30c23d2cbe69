/*
 * Fills the finish panel from the stage controller's results whenever the panel is enabled; with
 * no controller, the texts and stars stay as they were.
 */
#include "screens/TextControl.h"

#include <cmath>

#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/ui/UiText.h"
#include "progress/LevelLoad.h"

namespace tw {

void TextControl::VisitRefs(RefVisitor& v) {
  v(NameStageDisp);
  v(ScoreDisp);
  v(CostDisp);
  v(Star2);
  v(Star3);
}

void TextControl::OnEnable() {
  BridgeSetup* setup = BridgeSetup::Instance;
  if (!setup) return;
  if (NameStageDisp) {
    std::string name = "Stage complete!";
    if (auto* loader = gameObject()->world().FindObjectOfType<LevelLoad>()) name = "Stage " + loader->stageCode() + " complete!";
    NameStageDisp->set_text(name);
  }
  if (ScoreDisp) ScoreDisp->set_text("Score : " + std::to_string(static_cast<long>(setup->ScoreDisp)));
  if (CostDisp)
    CostDisp->set_text("Cost " + std::to_string(setup->FinalCostInt) + " of " +
                       std::to_string(static_cast<long>(setup->MaxScore)));
  // Rounding to the nearest whole keeps a float such as 1.9999 from losing a star: it becomes 2,
  // so Star2 shows and Star3 hides.
  int stars = static_cast<int>(std::lround(setup->TotalStar));
  if (Star2) Star2->SetActive(stars >= 2);
  if (Star3) Star3->SetActive(stars >= 3);
}

}  // namespace tw
