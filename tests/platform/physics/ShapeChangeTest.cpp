// A body whose colliders change while it switches from kinematic to dynamic, the way a beam
// end goes from build mode to the test run: its trigger goes, a solid deck box arrives, the
// body turns dynamic and its joints get new break limits, all in one frame.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace tw {
namespace {

struct DeckCase {
  const char* name;
  bool explicitCentre;  // centre of mass pinned at the body's origin
  float deckOffset;     // box centre along the beam (0 = the box alone becomes the body's shape)
};

class BodyTurnsDynamic : public ::testing::TestWithParam<DeckCase> {};

TEST_P(BodyTurnsDynamic, KeepsItsJointsAndMoves) {
  const DeckCase c = GetParam();
  const float len = 2;
  Engine engine;
  auto* physics = engine.AddSystem<PhysicsWorld>(&engine);
  World& world = engine.world();

  GameObject* anchor = world.CreateObject("Anchor");
  auto* ra = anchor->AddComponent<Rigidbody>();
  ra->set_isKinematic(true);

  // End body on the pin, span body along +x welded to it; both kinematic while building.
  GameObject* end = world.CreateObject("PointEnd");
  auto* re = end->AddComponent<Rigidbody>();
  re->set_mass(50);
  re->set_isKinematic(true);
  if (c.explicitCentre) re->set_centerOfMass({0, 0, 0});
  auto* trigger = end->AddComponent<SphereCollider>();
  trigger->set_radius(0.3f);
  trigger->set_isTrigger(true);
  auto* pin = end->AddComponent<HingeJoint>();
  pin->set_axis({0, 0, 1});
  pin->set_connectedBody(ra);

  GameObject* span = world.CreateObject("Span");
  span->transform().set_position({len / 2, 0, 0});
  auto* rs = span->AddComponent<Rigidbody>();
  rs->set_mass(150);
  rs->set_isKinematic(true);
  span->AddComponent<BoxCollider>()->set_size({len, 0.2f, 0.2f});
  auto* weld = end->AddComponent<FixedJoint>();
  weld->set_connectedBody(rs);
  engine.RunFrames(5, 0.02);

  // The test run starts: all of it in one frame, before the next step.
  trigger->set_enabled(false);
  world.Destroy(trigger);
  re->set_isKinematic(false);
  rs->set_isKinematic(false);
  pin->set_breakForce(1e7f);
  weld->set_breakForce(1e7f);
  auto* deck = end->AddComponent<BoxCollider>();
  deck->set_size({len, 0.3f, 2});
  deck->set_center({c.deckOffset, 0, 0});

  engine.RunFrames(50, 0.02);  // 1 s: the cantilever swings down about the pin

  // The pin holds, the weld holds, and the end body really turned (it is simulated).
  EXPECT_LT(end->transform().position().Length(), 0.01f) << c.name;
  Vec3 spanInEnd = end->transform().InverseTransformPoint(span->transform().position());
  EXPECT_LT((spanInEnd - Vec3{len / 2, 0, 0}).Length(), 0.01f) << c.name;
  EXPECT_LT(span->transform().position().y, -0.3f) << c.name;
  EXPECT_FALSE(pin->broken());
  EXPECT_FALSE(weld->broken());
  float expectedCentre = c.explicitCentre ? 0.0f : c.deckOffset;
  EXPECT_NEAR(re->centerOfMass().x, expectedCentre, 1e-4f) << c.name;
  EXPECT_EQ(physics->jointCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, BodyTurnsDynamic,
                         ::testing::Values(DeckCase{"explicit centre, deck off centre", true, 1.0f},
                                           DeckCase{"explicit centre, deck on the origin", true, 0.0f},
                                           DeckCase{"automatic centre, deck off centre", false, 1.0f}));

// A dynamic body's only solid collider is rebuilt (resized) and another is removed while
// the body is awake and jointed; it must keep falling with its new shape.
TEST(ShapeChange, ResizedAndRemovedCollidersOfAnAwakeBody) {
  Engine engine;
  engine.AddSystem<PhysicsWorld>(&engine);
  World& world = engine.world();
  GameObject* ground = world.CreateObject("Ground");
  ground->transform().set_position({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->set_size({20, 1, 20});

  GameObject* o = world.CreateObject("Body");
  o->transform().set_position({0, 2, 0});
  auto* rb = o->AddComponent<Rigidbody>();
  rb->set_mass(10);
  auto* box = o->AddComponent<BoxCollider>();
  box->set_size({1, 1, 1});
  auto* extra = o->AddComponent<SphereCollider>();
  extra->set_center({0, -1, 0});
  extra->set_radius(0.2f);
  GameObject* other = world.CreateObject("Other");
  other->transform().set_position({0, 3, 0});
  auto* ro = other->AddComponent<Rigidbody>();
  ro->set_mass(1);
  other->AddComponent<FixedJoint>()->set_connectedBody(rb);
  engine.RunFrames(3, 0.02);

  box->set_size({1, 0.4f, 1});
  world.Destroy(extra);
  rb->set_mass(12);  // a setting change reads the shapes before the frame ends
  engine.RunFrames(150, 0.02);

  // Resting on the ground on the thin box (half height 0.2 m), the welded body above it.
  EXPECT_NEAR(o->transform().position().y, 0.2f, 0.03f);
  EXPECT_NEAR(other->transform().position().y - o->transform().position().y, 1.0f, 0.01f);
}

}  // namespace
}  // namespace tw
