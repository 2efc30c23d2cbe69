/*
 * Drives whole test runs through the fixture, pressing Run and the pedals as a player would and
 * stepping the simulation, then reads the vehicle controller, its physics body, the UI and the
 * sounds. Most checks are about timing: the delay before a vehicle starts, and the waits between a
 * finish or a fall and its hand-over. These are pinned by sampling just before and just after the
 * expected moment, so the Seconds calls within a test add up and cannot be changed one at a time.
 * Flat stages isolate the controller from bridge behaviour, while the fall and ship tests open a
 * stage with a gap or a ship lane.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestRunFixture.h"
#include "construction/BridgeSetup.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/CanvasGroup.h"
#include "services/AudioSemiLoop.h"
#include "shared/Tags.h"
#include "screens/Lerper2.h"
#include "services/AnalyticsLog.h"
#include "testrun/MoveShip.h"
#include "testrun/SingleBar.h"

namespace tw {
namespace {

using test::TestRunFixture;

// Counts matching lines, not matches: a line holding the text twice adds one. A file that cannot
// be opened gives 0.
int CountLines(const std::string& path, const std::string& containing) {
  std::ifstream in(path);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.find(containing) != std::string::npos ? 1 : 0;
  return n;
}

class TestRunController : public TestRunFixture {
 protected:
  SingleBar* RunToggle() { return world().Find("SC_StartChild")->GetComponent<SingleBar>(); }
  /// A finish box right ahead of the car on flat ground.
  void OpenFlatWithNearFinish(const std::string& kind = "car") {
    OpenFlat("1A", [&](StageData& s) {
      // The vehicle starts at x = -14 and the box spans x = 0 to 4, so there is a run-up of 14
      // before the finish.
      s.vehicles = {{kind, {-14, 0.8f}}};
      s.finish = {{0, 0}, {4, 4}};
    });
  }
};

TEST_F(TestRunController, RunDuringTheFirstLookupsStartsOnlyOnceTheyAreDone) {
  OpenFlat("1A");
  Play();
  // Gas is held before Run is even pressed, so only the start delay can be what keeps the car in
  // place below.
  GasDown();
  PressRun();
  ASSERT_TRUE(RunToggle()->Active);
  Seconds(1.0);
  EXPECT_FALSE(Lead()->IsStarted());
  EXPECT_TRUE(Body()->isKinematic());
  EXPECT_NEAR(X(), -14, 1e-4f);
  EXPECT_TRUE(world().Find("LandasanMobil"));
  // 1.0 + 0.4 = 1.4 s after the press: the start has to fall between the two samples.
  Seconds(0.4);
  EXPECT_TRUE(Lead()->IsStarted());
  EXPECT_FALSE(Body()->isKinematic());
  EXPECT_TRUE(Driver()->IgnitionEngine);
  EXPECT_EQ(world().Find("LandasanMobil"), nullptr) << "the launch platform is hidden";
  Seconds(2);
  EXPECT_GT(X(), -12);
}

TEST_F(TestRunController, RunOffPutsTheVehicleBackAndClearsThePedals) {
  OpenFlat("1A");
  StartRun();
  GasDown();
  Seconds(2);
  ASSERT_GT(X(), -10);
  PressRun();  // off
  Steps(2);
  EXPECT_FALSE(Lead()->IsStarted());
  EXPECT_TRUE(Body()->isKinematic());
  EXPECT_FALSE(Lead()->GasHeld);
  EXPECT_FALSE(Driver()->IgnitionEngine);
  EXPECT_NEAR(Vec3::Distance(Lead()->transform().position(), Lead()->OriginalPosition), 0, 1e-4f);
  EXPECT_TRUE(world().Find("LandasanMobil"));
  // The pedals follow the toggle within a frame.
  EXPECT_FALSE(Pedal(true)->gameObject()->activeInHierarchy());
}

TEST_F(TestRunController, ARunPressWhileBuildingIsUndone) {
  OpenFlat("1A");
  // Presses the button itself while the stage is still in building, with no Play() before it.
  world().Find("Run")->GetComponent<UiButton>()->Press();
  Frames(2);
  EXPECT_FALSE(RunToggle()->Active);
  EXPECT_EQ(RunToggle()->Check, 0);
  // Longer than the 1.4 s within which a real run starts, so a start that was merely delayed would
  // show up here.
  Seconds(2);
  EXPECT_FALSE(Lead()->IsStarted());
}

TEST_F(TestRunController, FinishBrakesHandsOverAfter2_8sAndPlaysTheBrakeSoundOnce) {
  OpenFlatWithNearFinish("truck");
  StartRun();
  GasDown();
  NewPower* p = Lead();
  // The step limit keeps a vehicle that never arrives from hanging the test; the assertion after
  // the loop tells the two exits apart.
  for (int i = 0; i < 800 && !p->Finished; ++i) Steps(1);
  ASSERT_TRUE(p->Finished);
  Steps(2);
  EXPECT_FALSE(Driver()->IgnitionEngine);
  EXPECT_FLOAT_EQ(Kit()->acceleration, 0);
  EXPECT_FLOAT_EQ(Kit()->brake, 40 * 1.5f);
  EXPECT_FLOAT_EQ(world().Find("1N_CanvasButton2")->GetComponent<CanvasGroup>()->alpha, 0.5f);
  EXPECT_TRUE(world().Find("2N_RealButton2")->transform().GetChild(5)->gameObject()->activeSelf());

  AudioSource* sfx = world().Find("BrakeSfx")->GetComponent<AudioSource>();
  // The sound must still be silent just after the finish; 1.1 s later exactly one shot has been
  // played.
  EXPECT_EQ(sfx->oneShotCount(), 0u);
  Seconds(1.1);
  EXPECT_EQ(sfx->oneShotCount(), 1u) << "the truck's brake sound 1 s after the finish";
  EXPECT_TRUE(Driver()->_hasPlayedFinishBrake);
  auto* lerp = Camera::main(engine())->gameObject()->GetComponent<Lerper2>();
  // The camera's Lerper2 stays off while the vehicle brakes and is switched on only with the
  // hand-over, checked further down.
  EXPECT_FALSE(lerp->enabled());
  Seconds(1.5);  // 2.6 s after the finish
  EXPECT_EQ(p->outcome, NewPower::Outcome::None);
  EXPECT_LE(sfx->oneShotCount(), 1u) << "never a second one";
  // 1.1 + 1.5 + 0.4 = 3.0 s since the finish, so the two outcome checks at 2.6 and 3.0 s enclose
  // the 2.8 s hand-over.
  Seconds(0.4);
  EXPECT_EQ(p->outcome, NewPower::Outcome::Finished);
  EXPECT_TRUE(lerp->enabled());
  EXPECT_TRUE(lerp->FinishDisp);
  EXPECT_EQ(CountLines(engine().GetSystem<AnalyticsLog>()->path(), "\"event\":\"level_complete\""), 1)
      << "the finish is reported once";
  EXPECT_FALSE(world().Find("AudioSemi")->GetComponent<AudioSemiLoop>()->Allowed);
  EXPECT_LT(std::abs(Driver()->Speed), 0.5f) << "braked to a stop";

  // Run off and on again after the finish: back on the start pose, not restarted.
  PressRun();
  Steps(2);
  PressRun();
  Seconds(1);
  EXPECT_FALSE(Lead()->IsStarted());
  EXPECT_FALSE(Driver()->IgnitionEngine);
  EXPECT_NEAR(X(), -14, 1e-3f);
}

TEST_F(TestRunController, AVehicleWithoutTheFinishFlagDrivesThrough) {
  OpenFlatWithNearFinish();
  // Must be cleared before the run; the vehicle then crosses the same box without setting
  // Finished.
  Lead()->AsTriggerFinish = false;
  StartRun();
  GasDown();
  Seconds(8);
  EXPECT_GT(X(), 4 + 1.7f) << "all through the finish box (it stops at the stop target beyond)";
  EXPECT_FALSE(Lead()->Finished);
}

TEST_F(TestRunController, FallingFreezesTheCarShowsTheFailPanelAfter1_5sAndCyclesTheHint) {
  Open("1A");  // no bridge: the car drives into the gap
  GameObject* failed = world().Find("D_CanvasDisp")->transform().GetChild(1)->gameObject();
  ASSERT_FALSE(failed->activeSelf());
  // The hint index moves on by one per fall and wraps after the third: 1, 2, then back to 0.
  int expectedHint[] = {1, 2, 0};
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    StartRun();
    GasDown();
    NewPower* p = Lead();
    int steps = 0;
    while (!Body()->isKinematic() && steps++ < 1000) Steps(1);
    ASSERT_TRUE(Body()->isKinematic()) << "frozen where it fell";
    // The place is noted at the moment of freezing and y is compared again 1.6 s later, which
    // shows that the body no longer sinks.
    float x = X(), y = p->transform().position().y;
    EXPECT_GT(x, -7);
    EXPECT_LT(y, -2);  // the body box's bottom is inside the fall box (top y = −4)
    EXPECT_EQ(setup().HintRemindInt, expectedHint[run]);
    Seconds(1.4);
    EXPECT_FALSE(failed->activeSelf());
    // 1.4 + 0.2 = 1.6 s: the panel must be hidden at the first sample and shown at the second,
    // around the 1.5 s delay.
    Seconds(0.2);
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_EQ(p->outcome, NewPower::Outcome::Failed);
    EXPECT_NEAR(p->transform().position().y, y, 1e-4f);
    // Back to building and again.
    failed->SetActive(false);
    // The outcome is cleared by hand, as the panel is closed by hand above, so the next pass of
    // the loop cannot read this run's failure as its own.
    p->outcome = NewPower::Outcome::None;
    Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>()->Draw();
    Frames(3);
  }
}

TEST_F(TestRunController, AShipStageWaitsForTheShipAndAStageWithoutStarterOrShipStarts) {
  // A ship that sails at once, on a stage built without rams: the vehicle waits until the
  // ship has reached the end of its lane.
  Open("1A", [](StageData& s) {
    s.shipLane = PlaneBox{{-7, -5}, {1, -3}};
    s.NonHydroMap = true;
    s.banks = {{{-60, -12}, {400, -12}, {400, 0}, {-60, 0}}};
  });
  GameObject* ship = world().FindWithTag("ShipDestroy");
  ASSERT_TRUE(ship);
  auto* mover = ship->GetComponent<MoveShip>();
  StartRun();
  EXPECT_TRUE(mover->TanpaHydroBeam);
  EXPECT_FALSE(Lead()->IsStarted()) << "waits while the ship passes";
  while (mover->PassedSeconds < 0 && engine().clock().time() < 30) Steps(1);
  // PassedSeconds is negative until the ship has passed, so a positive value also shows that the
  // loop did not just run into its 30 s limit.
  EXPECT_GT(mover->PassedSeconds, 0);
  Steps(2);
  EXPECT_TRUE(Lead()->IsStarted());

  // Without the hydraulic starter object the span counts as fixed: the vehicle starts.
  Open("1A", [](StageData& s) { s.HydraulicMap = true; });
  // Removed at once and before the run starts, so the start logic never sees the object.
  world().DestroyImmediate(world().Find("BridgeSetup"));
  StartRun();
  EXPECT_TRUE(Lead()->IsStarted());
}

TEST_F(TestRunController, PedalsReleaseEachOtherAndTheEngineLoopFollowsRun) {
  OpenFlat("1A");
  Play();
  auto* loop = world().Find("AudioSemi")->GetComponent<AudioSemiLoop>();
  ASSERT_TRUE(loop->Allowed);
  PressRun();
  EXPECT_TRUE(loop->playing()) << "the Run button starts the engine loop";
  EXPECT_TRUE(Pedal(true)->gameObject()->activeInHierarchy());
  // Lets the start delay run out, so the pedals act on a vehicle that has started.
  Seconds(1.4);
  NewPower* p = Lead();
  GasDown();
  EXPECT_TRUE(p->GasHeld);
  BrakeDown();
  EXPECT_FALSE(p->GasHeld);
  EXPECT_TRUE(p->BrakeHeld);
  // Gas was already released by the brake press; this late release must not touch the brake.
  GasUp();
  EXPECT_TRUE(p->BrakeHeld) << "releasing gas keeps the brake";
  BrakeUp();
  GasDown();
  Seconds(3);
  float pitch = loop->Audio->pitch;
  float rpm = Driver()->EngineRPM;
  // The expected pitch is linear in engine speed: 1000 rpm gives 0.8, 3500 gives 1.4 and 6000
  // gives 2.0. The tolerance of 0.15 equals 625 rpm.
  EXPECT_NEAR(pitch, (rpm - 1000) / 5000 * 1.2f + 0.8f, 0.15f) << "the loop's pitch follows the engine speed";
  EXPECT_GT(pitch, 1.0f);
  PressRun();
  EXPECT_FALSE(loop->playing()) << "pressing Run again stops it";
}

}  // namespace
}  // namespace tw
