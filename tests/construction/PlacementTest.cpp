/*
 * Plays beam building on a live stage with scripted keys and drags, then reads the cost, the node
 * counts, the undo stack and the hinges. An accepted drag adds a beam, charges its length times a
 * price per unit, raises the counts where it ends and leaves an undo entry. A rejected drag must
 * leave these as they were. Deleting and the test run work on the same state, so several tests
 * check that it is right again afterwards. Some results are read after a frame, so the calls to
 * Frames belong to the order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "construction/AnchorControl.h"
#include "construction/BridgeBuilderGUI.h"
#include "camera/PerspectivePan.h"
#include "construction/SnapControl.h"
#include "editing/Click2D.h"
#include "editing/Undo/Operations.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "shared/Tags.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

using test::StageFixture;

/// The joint node of the live stage at a grid point.
SnapControl* NodeAt(World& world, Vec2 p) {
  // Inactive nodes are included: in a test run the unused ones are switched off, and a test below
  // asks for such a node by its position.
  for (auto* node : world.FindObjectsOfType<SnapControl>(true))
    if (Vec3::Distance(node->transform().position(), {p.x, p.y, 0}) < 0.01f) return node;
  return nullptr;
}

class Placement : public StageFixture {};

TEST_F(Placement, AReleasedBeamJoinsItsNodesAndIsCharged) {
  Key(2);  // steel 1
  Drag({-7, 0}, {-5, 0});
  ASSERT_EQ(BeamCount(), 1);
  // Two units at 100 each.
  EXPECT_FLOAT_EQ(setup().FinalCost, 200);
  EXPECT_EQ(NodeAt(world(), {-5, 0})->Count, 1);
  // The start lies on an anchor and is counted there, while the other end is counted on its node.
  EXPECT_EQ(world().Find("AnchorPoints")->GetComponent<AnchorControl>()->Count, 1);
  // The score is half of the budget left over: 3000 less 200, halved, is 1400.
  EXPECT_EQ(setup().ScoreDisp, (3000 - 200) / 2);
  EXPECT_EQ(Operations::commandsNum(), 1);
  Frames(1);
  EXPECT_EQ(setup().FinalCostInt, 200);
  EXPECT_EQ(setup().TotalStar, 3);
}

TEST_F(Placement, TheDragClampsToFourAndSnapsToTheGrid) {
  Key(2);
  Drag({-5, -1}, {3, 7});  // far along a diagonal: clamped to 2.83, 2.83, snapped to (-2, 2)
  ASSERT_EQ(BeamCount(), 1);
  BridgeBeam* beam = setup().GetAllBeams()[0];
  EXPECT_NEAR(beam->Length, 4.2426f, 1e-3f);
  EXPECT_EQ(beam->EndObj->transform().position(), Vec3(-2, 2, 0));
  // The charge follows the snapped length and not the limit of 4: 4.2426 units at 100 each.
  EXPECT_NEAR(setup().FinalCost, 424.26f, 0.01f);
}

struct Rejection {
  const char* what;
  Vec2 from, to;
};

TEST_F(Placement, RejectedBeamsAreTakenBackWithTheirUndoEntryAndCost) {
  // A placed beam first, so that the rejected one finds a stack and counts to restore.
  const Rejection cases[] = {
      {"ends outside every snap area", {1, 0}, {5, 0}},
      {"crosses the placed beam", {-5, 1}, {-3, -1}},
      {"is a click without a drag", {-3, 2}, {-3, 2}},
      {"ends on the middle of the placed beam", {-6, 1}, {-4, 0}},
  };
  for (const auto& c : cases) {
    // A new stage for each case, so that nothing a rejected beam left behind can affect the next
    // one.
    Open("1A");
    Key(2);
    Drag({-5, -1}, {-3, 1});
    ASSERT_EQ(BeamCount(), 1);
    // The placed beam is about 2.83 long and costs 282.84. The score drops the fraction of the
    // cost, so it must stay at (3000 - 282) / 2 = 1359.
    float cost = setup().FinalCost;
    int counts = NodeAt(world(), {-5, -1})->Count + NodeAt(world(), {-3, 1})->Count;
    Drag(c.from, c.to);
    EXPECT_EQ(BeamCount(), 1) << c.what;
    EXPECT_FLOAT_EQ(setup().FinalCost, cost) << c.what;
    // The shown score is that of the structure without the rejected beam, at once.
    EXPECT_EQ(setup().ScoreDisp, std::trunc((setup().MaxScore - std::trunc(cost)) * 0.5f)) << c.what;
    EXPECT_EQ(Operations::commandsNum(), 1) << c.what;
    EXPECT_EQ(NodeAt(world(), {-5, -1})->Count + NodeAt(world(), {-3, 1})->Count, counts) << c.what;
    for (Vec2 p : {c.from, c.to}) {
      // Points without a node are passed over, and so are the placed beam's own nodes, whose
      // counts are not 0 and are covered by the sum above.
      if (auto* node = NodeAt(world(), p); node && p != Vec2(-5, -1) && p != Vec2(-3, 1)) {
        EXPECT_EQ(node->Count, 0) << c.what;
      }
    }
  }
}

TEST_F(Placement, AWildPointerLeavesTheCostFiniteAndTheEndOnTheGrid) {
  const float inf = std::numeric_limits<float>::infinity();
  for (Vec2 pointer : {Vec2{1e30f, 1e30f}, Vec2{-1e30f, 5}, Vec2{inf, 0}, Vec2{std::nanf(""), 300}}) {
    Open("1A");
    Key(2);
    // The pointer is given in screen units and the start is a real node, so only the release point
    // is wild.
    DragScreen(ScreenOf({-5, 0}), pointer);
    EXPECT_TRUE(std::isfinite(setup().FinalCost)) << pointer.x;
    EXPECT_TRUE(std::isfinite(setup().ScoreDisp)) << pointer.x;
    // The loop also accepts a drag that left no beam. What matters is that a beam that stays is
    // valid.
    for (BridgeBeam* b : setup().GetAllBeams()) {
      Vec3 end = b->EndObj->transform().position();
      // Snapping a point already on the grid changes nothing, so equality shows that the end lies
      // on it.
      EXPECT_EQ(end, BridgeSetup::SnapToGrid(end)) << pointer.x;
      // An end limited to 4 units, such as (3.6, 1.7), can round to (4, 2), which is 4.472 away.
      // No grid point farther off can be reached by rounding.
      EXPECT_LE(b->Length, 4.48f);
    }
  }
}

TEST_F(Placement, OverBudgetBeamIsRejectedWithAOneSecondWarning) {
  // The first beam costs 200 and fits, but the second would bring the total to 400.
  Open("1A", [](StageData& s) { s.MaxScore = 250; });
  Key(2);
  Drag({-7, 0}, {-5, 0});
  Drag({-5, 0}, {-3, 0});
  EXPECT_EQ(BeamCount(), 1);
  EXPECT_FLOAT_EQ(setup().FinalCost, 200);
  EXPECT_TRUE(setup().OverPrice);
  GameObject* warning = setup()._warningCost.get();
  ASSERT_NE(warning, nullptr);
  EXPECT_TRUE(warning->activeSelf());
  // 65 frames are about 1.08 s, just past the warning's second.
  Frames(65);
  EXPECT_FALSE(warning->activeSelf());
}

TEST_F(Placement, PricesFollowKindAndMap) {
  struct Price {
    int key;
    int map;
    float perUnit;
  };
  // Key 3 appears twice because its price depends on the map: 150 on map 3 and 250 on map 4.
  const Price cases[] = {{1, 1, 100}, {2, 1, 100}, {3, 3, 150}, {3, 4, 250}, {4, 1, 400}, {5, 1, 550}, {6, 9, 550}};
  for (const auto& c : cases) {
    Open("1A", [&](StageData& s) {
      s.NumberMap = c.map;
      // Far above the dearest beam here, 3 * 550 = 1650, so that the budget never rejects one.
      s.MaxScore = 100000;
      s.Beam2Map = s.CableMap = s.HydraulicMap = true;  // every kind offered
    });
    Key(c.key);
    Drag({-3, -2}, {-3, 1});
    ASSERT_EQ(BeamCount(), 1) << c.key;
    EXPECT_NEAR(setup().FinalCost, 3 * c.perUnit, 1e-3f) << "key " << c.key << " map " << c.map;
    Operations::Undo();  // removal refunds exactly the charge
    Frames(1);
    EXPECT_NEAR(setup().FinalCost, 0, 1e-3f);
    EXPECT_EQ(BeamCount(), 0);
  }
}

TEST_F(Placement, ADeckDrawnRightToLeftLiesTheSameWayUp) {
  Key(1);
  Drag({-7, 0}, {-5, 0});
  Drag({-1, 0}, {-3, 0});
  auto beams = setup().GetAllBeams();
  ASSERT_EQ(beams.size(), 2u);
  Quat a = beams[0]->BeamObj->transform().rotation();
  Quat b = beams[1]->BeamObj->transform().rotation();
  // A deck turned over by the direction of the drag would differ by a large angle, so nearly zero
  // shows the same side up.
  EXPECT_LT(Quat::Angle(a, b), 0.01f);
  EXPECT_EQ(beams[0]->BeamObj->layer(), 9);
}

TEST_F(Placement, NodeSideFollowsWhereTheBeamLies) {
  Key(2);
  Drag({-5, 0}, {-3, 0});   // right of (-5,0), left of (-3,0)
  Drag({-6, -2}, {-6, 1});  // vertical: counts as right on both nodes
  EXPECT_EQ(NodeAt(world(), {-5, 0})->JumlahKananConnect, 1);
  EXPECT_EQ(NodeAt(world(), {-3, 0})->JumlahKiriConnect, 1);
  EXPECT_EQ(NodeAt(world(), {-6, -2})->JumlahKananConnect, 1);
  EXPECT_EQ(NodeAt(world(), {-6, 1})->JumlahKananConnect, 1);
  EXPECT_EQ(NodeAt(world(), {-6, 1})->JumlahKiriConnect, 0);
}

TEST_F(Placement, CtrlClickDeletesTheBeamUnderAFreeJointPointOnly) {
  Key(2);
  Drag({-5, 0}, {-3, 0});
  // The last argument holds Ctrl down during the click.
  Drag({-5, 0}, {-5, 0}, true);  // the beam's own end point: nothing
  EXPECT_EQ(BeamCount(), 1);
  Drag({-4, 0}, {-4, 0}, true);  // a free node the beam passes over
  EXPECT_EQ(BeamCount(), 0);
  EXPECT_NEAR(setup().FinalCost, 0, 1e-3f);
  // The beam's "UndoTrig" goes with it and tells the end checkers, so the counts follow.
  EXPECT_EQ(NodeAt(world(), {-3, 0})->Count, 0);
}

// Delete mode turns off the colliders of the joint points and anchors and makes the beam's own
// target clickable, so one press cannot mean both drawing and deleting.
TEST_F(Placement, DeleteModeSwapsWhatCanBeHit) {
  Key(2);
  Drag({-5, 0}, {-3, 0});
  setup().DeleteBeamON();
  for (GameObject* p : world().FindGameObjectsWithTag(Tags::kPoint))
    EXPECT_FALSE(p->GetComponent<SphereCollider>()->enabled()) << p->name();
  for (GameObject* a : world().FindGameObjectsWithTag(Tags::kAnchorDelete))
    EXPECT_FALSE(a->transform().GetChild(0)->gameObject()->GetComponent<SphereCollider>()->enabled());
  GameObject* target = world().FindWithTag(Tags::kPointChecker);
  EXPECT_TRUE(target->GetComponent<Click2D>()->BisaDihapus);
  EXPECT_EQ(target->GetComponent<BoxCollider2D>()->size(), Vec2(4, 7));
  Drag({-2, 1}, {-1, 1});  // presses on joint points start nothing now
  EXPECT_EQ(BeamCount(), 1);
  Drag({-4, 0}, {-4, 0});  // a tap on the beam deletes it
  EXPECT_EQ(BeamCount(), 0);
  EXPECT_EQ(NodeAt(world(), {-3, 0})->Count, 0);
  setup().DeleteBeamOFF();
  // The same drag that did nothing in delete mode now places a beam, so it was the mode that
  // stopped it and not the points.
  Drag({-2, 1}, {-1, 1});
  EXPECT_EQ(BeamCount(), 1);
}

TEST_F(Placement, TheDeveloperStripEatsPressesOnlyWhileShown) {
  BridgeBuilderGUI::showStrip = true;
  // Frame the camera so that the node (-3, 3) sits inside the strip at the top of the screen
  // (outside the pan limits: the pan is held still).
  Camera* cam = Camera::main(engine());
  cam->gameObject()->GetComponent<PerspectivePan>()->set_enabled(false);
  cam->transform().set_localPosition({-3, -5.5f, -17});
  Vec2 high = ScreenOf({-3, 3});
  // Checks the set-up: y counts from the bottom, so height minus y is the distance from the top,
  // which has to fall within the strip.
  ASSERT_LT(engine().screen().height - high.y, 76);
  ASSERT_GE(engine().screen().height - high.y, 10);
  Key(2);
  DragScreen(high, ScreenOf({-3, 1}));
  EXPECT_EQ(BeamCount(), 0);
  // The flag is static and outlives this test, so clearing it also keeps the strip out of later
  // ones. The drag is then repeated unchanged.
  BridgeBuilderGUI::showStrip = false;
  DragScreen(high, ScreenOf({-3, 1}));
  EXPECT_EQ(BeamCount(), 1);
}

TEST_F(Placement, TheHingeToolTogglesTheMarkAndLeavesNoBeam) {
  Open("1A", [](StageData& s) { s.HydraulicMap = true; });  // the hinge tool comes with hydraulics
  Key(2);
  Drag({-5, 0}, {-3, 0});
  Key(7);
  Drag({-3, 0}, {-3, 0});
  SnapControl* node = NodeAt(world(), {-3, 0});
  EXPECT_TRUE(node->RedOn);
  // The click with the hinge tool neither adds a beam nor changes the cost.
  EXPECT_EQ(BeamCount(), 1);
  EXPECT_NEAR(setup().FinalCost, 200, 1e-3f);
  Drag({-3, 0}, {-3, 0});
  EXPECT_FALSE(node->RedOn);
  Drag({-3, 0}, {-3, 0});
  EXPECT_TRUE(node->RedOn);
  // The undo takes the beam although three toggles came after it, so a toggle leaves no undo
  // entry.
  Operations::Undo();  // the node's last beam goes, and the mark with it
  Frames(1);
  EXPECT_EQ(node->Count, 0);
  EXPECT_FALSE(node->RedOn);
}

TEST_F(Placement, BreakForcesComeFromTheStageAndTheAnchor) {
  Open("1A", [](StageData& s) {
    s.MaxPowerBeam2 = 500;
    s.MaxPowerCable = 700;
    s.EDIT_MultiplierBeam = 2;
    s.Beam2Map = true;
  });
  // The multiplier applies to the beam's force, 500 * 2 = 1000, and not to the cable's, which
  // stays at 700.
  EXPECT_FLOAT_EQ(setup().MaxPowerBeam2, 1000);
  EXPECT_FLOAT_EQ(setup().MaxPowerCable, 700);
  Key(3);
  Drag({-7, 0}, {-5, 0});
  BridgeBeam* beam = setup().GetAllBeams().at(0);
  auto* startHinge = beam->StartObj->GetComponent<HingeJoint>();
  auto* endHinge = beam->EndObj->GetComponent<HingeJoint>();
  EXPECT_FLOAT_EQ(startHinge->breakForce(), 10000);  // just joined to an anchor
  // The end that is not on an anchor cannot break while building.
  EXPECT_TRUE(std::isinf(endHinge->breakForce()));
  Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>()->Play();
  // In the run the end on the anchor gets a far higher limit than the free end, which takes the
  // stage's 1000.
  EXPECT_FLOAT_EQ(startHinge->breakForce(), 100000);
  EXPECT_FLOAT_EQ(startHinge->breakTorque(), 100000);
  EXPECT_FLOAT_EQ(endHinge->breakForce(), 1000);
  EXPECT_FLOAT_EQ(endHinge->breakTorque(), 1000);
}

TEST_F(Placement, EnterPlayStageAloneLeavesTimeStopped) {
  // Only the stage is switched here, without the GUI's Play. Tests that need a moving run this way
  // must set the time scale themselves.
  setup().SetLevelStage(BridgeSetup::eLevelStage::PlayStage);
  EXPECT_EQ(engine().clock().timeScale(), 0);
  EXPECT_TRUE(setup().OnOff2);
  EXPECT_FALSE(setup().AllowSnap);
  Key(2);
  Drag({-5, 0}, {-3, 0});  // no beams during the test run
  EXPECT_EQ(BeamCount(), 0);
}

TEST_F(Placement, AfterARunUnusedNodesComeBackAndUsedOnesAreTaggedAgain) {
  Key(2);
  Drag({-7, 0}, {-5, 0});
  auto* gui = Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>();
  gui->Play();
  Frames(30);
  // No beam ends at (-2, 2), so that node is switched off in the run, while the used one at (-5,
  // 0) stays but loses its tag.
  EXPECT_FALSE(NodeAt(world(), {-2, 2})->gameObject()->activeSelf());
  EXPECT_EQ(NodeAt(world(), {-5, 0})->gameObject()->tag(), "Untagged");
  gui->Draw();
  Frames(20);
  EXPECT_TRUE(NodeAt(world(), {-2, 2})->gameObject()->activeSelf());
  EXPECT_EQ(NodeAt(world(), {-5, 0})->gameObject()->tag(), Tags::kNonSnap);
  EXPECT_TRUE(setup().AllowSnap);
  // A beam drawn from the node that came back shows that it is usable and not merely visible.
  Drag({-2, 2}, {-2, 0});
  EXPECT_EQ(BeamCount(), 2);
}

TEST_F(Placement, EveryNodeShownBeforeARunIsShownAfterIt) {
  auto shown = [&] {
    std::vector<const Renderer*> out;
    // Inactive children are fetched too and then filtered, so the list holds what is shown at that
    // moment, in a fixed order that can be compared.
    for (auto* r : setup().snapPoints->GetComponentsInChildren<Renderer>(true))
      if (r->enabled() && r->gameObject()->activeInHierarchy()) out.push_back(r);
    return out;
  };
  Key(2);
  Drag({-7, 0}, {-5, 0});
  auto before = shown();
  // Without this, two empty lists would also compare equal.
  ASSERT_GT(before.size(), 20u) << "the free nodes are shown while building";
  auto* gui = Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>();
  // The second run starts from what the first one left, so a node lost on the way back would show
  // here.
  for (int run = 0; run < 2; ++run) {
    gui->Play();
    Frames(30);
    gui->Draw();
    Frames(20);
    EXPECT_EQ(shown(), before) << "after run " << run + 1;
  }
}

}  // namespace
}  // namespace tw
