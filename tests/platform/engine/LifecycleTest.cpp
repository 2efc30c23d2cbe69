// Order of the lifecycle calls, run through the real frame loop.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/engine/EngineProbe.h"

namespace tw::test {
namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  CallLog log;  // outlives the engine, which still calls probes while shutting down
  Engine engine;
  World& world = engine.world();
};

TEST_F(LifecycleTest, CreationThenFirstFrameRunsAwakeEnableStartBeforeFirstStepAndUpdate) {
  GameObject* o = world.CreateObject("a");
  // The arguments after the type go to the Probe constructor. The id "p" becomes the prefix of its
  // lines, which Of and Count use to pick them out.
  o->AddComponent<Probe>(&log, "p");
  EXPECT_EQ(log.Of("p"), (Lines{"Awake", "OnEnable"}));  // at once, not at the next frame

  engine.Frame(0.02);  // exactly one physics step in this frame
  EXPECT_EQ(log.Of("p"), (Lines{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));

  engine.Frame(0.02);
  EXPECT_EQ(log.Count("p.Start"), 1);
  EXPECT_EQ(log.Count("p.Update"), 2);
  EXPECT_EQ(log.Count("p.FixedUpdate"), 2);
}

TEST_F(LifecycleTest, FramePhasesFollowTheDocumentedOrder) {
  // The marker and the probe write to the same log, so comparing the whole list checks how system
  // phases and component calls interleave, not just the order within each.
  engine.AddSystem<PhaseMarker>(&log);
  world.CreateObject("a")->AddComponent<Probe>(&log, "p");
  engine.Frame(0.02);  // first frame: pending Start, one step
  EXPECT_EQ(log.lines, (Lines{"p.Awake", "p.OnEnable", "sys.BeginFrame", "p.Start", "p.FixedUpdate", "sys.FixedStep",
                              "p.Update", "p.LateUpdate", "sys.Render", "sys.EndFrame"}));
}

TEST_F(LifecycleTest, ComponentsAreCalledInCreationOrderWithinEachPass) {
  // The ids are deliberately not in alphabetical order, so a pass sorted by name would give a
  // different list.
  for (const char* id : {"c", "a", "b"}) world.CreateObject(id)->AddComponent<Probe>(&log, id);
  log.Clear();
  // A frame of 1/60 s is about 0.0167 s, shorter than the 0.02 s physics step, so the first frame
  // runs no FixedUpdate and none is expected below.
  engine.Frame(kFrame);
  EXPECT_EQ(log.lines, (Lines{"c.Start", "a.Start", "b.Start", "c.Update", "a.Update", "b.Update", "c.LateUpdate",
                              "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DisableCallsOnDisableAndReEnableDoesNotStartAgain) {
  Probe* p = world.CreateObject("a")->AddComponent<Probe>(&log, "p");
  // Start has to be behind the probe before it is disabled; otherwise the later enable would
  // rightly bring a Start.
  engine.RunFrames(2);
  log.Clear();
  p->set_enabled(false);
  EXPECT_EQ(log.Of("p"), (Lines{"OnDisable"}));
  engine.RunFrames(3);
  EXPECT_EQ(log.Of("p"), (Lines{"OnDisable"}));  // no Update while disabled
  p->set_enabled(true);
  engine.Frame(kFrame);
  // FramesOf drops FixedUpdate because frames of 1/60 s do not line up with steps of 0.02 s, and
  // whether a step falls in this frame is not the point here.
  EXPECT_EQ(log.FramesOf("p"), (Lines{"OnDisable", "OnEnable", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingTheObjectDisablesEveryComponentOfTheSubtree) {
  GameObject* parent = world.CreateObject("parent");
  GameObject* child = world.CreateObject("child", &parent->transform());
  parent->AddComponent<Probe>(&log, "p");
  child->AddComponent<Probe>(&log, "c");
  engine.Frame(kFrame);
  log.Clear();
  parent->SetActive(false);
  EXPECT_EQ(log.lines, (Lines{"p.OnDisable", "c.OnDisable"}));
  // The child's own flag stays true and only its state in the hierarchy changes. That is why
  // activating the parent again is enough to bring the child back.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(log.lines, (Lines{"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndTakesTheChildren) {
  GameObject* parent = world.CreateObject("parent");
  GameObject* child = world.CreateObject("child", &parent->transform());
  GameObject* grandchild = world.CreateObject("grandchild", &child->transform());
  Probe* p = parent->AddComponent<Probe>(&log, "p");
  child->AddComponent<Probe>(&log, "c");
  grandchild->AddComponent<Probe>(&log, "g");
  engine.Frame(kFrame);
  log.Clear();

  p->onUpdate = [&](Probe&) { world.Destroy(parent); };
  // Refs turn false when their object is destroyed, while the raw pointers would dangle, so the
  // checks after the frame go through the refs.
  Ref<GameObject> parentRef(parent), childRef(child), grandRef(grandchild);
  engine.Frame(kFrame);
  // Destroy asked in p's Update: the rest of the frame still runs for all three.
  int lastLate = log.IndexOf("g.LateUpdate");
  // The grandchild's probe was made last, so its LateUpdate ends the frame's component calls.
  // IndexOf gives -1 for a missing line, and without this check the comparisons below would pass
  // against -1 and prove nothing.
  ASSERT_GE(lastLate, 0);
  for (const char* id : {"p", "c", "g"}) {
    std::string name(id);
    EXPECT_GT(log.IndexOf(name + ".OnDisable"), lastLate) << id;
    EXPECT_GT(log.IndexOf(name + ".OnDestroy"), log.IndexOf(name + ".OnDisable")) << id;
  }
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(grandRef);
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(LifecycleTest, AwakeOnAnInactiveObjectWaitsForActivation) {
  GameObject* parent = world.CreateObject("parent");
  parent->SetActive(false);
  GameObject* child = world.CreateObject("child", &parent->transform());
  child->AddComponent<Probe>(&log, "c");
  // Running frames alone must not wake the child; it takes the parent's activation.
  engine.RunFrames(3);
  EXPECT_TRUE(log.lines.empty());

  parent->SetActive(true);
  EXPECT_EQ(log.Of("c"), (Lines{"Awake", "OnEnable"}));
  engine.Frame(kFrame);
  EXPECT_EQ(log.FramesOf("c"), (Lines{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, StartWaitsForAComponentDisabledBeforeItsFirstFrame) {
  Probe* p = world.CreateObject("a")->AddComponent<Probe>(&log, "p");
  // Adding the probe to an active object has already called Awake and OnEnable, so this disable
  // does produce an OnDisable. Start belongs to a frame and is still pending.
  p->set_enabled(false);
  engine.RunFrames(3);
  EXPECT_EQ(log.Of("p"), (Lines{"Awake", "OnEnable", "OnDisable"}));

  p->set_enabled(true);
  engine.RunFrames(2);
  EXPECT_EQ(log.FramesOf("p"),
            (Lines{"Awake", "OnEnable", "OnDisable", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, AComponentAddedDisabledGetsAwakeButNoEnableOrStart) {
  // Disabled components are still woken when their object becomes active.
  GameObject* o = world.CreateObject("a");
  o->SetActive(false);
  Probe* p = o->AddComponent<Probe>(&log, "p");
  // OnEnable has not been called yet on the inactive object, so disabling here gives no OnDisable
  // either, and Awake is the single line expected at the end.
  p->set_enabled(false);
  o->SetActive(true);
  engine.RunFrames(2);
  EXPECT_EQ(log.Of("p"), (Lines{"Awake"}));
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartOnTheNextPass) {
  GameObject* host = world.CreateObject("host");
  Probe* a = host->AddComponent<Probe>(&log, "a");
  engine.Frame(kFrame);
  int fired = 0;
  // The hook runs on every Update of "a", so the counter lets just the first one add a component.
  // Without it each frame would add another "b" and the second list would not match.
  a->onUpdate = [&](Probe&) {
    if (fired++ == 0) world.CreateObject("late")->AddComponent<Probe>(&log, "b");
  };
  log.Clear();
  engine.Frame(kFrame);
  // Two frames of 1/60 s add up to about 0.033 s, so one 0.02 s step falls in this second frame.
  // Its line is removed because this test is about the Update passes.
  std::erase(log.lines, "a.FixedUpdate");
  // Woken at once, but no LateUpdate before its Start.
  EXPECT_EQ(log.lines, (Lines{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
  log.Clear();
  // About 0.013 s is left over from before, and 0.02 s more makes 0.033 s, which is still one
  // step. Both probes therefore show one FixedUpdate.
  engine.Frame(0.02);
  EXPECT_EQ(log.lines, (Lines{"b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsCreatedInAFixedStepStartBeforeThatFramesUpdate) {
  Probe* a = world.CreateObject("host")->AddComponent<Probe>(&log, "a");
  engine.Frame(0.02);
  int fired = 0;
  // The hook is set after a first frame has run, so it fires in the second frame's step. The new
  // component misses that step's FixedUpdate, but pending Starts are run again between the steps
  // and Update, so it joins the same frame's Update.
  a->onFixedUpdate = [&](Probe&) {
    if (fired++ == 0) world.CreateObject("late")->AddComponent<Probe>(&log, "b");
  };
  log.Clear();
  engine.Frame(0.02);
  EXPECT_EQ(log.lines, (Lines{"a.FixedUpdate", "b.Awake", "b.OnEnable", "b.Start", "a.Update", "b.Update",
                              "a.LateUpdate", "b.LateUpdate"}));
}

struct DestroyCase {
  const char* name;
  bool objectActive;
  bool componentEnabled;
  Lines expected;  // calls the destroy produces
};

class DestroyCallsTest : public LifecycleTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyCallsTest, OnDestroyOnlyForComponentsThatWereAwake) {
  const DestroyCase& tc = GetParam();
  GameObject* o = world.CreateObject("a");
  // The object's state is set before the probe is added. On an inactive object the probe is
  // therefore never woken, and destroying it must produce no calls.
  o->SetActive(tc.objectActive);
  Probe* p = o->AddComponent<Probe>(&log, "p");
  // On an active object this disable calls OnDisable now, before the log is cleared. That is why
  // the ActiveDisabled case expects OnDestroy alone.
  p->set_enabled(tc.componentEnabled);
  engine.Frame(kFrame);
  log.Clear();
  world.Destroy(o);
  EXPECT_TRUE(log.lines.empty()) << "nothing before the end of the frame";
  engine.Frame(kFrame);
  Lines calls = log.FramesOf("p");
  // An active, enabled probe still gets its last Update and LateUpdate in the frame that destroys
  // it. Those are removed so that the calls made by the destroy remain.
  std::erase_if(calls, [](auto& c) { return c == "Update" || c == "LateUpdate"; });
  EXPECT_EQ(calls, tc.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyCallsTest,
    ::testing::Values(DestroyCase{"ActiveEnabled", true, true, {"OnDisable", "OnDestroy"}},
                      DestroyCase{"ActiveDisabled", true, false, {"OnDestroy"}},
                      DestroyCase{"NeverActive", false, true, {}}, DestroyCase{"NeverActiveDisabled", false, false, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObjectAndItsOtherComponents) {
  GameObject* o = world.CreateObject("a");
  Probe* p = o->AddComponent<Probe>(&log, "p");
  o->AddComponent<Probe>(&log, "q");
  engine.Frame(kFrame);
  Ref<Probe> ref(p);
  // This overload takes the component, not its object. The ref stays set until the frame ends, as
  // with a destroyed object.
  world.Destroy(p);
  EXPECT_TRUE(ref);
  engine.Frame(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->components().size(), 1u);
  EXPECT_EQ(log.Count("p.OnDestroy"), 1);
  EXPECT_EQ(log.Count("q.OnDestroy"), 0);
  log.Clear();
  engine.Frame(kFrame);
  EXPECT_EQ(log.FramesOf("q"), (Lines{"Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyAskedInOnDestroyIsDoneInTheSameFrame) {
  GameObject* a = world.CreateObject("a");
  GameObject* b = world.CreateObject("b");
  b->AddComponent<Probe>(&log, "b");
  Probe* pa = a->AddComponent<Probe>(&log, "a");
  // The request for "b" arrives while the destroys at the end of the frame are being carried out.
  // That work must pick up requests made during it, or "b" would live a frame longer.
  pa->onDestroy = [&](Probe&) { world.Destroy(b); };
  Ref<GameObject> refB(b);
  engine.Frame(kFrame);
  world.Destroy(a);
  engine.Frame(kFrame);
  EXPECT_FALSE(refB);
  EXPECT_EQ(log.Count("b.OnDestroy"), 1);
}

TEST_F(LifecycleTest, TimedDestroyFollowsGameTime) {
  GameObject* o = world.CreateObject("a");
  Ref<GameObject> ref(o);
  world.Destroy(o, 1.0f);
  // 59 frames of 1/60 s come to about 0.983 s, and the sixtieth reaches the full second.
  engine.RunFrames(59);
  EXPECT_TRUE(ref) << "0.98 s of 1 s";
  engine.RunFrames(1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, LoadingASceneNowFromUpdateDoesNotBreakTheRunningPass) {
  // A scene switch during Update destroys the components still waiting in this pass.
  engine.scenes().Register("next", [&](Engine& e) { e.world().CreateObject("fresh")->AddComponent<Probe>(&log, "n"); });
  Probe* first = world.CreateObject("first")->AddComponent<Probe>(&log, "f");
  world.MarkPersistent(first->gameObject());  // the caller lives on through the switch
  // The fillers are made between the two persistent objects, so they are still waiting when the
  // first probe switches the scene. They share the id "x", which lets one count cover all fifty.
  for (int i = 0; i < 50; ++i) world.CreateObject("filler")->AddComponent<Probe>(&log, "x");
  Probe* keeper = world.CreateObject("keeper")->AddComponent<Probe>(&log, "k");
  world.MarkPersistent(keeper->gameObject());
  engine.Frame(kFrame);
  int fired = 0;
  first->onUpdate = [&](Probe&) {
    // The caller survives the switch and is updated again next frame, so the counter keeps it from
    // loading the scene a second time.
    if (fired++ == 0) engine.scenes().LoadSceneImmediate("next");
  };
  log.Clear();
  engine.Frame(kFrame);
  EXPECT_EQ(log.Count("x.Update"), 0);
  EXPECT_EQ(log.Count("x.OnDestroy"), 50);
  EXPECT_EQ(log.Count("k.Update"), 1) << "a persistent component later in the pass is updated once";
  engine.Frame(kFrame);
  // The log was not cleared between the two frames, so these counts also show that the new scene's
  // probe did not start or update twice across them.
  EXPECT_EQ(log.Count("n.Start"), 1);
  EXPECT_EQ(log.Count("n.Update"), 1);
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

/// Calls the base Update first, a common habit when overriding.
class PolitePart : public Behaviour<PolitePart> {
 public:
  int updates = 0;
  int lateUpdates = 0;
  void Update() override {
    // Reaching the base version must not be taken as a sign that the class has no override. If it
    // were, the part would drop out of the pass and the count would stop short of five.
    Component::Update();
    ++updates;
  }
  void LateUpdate() override {
    Component::LateUpdate();
    ++lateUpdates;
  }
};

/// Overrides nothing per frame: the passes skip it.
class Idle : public Behaviour<Idle> {};

TEST(FramePassTest, AnOverrideThatCallsTheBaseKeepsBeingCalledEveryFrame) {
  Engine engine;
  auto* part = engine.world().CreateObject("a")->AddComponent<PolitePart>();
  engine.RunFrames(5);
  EXPECT_EQ(part->updates, 5);
  EXPECT_EQ(part->lateUpdates, 5);
}

TEST(FramePassTest, ComponentsWithoutPerFrameOverridesAreLeftOutOfThePasses) {
  Engine engine;
  auto* idle = engine.world().CreateObject("a")->AddComponent<Idle>();
  // The hook bits tell which calls a component takes part in. Masking with the three per-frame
  // bits ignores other bits, about which this test makes no claim.
  EXPECT_EQ(idle->hooks() & (Component::kHookUpdate | Component::kHookLateUpdate | Component::kHookFixedUpdate), 0);
  auto* probe = engine.world().CreateObject("b")->AddComponent<Probe>();
  EXPECT_EQ(probe->hooks() & Component::kHookUpdate, Component::kHookUpdate);
  EXPECT_EQ(probe->hooks() & Component::kHookGUI, 0);
}

/// One frame's change made from inside the Update pass by the probe `by`, and the Update
/// order of frames 2 and 3 (frame 1: a b c d e). The pass keeps the entries it would call
/// between changes; these are the changes it must see at once.
struct PassChange {
  const char* name;
  const char* by;
  // The map is passed by reference so that a change can reach probes by id and also register a new
  // one, as AddOne does with "f".
  std::function<void(World&, std::map<std::string, Probe*>&)> change;
  const char* frame2;
  const char* frame3;
};

class PassChangeTest : public ::testing::TestWithParam<PassChange> {};

TEST_P(PassChangeTest, AChangeMadeDuringThePassReachesTheRestOfIt) {
  const PassChange& tc = GetParam();
  CallLog log;
  Engine engine;
  World& world = engine.world();
  std::map<std::string, Probe*> probes;
  for (const char* id : {"a", "b", "c", "d", "e"}) probes[id] = world.CreateObject(id)->AddComponent<Probe>(&log, id);
  probes[tc.by]->onUpdate = [&](Probe& p) {
    // Probe raises its update count before it calls the hook, so the value is 2 during frame 2 and
    // the change is made exactly once.
    if (p.updates == 2) tc.change(world, probes);
  };
  auto updatesOfFrame = [&] {
    log.Clear();
    engine.Frame(kFrame);
    std::string order;
    // Keeps the ids of lines ending in ".Update", which is 7 characters long, so "c.Update" adds
    // "c". The dot keeps LateUpdate and FixedUpdate out, and the size check comes first because
    // the subtraction would wrap around on a shorter line.
    for (const std::string& line : log.lines)
      if (line.size() > 7 && line.compare(line.size() - 7, 7, ".Update") == 0) order += line.substr(0, line.size() - 7);
    return order;
  };
  EXPECT_EQ(updatesOfFrame(), "abcde");
  // The probe is switched off between frames 1 and 2, after its Start. If it had not started yet,
  // enabling it in the pass would leave it waiting for Start and frame 2 could not read "abcde".
  if (std::string(tc.name) == "ReEnableLater") probes["c"]->set_enabled(false);  // started, then off
  EXPECT_EQ(updatesOfFrame(), tc.frame2);
  EXPECT_EQ(updatesOfFrame(), tc.frame3);
}

// A change aimed at a probe later in the pass shows in frame 2; one aimed at an earlier probe
// shows in frame 3, since that probe has already run. DisableEarlier is such a case: "a" is called
// before "c" disables it, so "abcde" is followed by "bcde". DestroyLater keeps "c" in frame 2
// because Destroy waits for the end of the frame, while DestroyImmediate takes "d" out at once.
// AddOne's "f" has to wait for its Start and so first appears in frame 3.
INSTANTIATE_TEST_SUITE_P(
    Changes, PassChangeTest,
    ::testing::Values(
        PassChange{"DisableLater", "a", [](World&, auto& p) { p["c"]->set_enabled(false); }, "abde", "abde"},
        PassChange{"DisableEarlier", "c", [](World&, auto& p) { p["a"]->set_enabled(false); }, "abcde", "bcde"},
        PassChange{"ReEnableLater", "a", [](World&, auto& p) { p["c"]->set_enabled(true); }, "abcde", "abcde"},
        PassChange{"DeactivateLater", "b", [](World&, auto& p) { p["d"]->gameObject()->SetActive(false); }, "abce", "abce"},
        PassChange{"DestroyLater", "a", [](World& w, auto& p) { w.Destroy(p["c"]); }, "abcde", "abde"},
        PassChange{"DestroyNowLater", "a", [](World& w, auto& p) { w.DestroyImmediate(p["d"]->gameObject()); }, "abce", "abce"},
        PassChange{"AddOne", "b",
                   [](World& w, auto& p) { p["f"] = p["b"]->gameObject()->template AddComponent<Probe>(p["b"]->log, "f"); },
                   "abcde", "abcdef"},
        PassChange{"DisableSelf", "e", [](World&, auto& p) { p["e"]->set_enabled(false); }, "abcde", "abcd"}),
    [](const ::testing::TestParamInfo<PassChange>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tw::test
