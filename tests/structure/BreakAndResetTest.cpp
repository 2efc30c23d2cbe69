// Breaking, the return to building, and what players try with cables and rams — on real
// stages through the pointer, with real physics.
#include <gtest/gtest.h>

#include <cmath>

#include "construction/BridgeBuilderGUI.h"
#include "construction/CheckerPoint.h"
#include "construction/Tint.h"
#include "platform/render/Renderer.h"
#include "structure/HingeController.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

using test::StageFixture;

class BreakAndReset : public StageFixture {
 protected:
  BridgeBuilderGUI& Gui() { return *Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>(); }
  /// Runs `seconds` of the test run (one physics step a frame).
  void RunFor(float seconds) { engine().RunFrames(static_cast<int>(seconds / 0.02f), 0.02); }
  int Broken() {
    int n = 0;
    for (auto* h : world().FindObjectsOfType<HingeController>(true)) n += h->Broken ? 1 : 0;
    return n;
  }
  float LowestEnd() {
    float y = 1e9f;
    for (BridgeBeam* b : setup().GetAllBeams())
      for (auto& end : {b->StartObj, b->EndObj}) y = std::min(y, end->transform().position().y);
    return y;
  }
};

TEST_F(BreakAndReset, EveryPieceABreakHidBackAtReset) {
  Key(1);
  Drag({-7, 0}, {-3, 0});
  Drag({-3, 0}, {1, 0});  // two long decks with nothing under them: they tear off
  Gui().Play();
  RunFor(6);
  ASSERT_GT(Broken(), 0);
  Gui().Draw();
  Frames(90);
  EXPECT_EQ(Broken(), 0);
  for (auto* h : world().FindObjectsOfType<HingeController>(true)) {
    ASSERT_TRUE(h->Pack3D);
    EXPECT_TRUE(h->Pack3D->activeSelf()) << "the end's joint mesh";
    EXPECT_TRUE(h->gameObject()->activeSelf());
    for (auto* r : h->gameObject()->GetComponents<Renderer>()) EXPECT_TRUE(r->enabled()) << "the end point";
  }
  for (auto* c : world().FindObjectsOfType<CheckerPoint>(true)) {
    EXPECT_FALSE(c->Broken);
    ASSERT_NE(c->Hinge(), nullptr) << "the hinge is made again";
    EXPECT_TRUE(std::isinf(c->Hinge()->breakForce())) << "and unbreakable while building";
  }
}

TEST_F(BreakAndReset, ARamHoldsLikeARigidMember) {
  // The 1A truss with its post and one diagonal as rams. With no span to open nothing
  // starts their stroke: each holds its length on its spring.
  Open("1A", [](StageData& s) { s.MaxScore = 6000; });
  Key(1);
  for (float x : {-7.0f, -5.0f, -3.0f, -1.0f}) Drag({x, 0}, {x + 2, 0});
  Key(2);
  Drag({-7, -2}, {-5, 0});
  Drag({1, -2}, {-1, 0});
  Drag({-5, 0}, {-3, -2});
  Key(5);
  Drag({-1, 0}, {-3, -2});
  Drag({-3, 0}, {-3, -2});
  ASSERT_EQ(BeamCount(), 9);
  float before = LowestEnd();
  Gui().Play();
  RunFor(4);
  EXPECT_EQ(Broken(), 0);
  EXPECT_GT(LowestEnd(), before - 0.02f) << "no member fell out of the truss";
}

TEST_F(BreakAndReset, PlayersMistakesWithCablesAreRefusedOrRefundedOnce) {
  Open("1D");
  Key(1);
  Drag({-7, 0}, {-5, 0});
  float deck = setup().FinalCost;
  Key(4);
  Drag({-6, 1}, {-4, -1});  // a rope across the deck: taken back like any crossing beam
  EXPECT_EQ(BeamCount(), 1);
  EXPECT_FLOAT_EQ(setup().FinalCost, deck);

  Drag({-7, 3}, {-3, 3});  // a level cable, then deleted by a Ctrl-click on a node under its rope
  ASSERT_EQ(BeamCount(), 2);
  EXPECT_FLOAT_EQ(setup().FinalCost, deck + 1600);
  Frames(30);
  Drag({-5, 3}, {-5, 3}, true);
  EXPECT_EQ(BeamCount(), 1);
  EXPECT_NEAR(setup().FinalCost, deck, 1e-3f);

  Drag({-7, 3}, {-5, 0});  // a cable deleted in delete mode during the test run, mid-swing
  ASSERT_EQ(BeamCount(), 2);
  float withCable = setup().FinalCost;
  Gui().Play();
  RunFor(1);
  setup().DeleteBeamON();
  Drag({-6, 1.5f}, {-6, 1.5f});
  setup().DeleteBeamOFF();
  RunFor(1);
  EXPECT_EQ(BeamCount(), 1);
  EXPECT_NEAR(setup().FinalCost, withCable - 400 * std::sqrt(13.0f), 0.01f);
  Gui().Draw();
  Frames(90);
  EXPECT_NEAR(setup().FinalCost, deck, 0.01f) << "refunded once";
  EXPECT_TRUE(std::isfinite(setup().ScoreDisp));
}

}  // namespace
}  // namespace tw
