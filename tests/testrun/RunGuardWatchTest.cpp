// The game's own test run (the window's, a screenshot replay's) is guarded as the headless
// runner's is: a body that flies off stops it at once, and so does a run that falls far
// behind real time; game time then stands still and the failed panel says why. Back in
// building, the next run is watched afresh.
#include <gtest/gtest.h>

#include "construction/BridgeBuilderGUI.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiText.h"
#include "shared/ChildAt.h"
#include "shared/Tags.h"
#include "TestRunFixture.h"
#include "testrun/RunGuard.h"
#include "testrun/RunGuardWatch.h"
#include "testrun/TestRunNames.h"

namespace tw {
namespace {

class RunGuardWatchTest : public test::TestRunFixture {
 protected:
  void SetUp() override {
    Open("1B");
    BuildSolution(DataFile("solutions/1B.json"));
    StartRun();
    ASSERT_TRUE(watch().watching);
    ASSERT_EQ(watch().stopped, "");
  }
  RunGuardWatch& watch() { return *world().FindObjectOfType<RunGuardWatch>(); }
  GameObject* failedPanel() { return ChildAt(world().Find(Names::kDCanvasDisp), 1); }
  std::string failedLine() { return failedPanel()->transform().Find("FailedText")->gameObject()->GetComponent<UiText>()->text; }
  void BackToBuilding() {
    Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>()->Draw();
    Frames(2);
  }
};

TEST_F(RunGuardWatchTest, ABodyFlungOffStopsTheRunWithTheFailedPanel) {
  Rigidbody* flung = Body();
  flung->set_velocity({RunGuard::kRunawaySpeed * 3, 0, 0});
  Frames(1);
  EXPECT_NE(watch().stopped.find("the simulation blew up"), std::string::npos) << watch().stopped;
  EXPECT_TRUE(failedPanel()->activeSelf());
  EXPECT_EQ(failedLine(), TestRunNames::kBlewUpText);
  EXPECT_EQ(engine().clock().timeScale(), 0);
  // Whatever sets the time going again (a pause closed over the panel), nothing moves on.
  engine().clock().set_timeScale(1);
  Vec3 at = flung->transform().position();
  Frames(3);
  EXPECT_EQ(engine().clock().timeScale(), 0);
  EXPECT_LT(Vec3::Distance(at, flung->transform().position()), 12.0f) << "at most one frame's steps";

  BackToBuilding();
  EXPECT_FALSE(watch().watching);
  EXPECT_EQ(watch().stopped, "");
  EXPECT_EQ(engine().clock().timeScale(), 1);
  StartRun();
  Seconds(2);
  EXPECT_EQ(watch().stopped, "") << "the next run goes on";
  EXPECT_GT(watch().gameSeconds, 1);
}

TEST_F(RunGuardWatchTest, ARunFarBehindRealTimeStopsButAPausedOneDoesNot) {
  // Paused: real time passes and game time does not; that is not a slow run.
  engine().clock().set_timeScale(0);
  engine().RunFrames(10, 4.0);
  EXPECT_EQ(watch().stopped, "");
  double pausedWall = watch().wallSeconds;
  EXPECT_LT(pausedWall, 3);
  // Each frame takes 5 s of real time but advances game time by at most a third of a second:
  // the run is fifteen times behind real time, past the allowance after some 20 frames.
  engine().clock().set_timeScale(1);
  int frames = 0;
  while (frames < 60 && watch().stopped.empty()) engine().RunFrames(1, RunGuardWatch::kLongestCountedFrame), ++frames;
  EXPECT_GT(frames, 10);
  EXPECT_NE(watch().stopped.find("of wall time for"), std::string::npos) << watch().stopped;
  EXPECT_TRUE(failedPanel()->activeSelf());
  EXPECT_EQ(failedLine(), TestRunNames::kTooSlowText);
  // One stall of the whole program counts as a few seconds, not as its length.
  BackToBuilding();
  StartRun();
  engine().RunFrames(1, 600.0);
  EXPECT_EQ(watch().stopped, "");
  EXPECT_LE(watch().wallSeconds, RunGuardWatch::kLongestCountedFrame + 2);
}

}  // namespace
}  // namespace tw
