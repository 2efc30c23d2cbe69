// Frame pacing by memory class and the on-demand render interval: the pacer's deadlines on
// the virtual monotonic clock, and the render interval of a real stage as a player builds
// and test-runs it.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/PacingClock.h"
#include "platform/render/Graphics.h"
#include "services/FPS_InGame.h"
#include "services/FPS_MainMenu.h"
#include "services/FrameRateManager.h"
#include "testrun/TestRunFixture.h"

namespace tw {
namespace {

struct MemoryCase {
  int megabytes;
  float rate;
  int quality;
};

TEST(FrameRateManager, MemoryClassesSetTheRateAndExactly3000KeepsTheDefaults) {
  const MemoryCase cases[] = {{512, 29, 1},  {2999, 29, 1}, {3000, 60, 0}, {3001, 35, 2},
                              {5000, 35, 2}, {5001, 50, 3}, {32000, 50, 3}};
  for (const auto& c : cases) {
    float rate = 60;
    int quality = 0;
    FrameRateManager::Classify(c.megabytes, rate, quality);
    EXPECT_EQ(rate, c.rate) << c.megabytes << " MB";
    EXPECT_EQ(quality, c.quality) << c.megabytes << " MB";
  }
}

class Pacing : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = engine_.AddSystem<VirtualPacingClock>(engine_);
    manager_ = engine_.world().CreateObject("Advanced FPS Counter")->AddComponent<FrameRateManager>();
    manager_->systemMemorySize = 8000;  // 50 frames per second, whatever this machine has
    manager_->ChangeFrame_OfftCar();
  }
  static constexpr int64_t kPeriod = PacingClock::kTicksPerSecond / 50;

  Engine engine_;
  VirtualPacingClock* clock_ = nullptr;
  FrameRateManager* manager_ = nullptr;
};

TEST_F(Pacing, FastFramesSleepUpToTheDeadlineAndTheEngineNeverCapsOnItsOwn) {
  EXPECT_EQ(engine_.clock().targetFrameRate(), 9999);
  EXPECT_EQ(engine_.clock().vSyncCount(), 0);
  int64_t start = manager_->currentFrameTime;
  engine_.RunFrames(100, 0.005);
  EXPECT_EQ(clock_->sleeps(), 100);
  EXPECT_EQ(manager_->currentFrameTime, start + 100 * kPeriod);
  // Every frame ends on its deadline: 100 frames take 100 periods of the clock.
  EXPECT_NEAR(static_cast<double>(clock_->NowTicks() - start), 100.0 * kPeriod, 1e5);
}

TEST_F(Pacing, ALateFrameIsMadeUpByShorterWaitsWithoutSleeping) {
  engine_.RunFrames(5, 0.005);
  int before = clock_->sleeps();
  engine_.RunFrames(1, 0.105);  // five periods late
  EXPECT_EQ(clock_->sleeps(), before);
  // Each 5 ms frame now gains 15 ms on the schedule: about six frames without a sleep.
  int caughtUpAfter = 0;
  for (int i = 1; i <= 20 && clock_->sleeps() == before; ++i) {
    engine_.RunFrames(1, 0.005);
    caughtUpAfter = i;
  }
  EXPECT_GE(caughtUpAfter, 5);
  EXPECT_LE(caughtUpAfter, 7);
}

TEST_F(Pacing, RestartingResetsTheDeadlineToNowAndKeepsOneRoutine) {
  engine_.RunFrames(3, 0.1);  // deadlines fall behind
  size_t routines = engine_.scheduler().runningCount();
  manager_->ChangeFrame_OfftCar();
  manager_->ChangeFrame_OfftCar();
  EXPECT_EQ(manager_->currentFrameTime, clock_->NowTicks());
  int before = clock_->sleeps();
  engine_.RunFrames(1, 0.005);
  EXPECT_EQ(engine_.scheduler().runningCount(), routines);
  EXPECT_EQ(clock_->sleeps(), before + 1);  // one routine: one sleep a frame
}

/// The render interval on stage 1A, as a player builds and runs it.
class RenderInterval : public test::TestRunFixture {
 protected:
  void SetUp() override { Open("1A"); }
  int Interval() { return Graphics::Of(engine()).renderInterval(); }
  bool Drawn() { return Graphics::Of(engine()).WillRender(frame() - 1); }
};

TEST_F(RenderInterval, IdleBuildingDrawsEveryFourthFrameAndInputDrawsAtOnce) {
  ASSERT_NE(world().Find("Advanced FPS Counter"), nullptr);
  Frames(8);
  EXPECT_EQ(Interval(), 4);

  // A pointer move on a frame the interval would skip is drawn anyway.
  int f = frame() + 1;
  if (f % 4 == 0) ++f;
  script_.At(f, {InputEvent::Type::PointerMove, {300, 300}});
  while (frame() <= f) Frames(1);
  EXPECT_FALSE(f % 4 == 0);
  EXPECT_TRUE(Graphics::Of(engine()).WillRender(f));

  // Holding the button (a beam being drawn) draws every second frame.
  script_.At(frame() + 1, {InputEvent::Type::PointerDown, {300, 300}, 0});
  Frames(3);
  EXPECT_EQ(Interval(), 2);
  script_.At(frame() + 1, {InputEvent::Type::PointerUp, {300, 300}, 0});
  Frames(3);
  EXPECT_EQ(Interval(), 4);

  world().FindObjectOfType<FPS_InGame>()->_MoveSlowlyTransisi = true;
  Frames(1);
  EXPECT_EQ(Interval(), 2);
}

TEST_F(RenderInterval, ATestRunDrawsEveryFrameOnceTheEngineRuns) {
  BuildSolution(GameDataDir() + "/solutions/1A.json");
  Play();
  Frames(2);
  EXPECT_EQ(Interval(), 2);  // the engine is off until Run
  StartRun();
  ASSERT_TRUE(Driver()->IgnitionEngine);
  Frames(2);
  EXPECT_EQ(Interval(), 1);
}

TEST(FPS_MainMenu, PacesTheEngineAt60AndDrawsEverySecondFrame) {
  Engine engine;
  engine.world().CreateObject("Advanced FPS Counter")->AddComponent<FPS_MainMenu>();
  EXPECT_EQ(engine.clock().targetFrameRate(), 60);
  EXPECT_EQ(engine.clock().vSyncCount(), 0);
  EXPECT_EQ(Graphics::Of(engine).renderInterval(), 2);
}

}  // namespace
}  // namespace tw
