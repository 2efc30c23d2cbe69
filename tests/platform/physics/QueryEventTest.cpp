// Ray casts against layer masks, trigger and collision events, body behaviour, determinism.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace tw {
namespace {

struct Scene {
  Engine engine;
  PhysicsWorld* physics = engine.AddSystem<PhysicsWorld>(&engine);
  GameObject* Box(const char* name, Vec3 pos, Vec3 size, int layer = 0) {
    GameObject* o = engine.world().CreateObject(name);
    o->transform().set_position(pos);
    o->set_layer(layer);
    o->AddComponent<BoxCollider>()->set_size(size);
    return o;
  }
};

struct MaskCase {
  std::uint32_t mask;
  const char* firstHit;  // nullptr: nothing
};

class RaycastMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(RaycastMask, SelectsTheRightLayers) {
  Scene s;
  // Along +x: layer 0 at x=2, layer 9 at x=4, layer 10 at x=6, layer 12 at x=8.
  s.Box("L0", {2, 0, 0}, {0.5f, 1, 1}, 0);
  s.Box("L9", {4, 0, 0}, {0.5f, 1, 1}, 9);
  s.Box("L10", {6, 0, 0}, {0.5f, 1, 1}, 10);
  s.Box("L12", {8, 0, 0}, {0.5f, 1, 1}, 12);
  RaycastHit hit;
  bool any = s.physics->Raycast(Ray{{0, 0, 0}, {1, 0, 0}}, hit, PhysicsWorld::kInfinity, GetParam().mask);
  if (!GetParam().firstHit) {
    EXPECT_FALSE(any);
    return;
  }
  ASSERT_TRUE(any);
  EXPECT_EQ(hit.gameObject->name(), GetParam().firstHit);
  EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.distance, hit.gameObject->transform().position().x - 0.25f, 1e-3f);
  EXPECT_NEAR(hit.point.x, hit.distance, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Queries, RaycastMask,
                         ::testing::Values(MaskCase{4096, "L12"}, MaskCase{1536, "L9"}, MaskCase{1u << 10, "L10"},
                                           MaskCase{~0u, "L0"}, MaskCase{1u << 3, nullptr}));

TEST(Queries, LimitedRayStopsShortAndHitsBodies) {
  Scene s;
  GameObject* o = s.Box("Body", {5, 0, 0}, {1, 1, 1}, 12);
  auto* rb = o->AddComponent<Rigidbody>();
  rb->set_isKinematic(true);
  RaycastHit hit;
  EXPECT_FALSE(s.physics->Raycast(Ray{{0, 0, 0}, {1, 0, 0}}, hit, 4.0f, 4096));
  ASSERT_TRUE(s.physics->Raycast(Ray{{0, 0, 0}, {1, 0, 0}}, hit, 5.0f, 4096));
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

struct TriggerLog : Behaviour<TriggerLog> {
  int enter = 0, stay = 0, exit = 0, collisions = 0;
  std::string lastOther;
  void OnTriggerEnter(Collider& c) override { ++enter, lastOther = c.gameObject()->name(); }
  void OnTriggerStay(Collider&) override { ++stay; }
  void OnTriggerExit(Collider&) override { ++exit; }
  void OnCollisionEnter(const Collision& c) override { ++collisions, lastOther = c.gameObject->name(); }
};

TEST(Events, BodyPassingThroughATriggerEntersOnceAndExitsOnce) {
  Scene s;
  s.physics->set_gravity({0, 0, 0});
  GameObject* gate = s.Box("Gate", {5, 0, 0}, {1, 2, 2});
  gate->GetComponent<Collider>()->set_isTrigger(true);
  auto* gateLog = gate->AddComponent<TriggerLog>();
  GameObject* ball = s.engine.world().CreateObject("Ball");
  auto* rb = ball->AddComponent<Rigidbody>();
  GameObject* child = s.engine.world().CreateObject("Shell", &ball->transform());
  child->AddComponent<SphereCollider>()->set_radius(0.25f);
  auto* bodyLog = ball->AddComponent<TriggerLog>();  // on the body's object, collider on a child
  rb->set_velocity({5, 0, 0});
  s.engine.RunFrames(100, 0.02);  // 10 m: in at ~0.85 s, out at ~1.15 s
  EXPECT_EQ(gateLog->enter, 1);
  EXPECT_EQ(gateLog->exit, 1);
  EXPECT_EQ(gateLog->lastOther, "Shell");
  EXPECT_GT(gateLog->stay, 5);
  EXPECT_EQ(bodyLog->enter, 1);
  EXPECT_EQ(bodyLog->exit, 1);
  EXPECT_EQ(bodyLog->lastOther, "Gate");
  EXPECT_GT(ball->transform().position().x, 9.5f) << "triggers do not stop bodies";
}

TEST(Events, DisablingOrDestroyingAColliderInsideATriggerSendsExit) {
  for (int mode = 0; mode < 3; ++mode) {
    Scene s;
    GameObject* zone = s.Box("Zone", {0, 0, 0}, {4, 4, 4});
    zone->GetComponent<Collider>()->set_isTrigger(true);
    auto* log = zone->AddComponent<TriggerLog>();
    GameObject* point = s.Box("Point", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    point->AddComponent<Rigidbody>()->set_isKinematic(true);
    s.engine.RunFrames(3, 0.02);
    ASSERT_EQ(log->enter, 1);
    if (mode == 0) point->GetComponent<Collider>()->set_enabled(false);
    if (mode == 1) point->SetActive(false);
    if (mode == 2) s.engine.world().Destroy(point);
    s.engine.RunFrames(2, 0.02);
    EXPECT_EQ(log->exit, 1) << "mode " << mode;
  }
}

/// Hears only enters: the world delivers it no stays.
struct EnterOnly : Behaviour<EnterOnly> {
  int enter = 0;
  void OnTriggerEnter(Collider&) override { ++enter; }
};
/// Takes its stay from a base class, as game components built on a shared base do.
struct StayCounter : Component {
  int stay = 0;
  void OnTriggerStay(Collider&) override { ++stay; }
};
struct InheritedStay : Behaviour<InheritedStay, StayCounter> {};

TEST(Events, StaysReachOverridesOnlyInheritedOnTheBodyOrAddedDuringThePair) {
  EXPECT_EQ(Component::kHookTriggerStay & EnterOnly().DeclaredHooks(), 0);
  EXPECT_NE(Component::kHookTriggerStay & InheritedStay().DeclaredHooks(), 0);
  EXPECT_NE(Component::kHookTriggerStay & TriggerLog().DeclaredHooks(), 0);
  Scene s;
  GameObject* zone = s.Box("Zone", {0, 0, 0}, {4, 4, 4});
  zone->GetComponent<Collider>()->set_isTrigger(true);
  auto* zoneEnters = zone->AddComponent<EnterOnly>();
  GameObject* point = s.engine.world().CreateObject("Point");
  point->AddComponent<Rigidbody>()->set_isKinematic(true);
  auto* inherited = point->AddComponent<InheritedStay>();  // on the body's object, collider on a child
  s.engine.world().CreateObject("Shell", &point->transform())->AddComponent<SphereCollider>()->set_radius(0.25f);
  s.engine.RunFrames(3, 0.02);
  EXPECT_EQ(zoneEnters->enter, 1);
  EXPECT_GE(inherited->stay, 1);
  // A listener that joins the zone while the pair lasts hears the next stays.
  auto* late = zone->AddComponent<TriggerLog>();
  int before = inherited->stay;
  s.engine.RunFrames(3, 0.02);
  EXPECT_EQ(late->stay, inherited->stay - before);
  EXPECT_GE(late->stay, 1);
}

/// On the first stay it hears (from one of two points) it ends the other point's pairs,
/// disabling or destroying it, then counts the stays it still hears from that one.
struct EndsTheOtherOnStay : Behaviour<EndsTheOtherOnStay> {
  GameObject* points[2] = {};
  GameObject* victim = nullptr;
  bool destroy = false, armed = false;
  int fromVictim = 0;
  void OnTriggerStay(Collider& other) override {
    if (victim && other.gameObject() == victim) ++fromVictim;
    if (!armed) return;
    armed = false;
    victim = other.gameObject() == points[0] ? points[1] : points[0];
    if (destroy)
      engine().world().DestroyImmediate(victim), victim = nullptr;
    else
      victim->GetComponent<Collider>()->set_enabled(false);
  }
};

// The step queues its stays before it delivers them; a handler that ends a pair queued later
// (disabling a collider) does not take that pair's stay away, while a collider destroyed at
// once hears and sends nothing more.
TEST(Events, QueuedStaysStillGoOutWhenAHandlerEndsTheirPair) {
  for (bool destroy : {false, true}) {
    Scene s;
    GameObject* zone = s.Box("Zone", {0, 0, 0}, {4, 4, 4});
    zone->GetComponent<Collider>()->set_isTrigger(true);
    auto* hears = zone->AddComponent<EndsTheOtherOnStay>();
    for (int i = 0; i < 2; ++i) {
      hears->points[i] = s.Box(i == 0 ? "First" : "Second", {i * 1.0f, 0, 0}, {0.5f, 0.5f, 0.5f});
      hears->points[i]->AddComponent<Rigidbody>()->set_isKinematic(true);
    }
    s.engine.RunFrames(3, 0.02);
    hears->destroy = destroy;
    hears->armed = true;
    s.engine.RunFrames(1, 0.02);
    EXPECT_EQ(hears->fromVictim, destroy ? 0 : 1) << "destroy " << destroy;
    s.engine.RunFrames(2, 0.02);
    EXPECT_EQ(hears->fromVictim, destroy ? 0 : 1) << "the pair is gone, destroy " << destroy;
  }
}

TEST(Events, FallingBoxReportsOneCollisionEnterWithTheGround) {
  Scene s;
  GameObject* ground = s.Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  ground->set_tag("Road");
  auto* groundLog = ground->AddComponent<TriggerLog>();
  GameObject* box = s.Box("Crate", {0, 2, 0}, {1, 1, 1});
  box->AddComponent<Rigidbody>();
  auto* log = box->AddComponent<TriggerLog>();
  s.engine.RunFrames(100, 0.02);
  EXPECT_EQ(log->collisions, 1);
  EXPECT_EQ(log->lastOther, "Ground");
  EXPECT_EQ(groundLog->collisions, 1);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
}

TEST(Events, IgnoredLayersPassThroughEachOther) {
  Scene s;
  s.physics->IgnoreLayerCollision(9, 0);
  EXPECT_TRUE(s.physics->GetIgnoreLayerCollision(0, 9));
  s.Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* box = s.Box("Beam", {0, 2, 0}, {1, 1, 1}, 9);
  box->AddComponent<Rigidbody>();
  s.engine.RunFrames(50, 0.02);
  EXPECT_LT(box->transform().position().y, -1.0f);
}

TEST(Events, IgnoredColliderPairsPassThroughEachOtherFromThenOn) {
  Scene s;
  GameObject* ground = s.Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* resting = s.Box("Resting", {-2, 0.5f, 0}, {1, 1, 1});
  resting->AddComponent<Rigidbody>();
  GameObject* sinking = s.Box("Sinking", {2, 0.5f, 0}, {1, 1, 1});
  sinking->AddComponent<Rigidbody>();
  s.engine.RunFrames(20, 0.02);
  EXPECT_NEAR(sinking->transform().position().y, 0.5f, 0.03f) << "resting on the ground";
  // Ignored while touching: it drops through at once; its neighbour stays.
  s.physics->IgnoreCollision(*ground->GetComponent<BoxCollider>(), *sinking->GetComponent<BoxCollider>());
  s.engine.RunFrames(40, 0.02);
  EXPECT_LT(sinking->transform().position().y, -1.0f);
  EXPECT_NEAR(resting->transform().position().y, 0.5f, 0.03f);
  // Met again once the ignore is lifted.
  sinking->GetComponent<Rigidbody>()->Teleport({2, 2, 0}, Quat::Identity());
  s.physics->IgnoreCollision(*ground->GetComponent<BoxCollider>(), *sinking->GetComponent<BoxCollider>(), false);
  s.engine.RunFrames(60, 0.02);
  EXPECT_NEAR(sinking->transform().position().y, 0.5f, 0.03f);
}

TEST(Bodies, KinematicSwitchKeepsThePoseAndTeleportClearsVelocity) {
  Scene s;
  GameObject* root = s.engine.world().CreateObject("Beam");
  root->transform().set_position({10, 0, 0});
  GameObject* end = s.engine.world().CreateObject("PointEnd", &root->transform());
  end->transform().set_localPosition({1, 3, 0});
  auto* rb = end->AddComponent<Rigidbody>();
  rb->set_isKinematic(true);
  s.engine.RunFrames(10, 0.02);
  EXPECT_EQ(end->transform().position(), (Vec3{11, 3, 0})) << "kinematic bodies stay put";
  rb->set_isKinematic(false);
  s.engine.RunFrames(25, 0.02);  // falls 0.5 s
  Vec3 fallen = end->transform().position();
  EXPECT_NEAR(fallen.y, 3 - 0.5f * 9.81f * 0.25f, 0.05f);
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 0.1f);
  rb->set_isKinematic(true);
  s.engine.RunFrames(5, 0.02);
  EXPECT_EQ(end->transform().position(), fallen) << "switching to kinematic keeps the pose";
  rb->set_isKinematic(false);
  rb->Teleport({11, 3, 0}, Quat::Identity());
  EXPECT_EQ(rb->velocity(), Vec3{});
  s.engine.RunFrames(1, 0.02);
  EXPECT_NEAR(end->transform().position().y, 3 - 9.81f * 0.02f * 0.02f, 1e-3f) << "starts again from rest";
  // Moving the transform of a dynamic body by hand teleports it too.
  end->transform().set_position({11, 5, 0});
  s.engine.RunFrames(1, 0.02);
  EXPECT_NEAR(end->transform().position().y, 5 - 9.81f * 0.02f * 0.02f, 1e-3f);
}

// The step looks only at transforms game code set since the last step; those must still be
// followed, including ones set and destroyed in between, and scale edits of a parent.
struct KinematicMove {
  const char* name;
  void (*apply)(GameObject& holder, GameObject& deck);
  Vec3 top;  // where a ray from above meets the deck afterwards
};

class KinematicFollows : public ::testing::TestWithParam<KinematicMove> {};

// A kinematic body at rest is placed again only when something it is placed from changed:
// each such change must still move it, and a body placed by other means is put back.
TEST_P(KinematicFollows, EveryChangeItIsPlacedFrom) {
  Scene s;
  GameObject* holder = s.engine.world().CreateObject("Holder");
  holder->transform().set_position({1, 0, 0});
  GameObject* deck = s.Box("Deck", {1, 1, 0}, {2, 0.2f, 2});
  deck->transform().SetParent(&holder->transform(), true);
  deck->AddComponent<Rigidbody>()->set_isKinematic(true);
  s.engine.RunFrames(3, 0.02);
  GetParam().apply(*holder, *deck);
  s.engine.RunFrames(2, 0.02);
  RaycastHit hit;
  const Vec3 top = GetParam().top;
  ASSERT_TRUE(s.physics->Raycast(Ray{top + Vec3{0, 5, 0}, {0, -1, 0}}, hit, 10, ~0u)) << GetParam().name;
  EXPECT_EQ(hit.gameObject, deck) << GetParam().name;
  EXPECT_NEAR(hit.point.y, top.y, 1e-4f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, KinematicFollows,
    ::testing::Values(
        KinematicMove{"Still", [](GameObject&, GameObject&) {}, {1, 1.1f, 0}},
        KinematicMove{"HolderMoves", [](GameObject& h, GameObject&) { h.transform().set_position({4, 2, 0}); }, {4, 3.1f, 0}},
        KinematicMove{"HolderTurns", [](GameObject& h, GameObject&) { h.transform().set_rotation(Quat::Euler(0, 0, 180)); }, {1, -0.9f, 0}},
        KinematicMove{"DeckMoves", [](GameObject&, GameObject& d) { d.transform().set_localPosition({0, 3, 0}); }, {1, 3.1f, 0}},
        KinematicMove{"DeckLeavesHolder", [](GameObject& h, GameObject& d) {
                        d.transform().SetParent(nullptr, false);
                        h.transform().set_position({9, 9, 9});
                      }, {0, 1.1f, 0}},
        KinematicMove{"CentreMoves", [](GameObject&, GameObject& d) { d.GetComponent<BoxCollider>()->set_center({0, 0.5f, 0}); }, {1, 1.6f, 0}},
        KinematicMove{"PutElsewhere", [](GameObject&, GameObject& d) { d.GetComponent<Rigidbody>()->Teleport({1, 2, 0}, Quat{}); }, {1, 2.1f, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Bodies, PosesAndScalesSetByGameCodeAreFollowed) {
  Scene s;
  auto makeBox = [&](const char* name, Vec3 at) {
    GameObject* o = s.engine.world().CreateObject(name);
    o->transform().set_position(at);
    o->AddComponent<Rigidbody>()->set_mass(1);
    o->AddComponent<BoxCollider>()->set_size({1, 1, 1});
    return o;
  };
  GameObject* moved = makeBox("Moved", {0, 10, 0});
  GameObject* left = makeBox("Left", {5, 10, 0});
  GameObject* doomed = makeBox("Doomed", {10, 10, 0});
  s.engine.RunFrames(10, 0.02);
  const float leftY = left->transform().position().y;
  moved->transform().set_localPosition({0, 20, 0});
  doomed->transform().set_position({10, 30, 0});
  s.engine.world().Destroy(doomed);  // edited, then gone before the next step
  s.engine.RunFrames(1, 0.02);
  EXPECT_NEAR(moved->transform().position().y, 20 - 9.81f * 0.02f * 0.02f, 1e-3f) << "jumps there from rest";
  EXPECT_LT(left->transform().position().y, leftY) << "an untouched body keeps falling";
  EXPECT_GT(left->transform().position().y, leftY - 0.1f);

  // A static collider under a parent that is scaled up grows with it.
  GameObject* wall = s.engine.world().CreateObject("Wall");
  wall->transform().set_position({0, -50, 0});
  GameObject* face = s.engine.world().CreateObject("Face", &wall->transform());
  face->AddComponent<BoxCollider>()->set_size({1, 1, 1});
  s.engine.RunFrames(1, 0.02);
  RaycastHit hit;
  const Ray down{{0, -40, 0}, {0, -1, 0}};
  ASSERT_TRUE(s.physics->Raycast(down, hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  wall->transform().set_localScale({4, 4, 4});
  s.engine.RunFrames(1, 0.02);
  ASSERT_TRUE(s.physics->Raycast(down, hit));
  EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
}

// Frames of 0.01 s, two per physics step: an interpolated body is shown between its last
// two step poses, an extrapolated one ahead along its velocity, a plain one at its step.
TEST(Bodies, InterpolationShowsBodiesBetweenSteps) {
  Scene s;
  auto faller = [&](const char* name, float x, RigidbodyInterpolation mode) {
    GameObject* o = s.engine.world().CreateObject(name);
    o->transform().set_position({x, 0, 0});
    auto* rb = o->AddComponent<Rigidbody>();
    rb->set_mass(1);
    rb->set_interpolation(mode);
    return rb;
  };
  Rigidbody* plain = faller("Plain", 0, RigidbodyInterpolation::None);
  Rigidbody* smooth = faller("Smooth", 2, RigidbodyInterpolation::Interpolate);
  Rigidbody* ahead = faller("Ahead", 4, RigidbodyInterpolation::Extrapolate);
  s.engine.RunFrames(20, 0.01);  // ten steps, the last in the last frame
  const float stepY = plain->transform().position().y;
  const float previousY = stepY - plain->velocity().y * 0.02f;  // one step back along the fall
  s.engine.RunFrames(1, 0.01);  // half way to the next step: no step runs
  EXPECT_FLOAT_EQ(plain->transform().position().y, stepY);
  EXPECT_NEAR(smooth->transform().position().y, 0.5f * (previousY + stepY), 1e-4f);
  EXPECT_NEAR(ahead->transform().position().y, stepY + ahead->velocity().y * 0.01f, 1e-4f);
  EXPECT_NEAR(smooth->transform().position().x, 2, 1e-6f);

  // A teleport is shown at once, not slid to from where the body was.
  smooth->Teleport({2, 10, 0}, Quat::Identity());
  s.engine.RunFrames(1, 0.01);  // a step
  EXPECT_NEAR(smooth->transform().position().y, 10, 0.01f);
}

// Interpolated bodies come and go (destroyed, disabled and enabled) while others keep moving.
TEST(Bodies, InterpolatedBodiesCanComeAndGo) {
  Scene s;
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 4; ++i) {
    GameObject* o = s.engine.world().CreateObject("Smooth");
    o->transform().set_position({2.0f * i, 0, 0});
    bodies.push_back(o->AddComponent<Rigidbody>());
    bodies.back()->set_interpolation(RigidbodyInterpolation::Interpolate);
  }
  s.engine.RunFrames(4, 0.01);
  s.engine.world().Destroy(bodies[0]->gameObject());
  s.engine.world().Destroy(bodies[2]->gameObject());
  bodies[1]->set_enabled(false);
  s.engine.RunFrames(4, 0.01);
  bodies[1]->set_enabled(true);
  s.engine.RunFrames(4, 0.01);
  // Twelve 0.01 s frames: six steps; shown half a step behind the sixth.
  EXPECT_LT(bodies[3]->transform().position().y, 0.0f);
  EXPECT_NEAR(bodies[3]->transform().position().x, 6, 1e-6f);
}

TEST(Bodies, PositionLocksHoldTheirAxes) {
  Scene s;
  s.physics->set_gravity({3, -9.81f, 2});
  GameObject* o = s.engine.world().CreateObject("Node");
  auto* rb = o->AddComponent<Rigidbody>();
  rb->set_constraints(kFreezePositionZ | kFreezePositionX);
  s.engine.RunFrames(20, 0.02);
  EXPECT_EQ(o->transform().position().x, 0);
  EXPECT_EQ(o->transform().position().z, 0);
  EXPECT_LT(o->transform().position().y, -0.5f);
}

std::vector<float> RunScene() {
  Scene s;
  s.Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 12; ++i) {
    GameObject* b = s.Box("Crate", {0.3f * (i % 3), 0.6f + 1.05f * i, 0.2f * (i % 2)}, {1, 1, 1});
    bodies.push_back(b->AddComponent<Rigidbody>());
  }
  s.engine.RunFrames(200, 0.02);
  std::vector<float> out;
  for (Rigidbody* rb : bodies) {
    Vec3 p = rb->transform().position();
    Quat q = rb->transform().rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return out;
}

TEST(Bodies, SameSceneGivesBitIdenticalResults) {
  std::vector<float> a = RunScene(), b = RunScene();
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

/// Two overlapping triggers, each on a kinematic body: they meet unless their layers ignore
/// each other (the layer matrix holds for trigger pairs as for solid ones).
TEST(Events, TriggerPairsFollowTheLayerMatrix) {
  for (bool ignore : {false, true}) {
    Scene s;
    s.physics->IgnoreLayerCollision(12, 13, ignore);
    GameObject* a = s.Box("A", {0, 0, 0}, {1, 1, 1}, 12);
    GameObject* b = s.Box("B", {0.5f, 0, 0}, {1, 1, 1}, 13);
    for (GameObject* o : {a, b}) {
      o->GetComponent<BoxCollider>()->set_isTrigger(true);
      o->AddComponent<Rigidbody>()->set_isKinematic(true);
    }
    auto* log = a->AddComponent<TriggerLog>();
    s.engine.RunFrames(5, 0.02);
    EXPECT_EQ(log->enter, ignore ? 0 : 1) << (ignore ? "ignored layers" : "meeting layers");
  }
}

}  // namespace
}  // namespace tw
