// The ship of the drawbridge stage, with real physics: it waits for the rams, sails, fades
// on time, and stops at a span that is in its way — which ends the run as a failure, as a
// broken ram of the span does.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "services/Language/Localization.h"
#include "shared/ChildAt.h"
#include "structure/HydraulicComponent.h"
#include "structure/HydroControl.h"
#include "structure/MaterialSteel1.h"
#include "structure/NullFixed.h"
#include "structure/TurnOffHydro.h"
#include "testrun/ColliderControl.h"
#include "testrun/MoveShip.h"
#include "testrun/MoveTrigger.h"
#include "testrun/RunGuardWatch.h"
#include "testrun/TestRunFixture.h"
#include "testrun/TriggerShip.h"

namespace tw {
namespace {

class Ship : public test::TestRunFixture {
 protected:
  MoveShip& Mover() { return *world().FindObjectOfType<MoveShip>(); }
  float Z() { return Mover().transform().position().z; }
};

TEST_F(Ship, WaitsForEveryRamSailsAndReleasesTheCarOnceTheSpanIsDown) {
  Open("4A");
  BuildSolution(DataFile("solutions/4A.json"));
  float startZ = Z();
  // The decks' run-time boxes: how many there are, and how many are on.
  auto decks = [&] {
    std::pair<int, int> onOfAll{0, 0};
    for (auto* deck : world().FindObjectsOfType<ColliderControl>())
      for (auto* box : deck->gameObject()->GetComponents<BoxCollider>()) {
        onOfAll.first += box->enabled() ? 1 : 0;
        ++onOfAll.second;
      }
    return onOfAll;
  };
  EXPECT_EQ(decks().second, 0) << "no deck box while building";
  StartRun();  // 1.4 s: the rams are still on their way out
  EXPECT_LT(Mover().CountStop, 2);
  EXPECT_GT(decks().second, 0);
  EXPECT_EQ(decks().first, 0) << "the span is moving: its decks carry nothing yet";
  EXPECT_EQ(Z(), startZ) << "waits for every ram";
  EXPECT_FALSE(Mover().AllowColor);
  while (Mover().CountStop < 2 && engine().clock().time() < 30) Steps(1);
  Steps(5);
  EXPECT_LT(Z(), startZ) << "sails once both rams are out";
  // Twice its base speed in the test run.
  float z = Z();
  Seconds(0.5);
  EXPECT_NEAR(z - Z(), 2 * Mover().SpeedShip * 0.5f, 0.2f);
  while (Mover().PassedSeconds < 0 && engine().clock().time() < 30) Steps(1);
  EXPECT_FALSE(Mover().Hit);
  EXPECT_FALSE(Lead()->IsStarted()) << "the span is still coming down";
  EXPECT_FALSE(Mover().AllowColor);
  EXPECT_EQ(decks().first, 0) << "nor while the ship passes and the span comes down";
  while (!Mover().AllowColor && engine().clock().time() < 30) Steps(1);
  EXPECT_TRUE(setup().HydroConnect);
  Steps(1);
  EXPECT_EQ(decks().first, decks().second) << "the span is back: every deck carries the car";
  // The hinge-marked middle node opened at Run and is welded shut again where it closed.
  int marked = 0;
  for (auto* marker : world().FindObjectsOfType<NullFixed>(true)) {
    if (!marker->mark) continue;
    ++marked;
    EXPECT_TRUE(marker->off);
    EXPECT_TRUE(marker->Hinge->GetComponent<FixedJoint>());
  }
  EXPECT_EQ(marked, 1);
  Steps(2);
  EXPECT_TRUE(Lead()->IsStarted());

  // Back to building: at its start, opaque, its box on.
  Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>()->Draw();
  Frames(2);
  EXPECT_EQ(Z(), startZ);
  EXPECT_EQ(Mover()._alpha, 1);
  EXPECT_TRUE(Mover()._col->enabled());
}

/// The two template switches a stage's controls may call once the span is back: HydroControl
/// lets the scene's first hinge marker weld once more, TurnOffHydro every marker; the rams'
/// report stays set, so a marker that is let go welds again on the next frame.
TEST_F(Ship, TheHingeSwitchesLetTheMarkersWeldOnceMore) {
  Open("4A");
  BuildSolution(DataFile("solutions/4A.json"));
  StartRun();
  while (!setup().HydroConnect && engine().clock().time() < 30) Steps(1);
  ASSERT_TRUE(setup().HydroConnect);
  Steps(1);
  std::vector<NullFixed*> markers = world().FindObjectsOfType<NullFixed>(true);
  auto marked = std::find_if(markers.begin(), markers.end(), [](NullFixed* m) { return m->mark; });
  ASSERT_NE(marked, markers.end());
  NullFixed& hinge = **marked;
  ASSERT_TRUE(hinge.off) << "welded shut once";
  auto welds = [&] { return hinge.Hinge->GetComponents<FixedJoint>().size(); };
  size_t before = welds();

  auto* control = world().CreateObject("Switches")->AddComponent<HydroControl>();
  auto* allOff = control->gameObject()->AddComponent<TurnOffHydro>();
  Frames(1);
  EXPECT_EQ(control->Null.get(), world().FindObjectOfType<NullFixed>()) << "the scene's first marker";
  for (NullFixed* m : markers) m->off = true;
  control->Disable();
  for (NullFixed* m : markers) EXPECT_EQ(m->off, m != control->Null.get()) << "only the first one is let go";

  allOff->ToOff();
  for (NullFixed* m : markers) EXPECT_FALSE(m->off) << "every marker is let go";
  Steps(1);
  EXPECT_TRUE(setup().HydroConnect) << "the rams' report stays";
  EXPECT_TRUE(hinge.off);
  EXPECT_EQ(welds(), before + 1) << "the marked node welds once more";
  for (NullFixed* m : markers) {
    if (!m->mark) {
      EXPECT_FALSE(m->off) << "an unmarked node never welds";
    }
  }
}

TEST_F(Ship, AShipStageTellsThePlayerWhatTheShipNeedsAndWhenTheVehicleWaitsForIt) {
  struct Case {
    const char* code;
    const char* says;
    bool waits;  // with nothing built: the no-span ship holds the vehicle back until it has passed
  };
  for (Case c : {Case{"4A", "rams must lift the span", false}, Case{"4B", "keep its lane clear", true}}) {
    SCOPED_TRACE(c.code);
    Open(c.code);
    GameObject* note = world().FindIncludingInactive("ShipNote");
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->activeInHierarchy());
    EXPECT_NE(ChildAt(note, 0)->GetComponent<UiText>()->text.find(c.says), std::string::npos);
    StartRun();
    EXPECT_EQ(Lead()->IsStarted(), !c.waits);
    EXPECT_EQ(note->activeInHierarchy(), c.waits);
    if (c.waits) {
      EXPECT_NE(ChildAt(note, 0)->GetComponent<UiText>()->text.find("Wait for the ship"), std::string::npos);
    }
    while (!Mover().AllowColor && engine().clock().time() < 30) Steps(1);
    Frames(1);
    EXPECT_FALSE(note->activeInHierarchy()) << "gone once the ship has passed";
  }
  Open("1A");
  EXPECT_FALSE(world().FindIncludingInactive("ShipNote")->activeInHierarchy()) << "no ship, no note";
}

TEST_F(Ship, TheFadeTakesTheSameTimeAtAnyFrameRate) {
  for (double fps : {30.0, 60.0, 144.0}) {
    SCOPED_TRACE(fps);
    Open("4A");
    Play();
    Mover()._fading = true;
    double t0 = engine().clock().time();
    while (Mover()._alpha > 0 && engine().clock().time() - t0 < 5) engine().RunFrames(1, 1.0 / fps);
    EXPECT_NEAR(engine().clock().time() - t0, MoveShip::kFadeSeconds, 1.5 / fps);
  }
}

TEST_F(Ship, ASpanInTheWayStopsTheShipFlagsTheBeamAndFailsTheRun) {
  Open("4A");
  BuildSolution(TRUSSWORK_TEST_DIR "/data/4A-span-too-low.json");
  StartRun();
  while (!Mover().Hit && engine().clock().time() < 30) Steps(1);
  ASSERT_TRUE(Mover().Hit);
  double hitAt = engine().clock().time();
  int flagged = 0;
  for (auto* probe : world().FindObjectsOfType<TriggerShip>()) flagged += probe->Destroy1 ? 1 : 0;
  EXPECT_GE(flagged, 1) << "the beam the ship ran into is flagged";
  GameObject* warning = world().FindWithTag("ShipCollide");
  ASSERT_TRUE(warning);
  EXPECT_TRUE(warning->GetComponent<UiImage>()->enabled());
  EXPECT_TRUE(ChildAt(warning, 0)->GetComponent<UiText>()->enabled());
  EXPECT_NE(ChildAt(warning, 0)->GetComponent<UiText>()->text.find("The ship hit the bridge"), std::string::npos);
  float z = Z();
  Seconds(1);
  EXPECT_EQ(Z(), z) << "the ship stays stopped";
  EXPECT_FALSE(Lead()->IsStarted()) << "nothing passes a ship stuck at the bridge";
  while (Lead()->outcome == NewPower::Outcome::None && engine().clock().time() - hitAt < 10) Steps(1);
  EXPECT_EQ(Lead()->outcome, NewPower::Outcome::Failed);
  EXPECT_TRUE(Lead()->failedByShip);
  EXPECT_LT(engine().clock().time() - hitAt, 2.0) << "the fail hand-over within a few seconds";
  // A hit steel beam pulses between dark purple and red at 3 rad/s: once every 2.09 s.
  MaterialSteel1* steel = nullptr;
  for (auto* probe : world().FindObjectsOfType<TriggerShip>())
    if (probe->Destroy1 && probe->BBeam) steel = probe->Beam->GetComponent<BridgeBeam>()->BeamObj->GetComponent<MaterialSteel1>();
  ASSERT_TRUE(steel) << "the low span meets the ship with a girder";
  int redLow = 255, redHigh = 0, blueLow = 255, blueHigh = 0;
  for (double t0 = engine().clock().time(); engine().clock().time() - t0 < 2.1;) {
    Steps(1);
    EXPECT_EQ(steel->NoColor2, 0);
    redLow = std::min<int>(redLow, steel->NoColor1), redHigh = std::max<int>(redHigh, steel->NoColor1);
    blueLow = std::min<int>(blueLow, steel->NoColor3), blueHigh = std::max<int>(blueHigh, steel->NoColor3);
  }
  EXPECT_LE(redLow, 80);
  EXPECT_EQ(redHigh, 229);  // 0.9 of full red
  EXPECT_EQ(blueLow, 51);   // 0.2
  EXPECT_GE(blueHigh, 136);
  EXPECT_EQ(Z(), z) << "stopped for the rest of the run";

  // Back to building: the warning goes, the probes disarm, a hit ram gets its colours back.
  Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>()->Draw();
  Frames(2);
  EXPECT_FALSE(warning->GetComponent<UiImage>()->enabled());
  for (auto* probe : world().FindObjectsOfType<TriggerShip>(true)) {
    EXPECT_FALSE(probe->Destroy1);
    EXPECT_FALSE(probe->Aktif);
  }
}

TEST_F(Ship, ARamThatBreaksLeavesTheSpanStuckAndFailsTheRunWithItsWarning) {
  // Too weak for the leaf it lifts (it carries about 3.5 kN on its way out).
  Open("4A", [](StageData& s) { s.MaxPowerHydro = 2000; });
  BuildSolution(DataFile("solutions/4A.json"));
  StartRun();
  while (!Mover().RamBroken && engine().clock().time() < 30) Steps(1);
  ASSERT_TRUE(Mover().RamBroken);
  double brokeAt = engine().clock().time();
  EXPECT_FALSE(Mover().Hit);
  GameObject* warning = world().FindWithTag("ShipCollide");
  ASSERT_TRUE(warning);
  EXPECT_TRUE(warning->GetComponent<UiImage>()->enabled());
  UiText* text = ChildAt(warning, 0)->GetComponent<UiText>();
  EXPECT_TRUE(text->enabled());
  EXPECT_NE(text->text.find("A ram broke"), std::string::npos) << text->text;
  while (Lead()->outcome == NewPower::Outcome::None && engine().clock().time() - brokeAt < 10) Steps(1);
  EXPECT_EQ(Lead()->outcome, NewPower::Outcome::Failed);
  EXPECT_TRUE(Lead()->failedByShip);
  EXPECT_LT(engine().clock().time() - brokeAt, 2.0) << "the fail hand-over within a few seconds";
  EXPECT_FALSE(Lead()->IsStarted());
  GameObject* failed = ChildAt(world().Find("D_CanvasDisp"), 1);
  ASSERT_TRUE(failed && failed->activeSelf());
  EXPECT_EQ(failed->transform().Find("FailedText")->gameObject()->GetComponent<UiText>()->text,
            "The ship cannot pass! Try another bridge.")
      << "not a fall: the car is still on the bank";

  // Back to building the warning goes; the next run starts without the break, and its
  // probes go back from the fallen leaves to the rebuilt ones in a jump: no body flew off.
  Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>()->Draw();
  Frames(2);
  EXPECT_FALSE(warning->GetComponent<UiImage>()->enabled());
  Play();
  EXPECT_FALSE(Mover().RamBroken);
  Steps(3);
  EXPECT_EQ(world().FindObjectOfType<RunGuardWatch>()->stopped, "");
}

TEST_F(Ship, TheProbeHolderHasItsOwnBoxWhileBuildingOnlyAndNoCheckCountsIt) {
  Open("1A");
  Key(2);
  Drag({-5, -1}, {-5, 1});
  ASSERT_EQ(BeamCount(), 1);
  BridgeBeam* upright = setup().GetAllBeams().front();
  auto boxes = [&] {
    std::vector<BoxCollider2D*> live;
    for (auto* box : upright->PointTrigger->GetComponents<BoxCollider2D>())
      if (box->enabled() && !box->destroy_pending()) live.push_back(box);
    return live;
  };
  ASSERT_EQ(boxes().size(), 1u);
  Vec2 size = boxes().front()->size();
  float z = upright->PointTrigger->transform().localPosition().z;
  // Across the upright's foot, where its holder's box lies: still accepted.
  Drag({-6, -1}, {-4, -1});
  EXPECT_EQ(BeamCount(), 2) << "a beam over another's probe holder is no crossing";

  for (int run = 0; run < 2; ++run) {
    Play();
    EXPECT_TRUE(boxes().empty()) << "out of the 2D world for the test run";
    Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>()->Draw();
    Frames(2);
    ASSERT_EQ(boxes().size(), 1u) << "one box, however often building resumes";
    EXPECT_EQ(boxes().front()->size(), size);
    EXPECT_EQ(upright->PointTrigger->transform().localPosition().z, z);
  }
  Drag({-6, 1}, {-4, 1});  // across the upright's top, after the runs
  EXPECT_EQ(BeamCount(), 3);
}

TEST_F(Ship, EveryTextTheShipShowsFollowsTheLanguageAndStaysReadableInItsStrip) {
  // Each text with the width of the label that shows it (the labels do not wrap).
  struct Label { float width, fontSize; };
  std::map<std::string, Label> shown;
  auto keep = [&](GameObject* label) {
    UiText* text = label->GetComponent<UiText>();
    shown[text->text] = {label->GetComponent<UiRect>()->sizeDelta.x, text->fontSize};
  };
  auto note = [&] { return ChildAt(world().FindIncludingInactive("ShipNote"), 0); };
  Open("4B");
  Frames(2);
  keep(note());  // the lane's advice
  Open("4A", [](StageData& s) { s.MaxPowerHydro = 2000; });
  BuildSolution(DataFile("solutions/4A.json"));
  keep(note());  // the span's advice
  Play();
  keep(note());  // waiting for the ship
  PressRun();
  while (Lead()->outcome == NewPower::Outcome::None && engine().clock().time() < 30) Steps(1);
  keep(ChildAt(world().FindWithTag("ShipCollide"), 0));
  keep(ChildAt(world().Find("D_CanvasDisp"), 1)->transform().Find("FailedText")->gameObject());
  ASSERT_EQ(shown.size(), 5u);
  Localization& l = Localization::Of(engine());
  for (const char* language : {"en", "id"}) {
    ASSERT_TRUE(l.SetLanguage(language));
    for (const auto& [text, label] : shown) {
      EXPECT_TRUE(l.Has(language, text)) << "no " << language << " for \"" << text << "\"";
      std::string translated = l.Translate(text);
      // A label too wide for its strip shrinks to fit: it must stay readable at 1280 x 720.
      float fit = std::min(1.0f, label.width / MeasureText(translated, label.fontSize).x);
      EXPECT_GE(label.fontSize * fit, 20) << language << ": " << translated;
    }
  }
}

TEST_F(Ship, ASpanStageWithoutAnyRamLetsTheShipSailAtOnce) {
  Open("4A");  // nothing built: no ram to wait for (0 raised of 0)
  float startZ = Z();
  Play();
  EXPECT_TRUE(Mover().AllowColor) << "the pass flag from the first frame of the run";
  Seconds(0.5);
  EXPECT_LT(Z(), startZ - 3) << "sails at once, at twice its speed";
  EXPECT_FALSE(Mover().Hit || Mover().RamBroken);
}

}  // namespace
}  // namespace tw
