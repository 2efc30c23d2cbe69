// Routines (coroutines run by the engine) through the real frame loop.
#include <gtest/gtest.h>

#include "platform/engine/EngineProbe.h"

namespace tw::test {
namespace {

using Lines = std::vector<std::string>;

// Runs coroutines through whole engine frames and checks, by the order of lines in a shared call
// log, where in a frame each kind of wait resumes. The fixture sets up one host object whose probe
// logs its callbacks, next to a system that logs frame markers. Tests start routines on that host,
// directly or from its update hook, then step frames and compare the log, a tick counter or a
// recorded frame number. Later tests cover nesting, stopping, owner changes and errors. The log is
// declared before the engine, so it outlives the probes and system holding a pointer to it.
class RoutineTest : public ::testing::Test {
 protected:
  CallLog log;
  Engine engine;
  Probe* host = nullptr;

  void SetUp() override {
    engine.AddSystem<PhaseMarker>(&log);
    // The frame run below uses up the host's start-up calls and its first update. This is why
    // tests that start a routine from the hook look for updates == 2, which is the first frame
    // they run themselves.
    host = engine.world().CreateObject("host")->AddComponent<Probe>(&log, "h");
    engine.Frame(kFrame);
    log.Clear();
  }
  /// The calls of one frame without the system markers and steps, for ordering checks.
  Lines Frame() {
    // Anything logged before this call is lost, including the first run of a routine started
    // outside a frame.
    log.Clear();
    engine.Frame(kFrame);
    Lines out;
    // Fixed steps follow accumulated time, not frames, so their lines would make exact comparisons
    // depend on timing. The Render and EndFrame markers stay in, because tests place a resume
    // relative to them.
    for (auto& l : log.lines)
      if (l != "sys.BeginFrame" && l != "sys.FixedStep" && l != "h.FixedUpdate") out.push_back(l);
    return out;
  }
};

// The strings are taken by value and so are copied into the coroutine frame, where they survive
// the suspension. The log is only a pointer and must outlive the routine. The type of wait is left
// open so that one body serves each kind of wait.
Routine Mark(CallLog* log, std::string before, auto wait, std::string after) {
  log->Add(before);
  co_await wait;
  log->Add(after);
}

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
  host->StartCoroutine(Mark(&log, "r.begin", NextFrame{}, "r.end"));
  // No frame has run since the start, so this line can only come from within StartCoroutine.
  EXPECT_EQ(log.lines, (Lines{"r.begin"}));
}

TEST_F(RoutineTest, NextFrameResumesAfterTheNextUpdateBeforeLateUpdate) {
  host->onUpdate = [&](Probe& self) {
    // Starting inside Update fixes the starting point within the frame. The counter test makes it
    // happen once, as later updates see 3 and up.
    if (self.updates == 2) self.StartCoroutine(Mark(&log, "r.begin", NextFrame{}, "r.end"));
  };
  EXPECT_EQ(Frame(), (Lines{"h.Update", "r.begin", "h.LateUpdate", "sys.Render", "sys.EndFrame"}));
  EXPECT_EQ(Frame(), (Lines{"h.Update", "r.end", "h.LateUpdate", "sys.Render", "sys.EndFrame"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterDrawingInTheSameFrame) {
  host->onUpdate = [&](Probe& self) {
    if (self.updates == 2) self.StartCoroutine(Mark(&log, "r.begin", WaitForEndOfFrame{}, "r.end"));
  };
  EXPECT_EQ(Frame(), (Lines{"h.Update", "r.begin", "h.LateUpdate", "sys.Render", "r.end", "sys.EndFrame"}));
}

TEST_F(RoutineTest, FixedUpdateWaitResumesAfterThePhysicsStep) {
  host->StartCoroutine(Mark(&log, "r.begin", WaitForFixedUpdate{}, "r.end"));
  // Drops r.begin, which was logged at the start, so that the list below holds one frame only.
  log.Clear();
  engine.Frame(0.02);
  // Fixed steps come before Update, so the routine resumes after the step marker but ahead of
  // h.Update in the same frame.
  EXPECT_EQ(log.lines, (Lines{"sys.BeginFrame", "h.FixedUpdate", "sys.FixedStep", "r.end", "h.Update",
                              "h.LateUpdate", "sys.Render", "sys.EndFrame"}));
}

TEST_F(RoutineTest, FixedUpdateWaitHoldsWhilePaused) {
  engine.clock().set_timeScale(0);
  host->StartCoroutine(Mark(&log, "r.begin", WaitForFixedUpdate{}, "r.end"));
  // At time scale 0 no game time builds up, so no fixed step comes and the wait cannot end however
  // many frames run.
  engine.RunFrames(30);
  EXPECT_EQ(log.Count("r.end"), 0);
  engine.clock().set_timeScale(1);
  engine.RunFrames(2);
  EXPECT_EQ(log.Count("r.end"), 1);
}

// Game-time waits stretch with the time scale: 1.0 s at 0.25 gains 1/240 s per frame and takes 240
// frames. Real-time waits ignore it: 0.5 s is 30 frames at any scale, even 0. A zero wait counts
// as game time and still costs one frame.
struct WaitCase {
  const char* name;
  double gameSeconds;  // < 0: a real-time wait of -gameSeconds
  float timeScale;
  int framesToResume;  // 1/60 s frames run up to and including the one it resumes in
};

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(TimedWaitTest, ResumesOnTheFrameTheTimeIsReached) {
  const WaitCase& tc = GetParam();
  engine.clock().set_timeScale(tc.timeScale);
  int resumedFrame = -1;
  const Clock* clock = &engine.clock();
  auto body = [](double s, const Clock* c, int* out) -> Routine {
    if (s >= 0)
      co_await WaitForSeconds{s};
    else
      co_await WaitForSecondsRealtime{-s};
    *out = c->frameCount();
  };
  int startFrame = engine.clock().frameCount();
  host->StartCoroutine(body(tc.gameSeconds, clock, &resumedFrame));
  // The 20 spare frames let a late resume show up as a wrong number instead of as the initial -1.
  engine.RunFrames(tc.framesToResume + 20);
  // The clock still shows startFrame during the first frame run, so a resume there gives a
  // difference of 0. Adding 1 turns it into a count of frames.
  EXPECT_EQ(resumedFrame - startFrame + 1, tc.framesToResume);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimedWaitTest,
                         ::testing::Values(WaitCase{"HalfSecond", 0.5, 1.0f, 30}, WaitCase{"OneSecond", 1.0, 1.0f, 60},
                                           WaitCase{"OneSecondAtQuarterSpeed", 1.0, 0.25f, 240},
                                           WaitCase{"ZeroWaitsOneFrame", 0.0, 1.0f, 1},
                                           WaitCase{"RealHalfSecondAtQuarterSpeed", -0.5, 0.25f, 30},
                                           WaitCase{"RealHalfSecondPaused", -0.5, 0.0f, 30}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(RoutineTest, WaitUntilResumesOnTheFrameTheConditionHolds) {
  bool open = false;
  int resumedFrame = -1;
  const Clock* clock = &engine.clock();
  // State goes in as parameters, not captures. This closure is a temporary that dies at the end of
  // the statement, while parameters are copied into the coroutine frame and stay valid after the
  // first wait.
  host->StartCoroutine([](bool* flag, const Clock* c, int* out) -> Routine {
    co_await WaitUntil{[flag] { return *flag; }};
    *out = c->frameCount();
  }(&open, clock, &resumedFrame));
  engine.RunFrames(10);
  EXPECT_EQ(resumedFrame, -1);
  // The flag is set during Update and the condition is checked after it, so the routine resumes in
  // that very frame.
  host->onUpdate = [&](Probe&) { open = true; };
  int frame = engine.clock().frameCount();
  engine.Frame(kFrame);
  EXPECT_EQ(resumedFrame, frame);
}

Routine Child(CallLog* log) {
  log->Add("child.begin");
  co_await NextFrame{};
  log->Add("child.middle");
  co_await NextFrame{};
  log->Add("child.end");
}

Routine Quick(CallLog* log) {
  log->Add("quick");
  co_return;
}

Routine Parent(CallLog* log) {
  log->Add("parent.begin");
  co_await Child(log);
  log->Add("parent.after-child");
  co_await Quick(log);  // finishes without waiting: the parent goes on at once
  log->Add("parent.after-quick");
  co_await NextFrame{};
  log->Add("parent.end");
}

// The start runs both routines up to the child's first wait. The first frame reaches child.middle,
// the second ends the child and carries the parent through Quick to its own wait, and the third
// ends the parent.
TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  host->StartCoroutine(Parent(&log));
  EXPECT_EQ(log.lines, (Lines{"parent.begin", "child.begin"}));
  Frame();
  EXPECT_EQ(log.Count("child.middle"), 1);
  EXPECT_EQ(log.Count("parent.after-child"), 0);
  Lines third = Frame();
  EXPECT_EQ(third, (Lines{"h.Update", "child.end", "parent.after-child", "quick", "parent.after-quick", "h.LateUpdate",
                          "sys.Render", "sys.EndFrame"}));
  // Index 0 is h.Update, so the resumed parent comes right after it.
  EXPECT_EQ(Frame()[1], "parent.end");
  EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

// Counts once at the start and once per frame, so n frames leave n + 1. It never ends by itself; a
// test has to stop it or its owner.
Routine Ticker(int* count) {
  for (;;) {
    ++*count;
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatRoutine) {
  int a = 0, b = 0;
  RoutineId ida = host->StartCoroutine(Ticker(&a));
  host->StartCoroutine(Ticker(&b));
  engine.RunFrames(3);
  EXPECT_EQ(a, 4);
  host->StopCoroutine(ida);
  engine.RunFrames(3);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 7);
  host->StopAllCoroutines();
  engine.RunFrames(3);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, StoppingANestedRoutineStopsTheWholeChain) {
  RoutineId id = host->StartCoroutine(Parent(&log));
  // The id belongs to the parent, yet it is the child that is suspended at this point, so stopping
  // must reach down to it.
  host->StopCoroutine(id);
  engine.RunFrames(5);
  EXPECT_EQ(log.Count("child.middle"), 0);
  EXPECT_EQ(log.Count("parent.end"), 0);
}

// Ticks stand at 3 when act is called: one from the start and two from frames. A routine that goes
// on for three more frames reaches 6.
struct OwnerCase {
  const char* name;
  void (*act)(Probe&);
  void (*undo)(Probe&);  // null: nothing to undo
  int expectedTicks;      // 3 when it was stopped at once
};

class RoutineOwnerTest : public RoutineTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(RoutineOwnerTest, WhatHappensToARoutineWhenItsOwnerChanges) {
  const OwnerCase& tc = GetParam();
  int ticks = 0;
  host->StartCoroutine(Ticker(&ticks));
  engine.RunFrames(2);
  ASSERT_EQ(ticks, 3);
  tc.act(*host);
  engine.RunFrames(3);
  // Undo must stay null for the destroy cases, since host no longer points to a live probe after
  // the frames above.
  if (tc.undo) {
    tc.undo(*host);
    engine.RunFrames(3);
  }
  EXPECT_EQ(ticks, tc.expectedTicks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineOwnerTest,
    ::testing::Values(
        OwnerCase{"DisabledComponentGoesOn", [](Probe& p) { p.set_enabled(false); }, nullptr, 6},
        OwnerCase{"DeactivatedObjectStops", [](Probe& p) { p.gameObject()->SetActive(false); }, nullptr, 3},
        OwnerCase{"ReactivatedObjectDoesNotResume", [](Probe& p) { p.gameObject()->SetActive(false); },
                  [](Probe& p) { p.gameObject()->SetActive(true); }, 3},
        OwnerCase{"DeactivatedParentStops",
                  [](Probe& p) {
                    GameObject* parent = p.gameObject()->world().CreateObject("parent");
                    p.transform().SetParent(&parent->transform());
                    // The host's own active flag is untouched here; it goes inactive only through
                    // its parent.
                    parent->SetActive(false);
                  },
                  nullptr, 3},
        // A destroy takes effect at the end of the next frame, so that frame still ticks once.
        OwnerCase{"DestroyedObjectStops", [](Probe& p) { p.gameObject()->world().Destroy(p.gameObject()); }, nullptr, 4},
        OwnerCase{"DestroyedComponentStops", [](Probe& p) { p.gameObject()->world().Destroy(&p); }, nullptr, 4}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectStopsThere) {
  host->StartCoroutine([](Probe* p, CallLog* l) -> Routine {
    co_await NextFrame{};
    p->gameObject()->SetActive(false);
    l->Add("after-deactivate");  // the current run goes on to the next wait
    co_await NextFrame{};
    l->Add("never");
  }(host, &log));
  engine.RunFrames(3);
  // Reactivating shows that the routine was ended and not merely held at its wait.
  host->gameObject()->SetActive(true);
  engine.RunFrames(3);
  EXPECT_EQ(log.Count("after-deactivate"), 1);
  EXPECT_EQ(log.Count("never"), 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAnErrorAndRunsNothing) {
  LogCapture capture;
  host->gameObject()->SetActive(false);
  RoutineId id = host->StartCoroutine(Mark(&log, "r.begin", NextFrame{}, "r.end"));
  // Id 0 means that no routine was started.
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(log.Count("r.begin"), 0);
  EXPECT_TRUE(capture.HasError("inactive"));
}

TEST_F(RoutineTest, AnExceptionStopsTheRoutineWithAnErrorLine) {
  LogCapture capture;
  host->StartCoroutine([](CallLog* l) -> Routine {
    // The wait moves the throw into a frame, so it is the scheduler's resume that meets the
    // exception and not the StartCoroutine call.
    co_await NextFrame{};
    throw std::runtime_error("boom");
    l->Add("never");
  }(&log));
  engine.RunFrames(3);
  EXPECT_TRUE(capture.HasError("exception"));
  EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, RoutinesStartedByARoutineWaitForTheirOwnTurn) {
  int inner = 0;
  host->StartCoroutine([](Probe* p, int* n) -> Routine {
    co_await NextFrame{};
    p->StartCoroutine(Ticker(n));
  }(host, &inner));
  engine.RunFrames(1);
  // A value of 2 here would mean that the new routine was also resumed in the pass that started
  // it.
  EXPECT_EQ(inner, 1);  // its first run, at once
  engine.RunFrames(1);
  EXPECT_EQ(inner, 2);
}

}  // namespace
}  // namespace tw::test
