// The finish panel's navigation state on a real stage: a menu choice does not carry over to
// the next opening, and the delayed clearing of the vehicles' finish never reaches the
// vehicles of a stage swapped in meanwhile.
#include <gtest/gtest.h>

#include "progress/LevelLoad.h"
#include "screens/NewScriptBackNext.h"
#include "shared/ChildAt.h"
#include "shared/Tags.h"
#include "support/StageFixture.h"
#include "testrun/NewPower.h"

namespace tw {
namespace {

class FinishPanel : public test::StageFixture {
 protected:
  GameObject* panel() { return ChildAt(world().Find(Names::kDCanvasDisp), 3); }
  NewScriptBackNext& nav() { return *panel()->GetComponent<NewScriptBackNext>(); }
  void SetFinished(bool on) {
    for (NewPower* v : world().FindObjectsOfType<NewPower>(true)) v->Finished = on;
  }
  bool AnyFinished() {
    for (NewPower* v : world().FindObjectsOfType<NewPower>(true))
      if (v->Finished) return true;
    return false;
  }
};

TEST_F(FinishPanel, AMenuChoiceIsForgottenWhenThePanelOpensAgain) {
  panel()->SetActive(true);
  nav().GotoMenu = true;
  panel()->SetActive(false);
  panel()->SetActive(true);
  EXPECT_FALSE(nav().GotoMenu);
}

TEST_F(FinishPanel, BackToBuildingClearsTheFinishOfThatStageOnly) {
  panel()->SetActive(true);
  SetFinished(true);
  nav().CallBackButton();
  Frames(70);  // the clearing comes a second later
  EXPECT_FALSE(AnyFinished());

  panel()->SetActive(true);
  SetFinished(true);
  nav().CallBackButton();
  world().FindObjectOfType<LevelLoad>()->LoadStageIndex(1);  // another stage meanwhile
  Frames(2);
  SetFinished(true);  // the new stage's own state
  Frames(70);
  EXPECT_TRUE(AnyFinished()) << "the late call left the new stage alone";
}

}  // namespace
}  // namespace tw
