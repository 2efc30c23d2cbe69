/*
 * Checks how the cost of a bridge turns into stars, a score and an over-budget flag, and how a
 * node marked with the hinge tool opens in a run. The tests open stage 1A with its data edited and
 * read the results from the setup object. The cost tests write FinalCost directly, so nothing has
 * to be built; the stars then follow on the next frame, while MouseRelease updates the score and
 * the flag.
 */
#include <gtest/gtest.h>

#include "construction/SnapControl.h"
#include "construction/BridgeBuilderGUI.h"
#include "construction/StageUi.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "progress/StarControl.h"
#include "structure/NullFixed.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

using test::StageFixture;

class Score : public StageFixture {};

TEST_F(Score, AutoScoreDerivesBudgetAndStarLimits) {
  Open("1A", [](StageData& s) {
    s.AutoScore = true;
    s.InputScore = 1000;
  });
  EXPECT_FLOAT_EQ(setup().MaxScore, 1.45f * 1000);
  EXPECT_FLOAT_EQ(setup().Star1, 1.05f * 1000);
  EXPECT_FLOAT_EQ(setup().Star2, 0.9463f * 1000);
  EXPECT_FLOAT_EQ(StageUi::SliderValue(setup()._sliderScore.get()), 0);
}

TEST_F(Score, StarsFollowTheCostWithInclusiveLimits) {
  Open("1A", [](StageData& s) {
    s.MaxScore = 5000;
    s.Star1 = 1050;
    s.Star2 = 946;
  });
  struct Case {
    float cost;
    int stars;
  };
  // Each limit still belongs to the better rating: 946 earns three stars and 947 two, 1050 earns
  // two and 1051 one.
  for (Case c : {Case{0, 3}, Case{946, 3}, Case{947, 2}, Case{1050, 2}, Case{1051, 1}, Case{4000, 1}}) {
    setup().FinalCost = c.cost;
    Frames(1);
    EXPECT_EQ(setup().TotalStar, c.stars) << c.cost;
    EXPECT_EQ(world().FindObjectOfType<StarControl>()->shown(), c.stars) << c.cost;
  }
}

TEST_F(Score, ScoreIsHalfTheMoneyLeftTruncatedTowardZero) {
  Open("1A", [](StageData& s) { s.MaxScore = 1000; });
  // (1000 - 401.7) / 2 is 299.15, shown as 299.
  setup().FinalCost = 401.7f;
  setup().MouseRelease();
  EXPECT_EQ(setup().ScoreDisp, 299);
  setup().FinalCost = 1101;
  setup().MouseRelease();
  EXPECT_TRUE(setup().OverPrice);
  setup().SetLevelStage(BridgeSetup::eLevelStage::PlayStage);
  engine().clock().set_timeScale(1);
  Frames(2);
  EXPECT_EQ(setup().ScoreDisp, -50);  // -50.5 truncates toward zero
}

TEST_F(Score, AHingeMarkedNodeOpensInEveryRun) {
  Open("1A", [](StageData& s) { s.HydraulicMap = true; });  // the hinge tool comes with hydraulics
  Key(2);
  Drag({-7, 0}, {-5, 0});
  Drag({-5, 0}, {-3, 0});
  Key(7);
  // A drag that ends where it began is a click, here on the node the two roads share.
  Drag({-5, 0}, {-5, 0});
  auto nodes = world().FindObjectsOfType<SnapControl>(true);
  SnapControl* marked = nullptr;
  for (auto* n : nodes)
    if (n->RedOn) marked = n;
  ASSERT_NE(marked, nullptr);
  // Looked up afresh each time: the run removes the joint, so a kept pointer would go stale.
  auto weldOf = [&] { return marked->Kanan->GetComponent<FixedJoint>(); };
  ASSERT_NE(weldOf(), nullptr);
  auto* gui = Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>();
  gui->Play();
  Frames(3);
  EXPECT_EQ(weldOf(), nullptr) << "a marked node opens in the test run";
  auto* marker = marked->RedObj->GetComponent<NullFixed>();
  EXPECT_TRUE(marker->off2);
  gui->Draw();
  Frames(2);
  // Both flags must be clear here, or the last check could pass on what the first run left behind.
  EXPECT_FALSE(marker->off2);
  EXPECT_FALSE(marker->off);
  gui->Play();
  Frames(3);
  EXPECT_TRUE(marker->off2) << "the next run opens it again";
}

}  // namespace
}  // namespace tw
