// Weld groups: bodies on unbreakable fixed joints move as one body, and split again when a
// weld becomes breakable, goes away, or a member turns kinematic.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace tw {
namespace {

/// A 2 m bar from the pin at the origin: end body (no shape) welded to a span body (box),
/// the end hinged to a kinematic anchor; a second body welded to the far end of the span.
struct Cantilever {
  Engine engine;
  PhysicsWorld* physics = engine.AddSystem<PhysicsWorld>(&engine);
  Rigidbody* anchor;
  Rigidbody* end;
  Rigidbody* span;
  Rigidbody* tip;
  HingeJoint* pin;
  FixedJoint* weld;     // end - span
  FixedJoint* tipWeld;  // tip - span

  Cantilever() {
    World& w = engine.world();
    anchor = Add(w, "Anchor", {0, 0, 0}, 1000);
    anchor->set_isKinematic(true);
    end = Add(w, "End", {0, 0, 0}, 20);
    span = Add(w, "Span", {1, 0, 0}, 60);
    span->gameObject()->AddComponent<BoxCollider>()->set_size({2, 0.2f, 0.2f});
    tip = Add(w, "Tip", {2, 0, 0}, 20);
    pin = end->gameObject()->AddComponent<HingeJoint>();
    pin->set_axis({0, 0, 1});
    pin->set_connectedBody(anchor);
    weld = end->gameObject()->AddComponent<FixedJoint>();
    weld->set_connectedBody(span);
    tipWeld = tip->gameObject()->AddComponent<FixedJoint>();
    tipWeld->set_connectedBody(span);
  }
  /// One more bar of the same build, kinematic as in build mode, pinned to its own anchor.
  struct Bar {
    Rigidbody *end, *span, *tip;
    HingeJoint* pin;
    FixedJoint* tipWeld;
  };
  static Bar MakeBar(World& w, float x) {
    Rigidbody* a = Add(w, "Anchor", {x, 0, 0}, 1000);
    a->set_isKinematic(true);
    Bar b;
    b.end = Add(w, "End", {x, 0, 0}, 20);
    b.span = Add(w, "Span", {x + 1, 0, 0}, 60);
    b.span->gameObject()->AddComponent<BoxCollider>()->set_size({2, 0.2f, 0.2f});
    b.tip = Add(w, "Tip", {x + 2, 0, 0}, 20);
    for (Rigidbody* rb : {b.end, b.span, b.tip}) rb->set_isKinematic(true);
    b.pin = b.end->gameObject()->AddComponent<HingeJoint>();
    b.pin->set_axis({0, 0, 1});
    b.pin->set_connectedBody(a);
    b.end->gameObject()->AddComponent<FixedJoint>()->set_connectedBody(b.span);
    b.tipWeld = b.tip->gameObject()->AddComponent<FixedJoint>();
    b.tipWeld->set_connectedBody(b.span);
    return b;
  }
  static Rigidbody* Add(World& w, const char* name, Vec3 at, float mass) {
    GameObject* o = w.CreateObject(name);
    o->transform().set_position(at);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->set_mass(mass);
    return rb;
  }
  /// Relative pose errors of the welded pieces (m), from their transforms.
  float WeldError() const {
    Transform& e = end->transform();
    float a = (e.InverseTransformPoint(span->transform().position()) - Vec3{1, 0, 0}).Length();
    float b = (e.InverseTransformPoint(tip->transform().position()) - Vec3{2, 0, 0}).Length();
    return std::max(a, b);
  }
};

TEST(WeldGroup, WeldedBarSwingsAsOneBodyAboutItsPin) {
  Cantilever c;
  c.engine.RunFrames(1, 0.02);
  EXPECT_EQ(c.physics->jointCount(), 1);  // only the pin is a constraint
  c.engine.RunFrames(24, 0.02);          // 0.5 s into the swing
  EXPECT_LT(c.WeldError(), 1e-4f);
  EXPECT_LT(c.end->transform().position().Length(), 0.005f);
  // A rigid bar swinging about its end: every member moves with the same angular velocity,
  // and each member's velocity is that of its own centre on the bar.
  Vec3 w = c.end->angularVelocity();
  EXPECT_GT(std::fabs(w.z), 1.0f);
  EXPECT_NEAR(c.span->angularVelocity().z, w.z, 1e-4f);
  Vec3 r = c.tip->worldCenterOfMass() - c.end->worldCenterOfMass();
  Vec3 expected = Vec3::Cross(w, r);
  EXPECT_LT((c.tip->velocity() - (c.end->velocity() + expected)).Length(), 0.02f);
  // The pin carries the whole bar: at least its weight (100 kg) while swinging down.
  EXPECT_GT(c.pin->currentForce().Length(), 100 * 9.81f * 0.3f);
}

struct SplitCase {
  const char* name;
  int change;       // 0 weld made breakable, 1 weld disabled, 2 weld destroyed, 3 tip kinematic
  int constraints;  // joints in the solver afterwards
};

class WeldGroupSplits : public ::testing::TestWithParam<SplitCase> {};

TEST_P(WeldGroupSplits, AndTheRestStillWorks) {
  const SplitCase k = GetParam();
  Cantilever c;
  c.engine.RunFrames(10, 0.02);
  switch (k.change) {
    case 0: c.tipWeld->set_breakForce(1e6f); break;
    case 1: c.tipWeld->set_enabled(false); break;
    case 2: c.engine.world().Destroy(c.tipWeld); break;
    case 3: c.tip->set_isKinematic(true); break;
  }
  c.engine.RunFrames(2, 0.02);
  EXPECT_EQ(c.physics->jointCount(), k.constraints) << k.name;
  Vec3 tipAt = c.tip->transform().position();
  c.engine.RunFrames(25, 0.02);
  Vec3 tipNow = c.tip->transform().position();
  if (k.change == 0) {
    // A real constraint again: it holds the tip and reports its load.
    EXPECT_LT(c.WeldError(), 0.01f) << k.name;
    EXPECT_GT(c.tipWeld->currentForce().Length(), 1.0f) << k.name;
  } else if (k.change == 3) {
    EXPECT_LT((tipNow - tipAt).Length(), 1e-5f) << k.name;  // kinematic: it stays put
  } else {
    // The tip is free and falls; the rest is still welded and pinned.
    EXPECT_LT(tipNow.y - tipAt.y, -0.5f) << k.name;
    Vec3 spanInEnd = c.end->transform().InverseTransformPoint(c.span->transform().position());
    EXPECT_LT((spanInEnd - Vec3{1, 0, 0}).Length(), 1e-4f) << k.name;
  }
  EXPECT_LT(c.end->transform().position().Length(), 0.01f) << k.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, WeldGroupSplits,
                         ::testing::Values(SplitCase{"breakable", 0, 2}, SplitCase{"disabled", 1, 1},
                                           SplitCase{"destroyed", 2, 1},
                                           // tip-span weld is held by the solver: the tip is kinematic
                                           SplitCase{"kinematic member", 3, 2}));

// Regroups keep each weld's ends from the last look: a body replaced on a welded object and
// a weld moved to another body must both show in the next regroup.
TEST(WeldGroup, RegroupsFollowAReplacedBodyAndAMovedWeld) {
  Cantilever c;
  c.engine.RunFrames(10, 0.02);
  ASSERT_EQ(c.physics->jointCount(), 1);
  GameObject* tipObject = c.tip->gameObject();
  c.engine.world().Destroy(c.tip);
  c.tip = tipObject->AddComponent<Rigidbody>();  // made while the old one still exists
  c.tip->set_mass(20);
  c.engine.RunFrames(2, 0.02);
  EXPECT_EQ(c.physics->jointCount(), 1) << "the new body is welded into the bar again";
  auto tipOnBar = [&] { return c.end->transform().InverseTransformPoint(c.tip->transform().position()); };
  Vec3 held = tipOnBar();
  c.engine.RunFrames(10, 0.02);
  EXPECT_LT((tipOnBar() - held).Length(), 1e-4f);
  // Welded to the kinematic anchor instead, the tip leaves the group: its weld is solved.
  c.tipWeld->set_connectedBody(c.anchor);
  c.engine.RunFrames(2, 0.02);
  EXPECT_EQ(c.physics->jointCount(), 2);
}

TEST(WeldGroup, BreakableWeldBreaksAndNotifies) {
  Cantilever c;
  Ref<FixedJoint> weld(c.tipWeld);
  c.tipWeld->set_breakForce(50);  // the 20 kg tip weighs 196 N
  c.engine.RunFrames(30, 0.02);
  EXPECT_TRUE(!weld || weld->broken());
  EXPECT_EQ(c.physics->jointCount(), 1);
  EXPECT_LT(c.tip->transform().position().y, -0.5f);
}

// Starting a test run: every bar of a bridge turns dynamic, gets its mass, drag and locks,
// and some welds become breakable, all in one frame. The batch forms the right groups and
// the bars swing; a body switched to dynamic can be pushed at once.
TEST(WeldGroup, ManyBarsChangeInOneFrameAndFormTheirGroupsOnce) {
  Engine engine;
  auto* physics = engine.AddSystem<PhysicsWorld>(&engine);
  World& w = engine.world();
  constexpr int kBars = 12;
  std::vector<Cantilever::Bar> bars;
  for (int i = 0; i < kBars; ++i) bars.push_back(Cantilever::MakeBar(w, 3.0f * static_cast<float>(i)));
  engine.RunFrames(5, 0.02);
  EXPECT_EQ(physics->jointCount(), 0) << "kinematic bars: nothing for the solver";

  for (int i = 0; i < kBars; ++i) {
    Cantilever::Bar& b = bars[static_cast<size_t>(i)];
    for (Rigidbody* rb : {b.end, b.span, b.tip}) {
      rb->set_isKinematic(false);
      rb->set_mass(rb->mass() * 2);
      rb->set_angularDrag(0.1f);
      rb->set_constraints(kFreezePositionZ);
    }
    b.pin->set_breakForce(1e7f);
    if (i % 2 == 1) b.tipWeld->set_breakForce(1e7f);  // a real constraint from now on
  }
  bars[0].tip->set_velocity({0, 3, 0});
  EXPECT_NEAR(bars[0].tip->velocity().y, 3, 1e-4f) << "switching and pushing in one go";
  EXPECT_FALSE(bars[0].tip->IsSleeping());
  engine.RunFrames(1, 0.02);
  EXPECT_EQ(physics->jointCount(), kBars + kBars / 2) << "pins, plus the breakable tip welds";

  engine.RunFrames(50, 0.02);
  for (int i = 0; i < kBars; ++i) {
    Cantilever::Bar& b = bars[static_cast<size_t>(i)];
    Vec3 base{3.0f * static_cast<float>(i), 0, 0};
    EXPECT_LT((b.end->transform().position() - base).Length(), 0.01f) << i;
    EXPECT_LT(b.tip->transform().position().y, -0.5f) << i;
    Vec3 spanInEnd = b.end->transform().InverseTransformPoint(b.span->transform().position());
    EXPECT_LT((spanInEnd - Vec3{1, 0, 0}).Length(), i % 2 ? 0.01f : 1e-4f) << i;
    EXPECT_FALSE(b.tipWeld->broken()) << i;
  }
}

// A script that sets a welded body's mass and drag every frame to the value they already
// have changes nothing: the group is not formed again and so it may fall asleep.
TEST(WeldGroup, SettingUnchangedValuesEveryFrameLeavesTheGroupAsleep) {
  Engine engine;
  engine.AddSystem<PhysicsWorld>(&engine);
  World& w = engine.world();
  GameObject* ground = w.CreateObject("Ground");
  ground->transform().set_position({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->set_size({20, 1, 20});
  Rigidbody* a = Cantilever::Add(w, "A", {0, 0.25f, 0}, 30);
  a->gameObject()->AddComponent<BoxCollider>()->set_size({1, 0.5f, 1});
  Rigidbody* b = Cantilever::Add(w, "B", {1, 0.25f, 0}, 30);
  b->gameObject()->AddComponent<BoxCollider>()->set_size({1, 0.5f, 1});
  a->gameObject()->AddComponent<FixedJoint>()->set_connectedBody(b);
  engine.RunFrames(200, 0.02);
  ASSERT_TRUE(a->IsSleeping());
  for (int i = 0; i < 60; ++i) {
    a->set_mass(30);
    a->set_angularDrag(a->angularDrag());
    b->set_drag(b->drag());
    b->set_constraints(b->constraints());
    engine.RunFrames(1, 0.02);
  }
  EXPECT_TRUE(a->IsSleeping());
  EXPECT_TRUE(b->IsSleeping());
  a->set_mass(40);  // a real change re-forms the group, which wakes it
  EXPECT_FALSE(a->IsSleeping());
  engine.RunFrames(20, 0.02);
  EXPECT_NEAR(a->transform().position().y, 0.25f, 0.02f);
  EXPECT_NEAR(b->transform().position().x - a->transform().position().x, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace tw
