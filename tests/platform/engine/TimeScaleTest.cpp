// Game time, the time scale and the fixed physics step, counted through the frame loop.
#include <gtest/gtest.h>

#include "platform/engine/EngineProbe.h"

namespace tw::test {
namespace {

// Runs an engine for a set number of frames of known length and compares the fixed steps, updates
// and clock readings that result. The table-driven cases set the step and the scale first, then
// create a probe, run the frames and check the counts. The later tests set the scale to 0.25 or 0
// and look at which delta time a component reads, and when coroutine waits, named calls and timed
// destroys come due. Those in game time follow the scaled clock, while updates and real-time waits
// carry on regardless.
struct StepCase {
  const char* name;
  float fixedStep;     // s
  double frameLength;  // real s
  float timeScale;
  int frames;
  // Whole steps that fit into the game time: 60 frames at scale 0.25 make 0.25 s, which is 12.5
  // steps of 0.02 s, so 12 run.
  int expectedSteps;
  double expectedGameTime;  // s
};

class FixedStepCountTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepCountTest, StepsFollowGameTime) {
  const StepCase& tc = GetParam();
  Engine engine;
  engine.clock().set_fixedDeltaTime(tc.fixedStep);
  engine.clock().set_timeScale(tc.timeScale);
  Probe* p = engine.world().CreateObject("counter")->AddComponent<Probe>();
  engine.RunFrames(tc.frames, tc.frameLength);
  EXPECT_EQ(p->fixedUpdates, tc.expectedSteps);
  EXPECT_EQ(p->updates, tc.frames);
  EXPECT_NEAR(engine.clock().time(), tc.expectedGameTime, 1e-4);
  // Neither the scale nor the cap touches real time: the stalled case expects 1.0 s here but only
  // a third of a second of game time.
  EXPECT_NEAR(engine.clock().realtimeSinceStartup(), tc.frames * tc.frameLength, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedStepCountTest,
    ::testing::Values(
        // 0.02 s steps with 1/60 s frames: 50 steps per game second.
        StepCase{"OneSecondAt60fps", 0.02f, 1.0 / 60, 1.0f, 60, 50, 1.0},
        StepCase{"TenSecondsAt60fps", 0.02f, 1.0 / 60, 1.0f, 600, 500, 10.0},
        StepCase{"FramesOfOneStep", 0.02f, 0.02, 1.0f, 50, 50, 1.0},
        // Scale 0.25: four real seconds make one game second, still 50 steps.
        StepCase{"QuarterSpeedFourRealSeconds", 0.02f, 1.0 / 60, 0.25f, 240, 50, 1.0},
        StepCase{"QuarterSpeedOneRealSecond", 0.02f, 1.0 / 60, 0.25f, 60, 12, 0.25},
        // Scale 0: frames go on, physics and game time stand still.
        StepCase{"Paused", 0.02f, 1.0 / 60, 0.0f, 600, 0, 0.0},
        StepCase{"DoubleSpeed", 0.02f, 1.0 / 60, 2.0f, 60, 100, 2.0},
        StepCase{"FinerStep", 0.01f, 1.0 / 60, 1.0f, 60, 100, 1.0},
        // A stalled 1 s frame advances game time by at most a third of a second.
        StepCase{"StalledFrameIsCapped", 0.02f, 1.0, 1.0f, 1, 16, 1.0 / 3.0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TimeScaleTest, DeltaTimeIsScaledAndReadsTheStepInsideAStep) {
  Engine engine;
  engine.clock().set_timeScale(0.25f);
  // No delta time is negative, so a callback that did not run leaves -1 and fails the checks.
  float insideStep = -1, inUpdate = -1, unscaled = -1;
  Probe* p = engine.world().CreateObject("a")->AddComponent<Probe>();
  p->onFixedUpdate = [&](Probe& self) { insideStep = self.engine().clock().deltaTime(); };
  p->onUpdate = [&](Probe& self) {
    inUpdate = self.engine().clock().deltaTime();
    unscaled = self.engine().clock().unscaledDeltaTime();
  };
  // Ten frames make 10 * 0.25 / 60 = 0.042 game seconds, enough for two 0.02 s steps; with fewer
  // than five frames the fixed callback would not run at all.
  engine.RunFrames(10);
  EXPECT_FLOAT_EQ(insideStep, 0.02f);
  EXPECT_FLOAT_EQ(inUpdate, 0.25f / 60.0f);
  EXPECT_FLOAT_EQ(unscaled, 1.0f / 60.0f);
}

TEST(TimeScaleTest, PauseStopsGameWaitsCallsAndTimedDestroysButNotRealTimeWaits) {
  Engine engine;
  World& world = engine.world();
  CallLog log;
  class Clockwork : public Behaviour<Clockwork> {
   public:
    CallLog* log = nullptr;
    const MethodTable* Methods() const override {
      // Invoke and IsInvoking below refer to the method by the string entered here, so the two
      // must match.
      static const MethodTable table = MakeMethods<Clockwork>({{"Ring", &Clockwork::Ring}});
      return &table;
    }
    void Ring() { log->Add("ring"); }
  };
  auto* c = world.CreateObject("clock")->AddComponent<Clockwork>();
  c->log = &log;
  GameObject* doomed = world.CreateObject("doomed");
  // The raw pointer cannot tell whether its object still exists; the Ref turns false once the
  // object is destroyed.
  Ref<GameObject> doomedRef(doomed);

  engine.clock().set_timeScale(0);
  // The log goes in as a parameter because parameters are copied into the coroutine frame; a
  // capture would live in the lambda temporary, which is gone when this statement ends.
  c->StartCoroutine([](CallLog* l) -> Routine {
    co_await WaitForSeconds{0.5};
    l->Add("game");
  }(&log));
  c->StartCoroutine([](CallLog* l) -> Routine {
    co_await WaitForSecondsRealtime{0.5};
    l->Add("real");
  }(&log));
  c->Invoke("Ring", 0.5f);
  world.Destroy(doomed, 0.5f);

  engine.RunFrames(120);  // two real seconds, no game time
  EXPECT_EQ(log.lines, (std::vector<std::string>{"real"}));
  EXPECT_TRUE(doomedRef);
  EXPECT_TRUE(c->IsInvoking("Ring"));

  engine.clock().set_timeScale(1);
  engine.RunFrames(29);
  EXPECT_EQ(log.lines.size(), 1u) << "0.483 game seconds of 0.5";
  // The thirtieth frame reaches 0.5 s, so the wait, the call and the destroy all come due in it,
  // with the coroutine resuming before the invoked method.
  engine.RunFrames(1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"real", "game", "ring"}));
  EXPECT_FALSE(doomedRef);
}

TEST(TimeScaleTest, QuarterSpeedMakesAGameSecondWaitLastFourRealSeconds) {
  Engine engine;
  engine.clock().set_timeScale(0.25f);
  // Starts the waits at a real time of 0.05 s, so one counted from startup would end 0.05 s early,
  // outside the one-frame tolerance below.
  engine.RunFrames(3);
  double startReal = engine.clock().realtimeSinceStartup();
  double resumedReal = -1, realWaitResumed = -1;
  Probe* p = engine.world().CreateObject("a")->AddComponent<Probe>();
  const Clock* clock = &engine.clock();
  p->StartCoroutine([](const Clock* c, double* out) -> Routine {
    co_await WaitForSeconds{1.0};
    *out = c->realtimeSinceStartup();
  }(clock, &resumedReal));
  p->StartCoroutine([](const Clock* c, double* out) -> Routine {
    co_await WaitForSecondsRealtime{1.0};
    *out = c->realtimeSinceStartup();
  }(clock, &realWaitResumed));
  // Five real seconds, or 1.25 game seconds, so both waits have room to end.
  engine.RunFrames(300);
  // A wait can end only on a frame, hence up to one frame late.
  EXPECT_NEAR(resumedReal - startReal, 4.0, 1.0 / 60 + 1e-6);
  EXPECT_NEAR(realWaitResumed - startReal, 1.0, 1.0 / 60 + 1e-6);
}

}  // namespace
}  // namespace tw::test
