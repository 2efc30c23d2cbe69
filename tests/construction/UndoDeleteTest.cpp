// Undo and delete mode on a real stage, driven by scripted pointer input: placements undone
// one by one, and beams deleted in delete mode brought back by an undo, exactly.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "construction/AnchorControl.h"
#include "construction/SnapControl.h"
#include "editing/Click2D.h"
#include "editing/DeleteBeamButton.h"
#include "editing/UndoButton.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "editing/DoubleDelete.h"
#include "editing/ObjectsTransform.h"
#include "editing/Undo/Operations.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

using test::StageFixture;

/// What undo must give back: every node's and anchor's counts, and which body each beam
/// end's hinge holds.
struct StageState {
  // The keys are object addresses, so two snapshots match only if the very same nodes are found
  // both times; a rebuilt node with equal counts would not do.
  std::map<const SnapControl*, std::vector<int>> nodes;
  std::map<const AnchorControl*, int> anchors;
  // Filled beam by beam in list order, so equality also asks that a restored beam returns to its
  // old place in the list.
  std::vector<const Rigidbody*> hinged;
  float cost = 0;
  float score = 0;
  // Compares every member, the two floats included, with no tolerance.
  bool operator==(const StageState&) const = default;
};

class UndoDelete : public StageFixture {
 protected:
  StageState State() {
    StageState s;
    for (auto* n : world().FindObjectsOfType<SnapControl>(true))
      s.nodes[n] = {n->Count, n->JumlahKananConnect, n->JumlahKiriConnect};
    for (auto* a : world().FindObjectsOfType<AnchorControl>(true)) s.anchors[a] = a->Count;
    for (BridgeBeam* beam : setup().GetAllBeams())
      for (auto* hinge : beam->gameObject()->GetComponentsInChildren<HingeJoint>(false)) s.hinged.push_back(hinge->connectedBody());
    s.cost = setup().FinalCost;
    s.score = setup().ScoreDisp;
    return s;
  }
};

TEST_F(UndoDelete, TwentyFivePlacementsUndoneGiveBackTheStartingStage) {
  StageState start = State();
  Key(2);
  // Rows of 1 m beams at y = 0, 1, 2 from bank to bank, and one more at y = 3.
  std::vector<std::pair<Vec2, Vec2>> strokes;
  // Eight strokes a row, x from -7 to 0, over three rows make 24; the extra one brings the total
  // to 25, just what the history holds, so each placement can still be undone.
  for (int y = 0; y <= 2; ++y)
    for (int x = -7; x < 1; ++x) strokes.push_back({{float(x), float(y)}, {float(x + 1), float(y)}});
  strokes.push_back({{-7, 3}, {-6, 3}});
  ASSERT_EQ(strokes.size(), 25u);
  for (auto& [from, to] : strokes) Drag(from, to);
  ASSERT_EQ(BeamCount(), 25);
  ASSERT_EQ(Operations::commandsNum(), 25);
  // 25 beams of 1 m at 100 per metre.
  EXPECT_FLOAT_EQ(setup().FinalCost, 2500);

  // i is the number of beams standing before this undo. A frame runs before each count so that the
  // removal has taken effect.
  for (int i = 25; i > 0; --i) {
    Operations::Undo();
    Frames(1);
    EXPECT_EQ(BeamCount(), i - 1);
  }
  EXPECT_EQ(setup().FinalCostInt, 0);
  // With nothing spent the score is half of the stage's 3000.
  EXPECT_EQ(setup().ScoreDisp, 1500) << "the score follows the undone cost";
  StageState end = State();
  EXPECT_EQ(end.nodes, start.nodes);
  EXPECT_EQ(end.anchors, start.anchors);
  Operations::Undo();  // the 26th: nothing left to take back
  Frames(1);
  EXPECT_EQ(BeamCount(), 0);
  EXPECT_EQ(State().nodes, start.nodes);
}

struct KindCase {
  const char* kind;
  int key;
  Vec2 from, to;
  float price;  ///< per metre on map 1
};

TEST_F(UndoDelete, ABeamDeletedInDeleteModeComesBackExactlyOnUndo) {
  // Each kind but the cable ends at (-5, 0), where the neighbour beam starts, so deleting it
  // touches counts the neighbour also uses.
  const KindCase cases[] = {
      {"road", 1, {-7, 0}, {-5, 0}, 100},
      {"steel 1", 2, {-7, 0}, {-5, 0}, 100},
      {"steel 2", 3, {-7, -2}, {-5, 0}, 150},
      {"cable", 4, {-7, 0}, {-5, 1}, 400},
      {"hydraulic ram", 5, {-7, -2}, {-5, 0}, 550},
      {"reversed ram", 6, {-7, -2}, {-5, 0}, 550},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    // Every round opens the stage afresh. The counts of 3 and 2 commands below hold in each round
    // only if the history starts empty again.
    Open("1A", [](StageData& d) {
      d.Beam2Map = true;
      d.CableMap = true;
      d.HydraulicMap = true;
    });
    Key(2);
    Drag({-5, 0}, {-3, 0});  // a neighbour, so the nodes are shared
    Key(c.key);
    Drag(c.from, c.to);
    ASSERT_EQ(BeamCount(), 2);
    StageState placed = State();
    // The neighbour was drawn first, so index 1 is the beam under test.
    BridgeBeam* beam = setup().GetAllBeams()[1];
    // 200 is the neighbour: 2 m at 100. The length is taken from the beam itself, since the
    // slanted ones are longer than 2 m.
    EXPECT_NEAR(setup().FinalCost, 200 + c.price * beam->Length, 0.01f);

    setup().DeleteBeamON();
    // The middle keeps the tap away from the nodes at both ends: (-7, -2) to (-5, 0) is tapped at
    // (-6, -1).
    Vec2 mid = (c.from + c.to) * 0.5f;
    Drag(mid, mid);  // a tap on the beam
    setup().DeleteBeamOFF();
    ASSERT_EQ(BeamCount(), 1);
    EXPECT_FLOAT_EQ(setup().FinalCost, 200);
    EXPECT_EQ(setup().ScoreDisp, (3000 - 200) / 2);
    // A deletion goes on the same history as the placements, so the next undo takes back the
    // deletion and not a stroke.
    EXPECT_EQ(Operations::commandsNum(), 3) << "two placements and the deletion";

    Operations::Undo();
    Frames(2);
    ASSERT_EQ(BeamCount(), 2);
    // The snapshot dates from before the deletion, so the same bodies must be hinged again, not
    // just equal ones.
    EXPECT_EQ(State(), placed);
    EXPECT_EQ(Operations::commandsNum(), 2);
  }
}

TEST_F(UndoDelete, TheOnScreenButtonsAndCtrlZReachDeleteAndUndo) {
  auto* undo = world().FindObjectOfType<UndoButton>();
  auto* del = world().FindObjectOfType<DeleteBeamButton>();
  ASSERT_TRUE(undo && del) << "the building screen carries both buttons";
  Frames(1);
  EXPECT_FALSE(undo->undo->interactable) << "nothing to undo yet";
  Key(2);
  Drag({-7, 0}, {-5, 0});
  Drag({-5, 0}, {-3, 0});
  Frames(1);
  EXPECT_TRUE(undo->undo->interactable);

  // The click is only scheduled, for the next frame; the frames run afterwards are what deliver
  // it.
  auto clickWidget = [&](GameObject* widget) {
    Vec2 at = widget->GetComponent<UiRect>()->screenCenter();
    script_.Click(frame() + 1, at);
    Frames(3);
  };
  clickWidget(undo->gameObject());
  EXPECT_EQ(BeamCount(), 1);

  clickWidget(del->gameObject());
  EXPECT_TRUE(del->on);
  // The undo removed the newer beam, so the one left runs from -7 to -5 and this taps its middle.
  Drag({-6, 0}, {-6, 0});
  EXPECT_EQ(BeamCount(), 0);
  clickWidget(del->gameObject());
  EXPECT_FALSE(del->on);

  // Control goes down a frame before Z, so it is already held when Z arrives.
  script_.Key(frame() + 1, KeyCode::LeftControl, true);
  script_.Key(frame() + 2, KeyCode::Z, true);
  script_.Key(frame() + 3, KeyCode::Z, false);
  script_.Key(frame() + 3, KeyCode::LeftControl, false);
  Frames(5);
  EXPECT_EQ(BeamCount(), 1) << "Ctrl+Z brought the deleted beam back";
}

TEST_F(UndoDelete, ADoubleTapMarksTheNodeOnlyWithinThreeQuartersOfASecond) {
  GameObject* holder = world().CreateObject("Point");
  GameObject* snap = world().CreateObject("Snap1", &holder->transform());
  auto* dd = holder->AddComponent<DoubleDelete>();
  dd->Snap1.Reset(snap);
  dd->OnPress();
  engine().RunFrames(60, 1.0 / 60.0);  // 1 s: too slow
  dd->OnPress();
  EXPECT_FALSE(dd->done);
  // Only 0.5 s after the late press but 1.5 s after the first one: a press that comes too late
  // must itself start a new pair.
  engine().RunFrames(30, 1.0 / 60.0);  // 0.5 s after the last press
  dd->OnPress();
  EXPECT_TRUE(dd->done);
  EXPECT_EQ(snap->transform().localPosition(), Vec3(10, 10, 10));
  Frames(10);
  EXPECT_EQ(snap->tag(), "Destroy");
  EXPECT_EQ(snap->transform().localPosition(), Vec3(0, 0, 0));
}

TEST_F(UndoDelete, OneDragIsOneUndoStep) {
  GameObject* o = world().CreateObject("Movable");
  auto* mover = o->AddComponent<ObjectsTransform>();
  // Moves without a StopMove between them share one command. The second drag is never stopped, yet
  // it already counts, so a command is registered while the drag is still going on.
  for (int i = 0; i < 5; ++i) mover->Moving(1, 0, 0);
  mover->StopMove();
  mover->Moving(0, 2, 0);
  EXPECT_EQ(Operations::commandsNum(), 2);
  Operations::Undo();
  EXPECT_EQ(o->transform().position(), Vec3(5, 0, 0));
  Operations::Undo();
  EXPECT_EQ(o->transform().position(), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace tw
