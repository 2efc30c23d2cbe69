// 2D trigger volumes in the building plane, and ray-cast wheels on a box vehicle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2DWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace tw {
namespace {

struct Log2D : Behaviour<Log2D> {
  int enter = 0, stay = 0, exit = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++enter; }
  void OnTriggerStay2D(Collider2D&) override { ++stay; }
  void OnTriggerExit2D(Collider2D&) override { ++exit; }
};

/// A 1 m trigger square at the origin, and a 0.2 m box that walks into it.
GameObject* MakeArea(Engine& engine) {
  GameObject* area = engine.world().CreateObject("AreaSnap");
  auto* box = area->AddComponent<BoxCollider2D>();
  box->set_size({1, 1});
  box->set_isTrigger(true);
  return area;
}
GameObject* MakeChecker(Engine& engine) {
  GameObject* checker = engine.world().CreateObject("Checker");
  checker->AddComponent<BoxCollider2D>()->set_size({0.2f, 0.2f});
  return checker;
}

TEST(Trigger2D, EnterStayExitAsABoxSlidesThroughAnAreaAndExitOnDisable) {
  Engine engine;
  engine.AddSystem<PhysicsWorld>(&engine);
  GameObject* area = MakeArea(engine);
  auto* areaLog = area->AddComponent<Log2D>();
  GameObject* checker = MakeChecker(engine);
  checker->transform().set_position({-2, 0, 5});  // z does not matter in the plane
  auto* log = checker->AddComponent<Log2D>();
  for (int i = 0; i < 40; ++i) {  // 0.1 per step from x=-2 to x=2
    checker->transform().Translate({0.1f, 0, 0});
    engine.RunFrames(1, 0.02);
  }
  EXPECT_EQ(log->enter, 1);
  EXPECT_EQ(log->exit, 1);
  EXPECT_EQ(areaLog->enter, 1);
  EXPECT_EQ(areaLog->exit, 1);
  // Inside while |x| < 0.6: x = -0.5 .. 0.5 -> 11 steps, the first of them the enter.
  EXPECT_NEAR(log->stay, 10, 1);
  checker->transform().set_position({0, 0, 0});
  engine.RunFrames(2, 0.02);
  EXPECT_EQ(log->enter, 2);
  checker->GetComponent<BoxCollider2D>()->set_enabled(false);
  EXPECT_EQ(areaLog->exit, 2) << "disabling ends the pair at once";
}

// Boxes that sit still are kept from step to step; each thing a box is made from must still
// move it: its parent's pose, its own scale, its size and its offset, and re-parenting.
TEST(Trigger2D, AStillBoxFollowsItsParentScaleSizeOffsetAndNewParent) {
  Engine engine;
  engine.AddSystem<PhysicsWorld>(&engine);
  MakeArea(engine);
  GameObject* holder = engine.world().CreateObject("Holder");
  holder->transform().set_position({3, 0, 0});
  GameObject* checker = MakeChecker(engine);
  checker->transform().SetParent(&holder->transform(), false);
  auto* box = checker->GetComponent<BoxCollider2D>();
  auto* log = checker->AddComponent<Log2D>();
  engine.RunFrames(2, 0.02);
  ASSERT_EQ(log->enter, 0);
  auto parted = [&](auto&& change, auto&& undo) {
    change();
    engine.RunFrames(2, 0.02);
    EXPECT_EQ(log->enter - log->exit, 1) << "the change brought it in";
    undo();
    engine.RunFrames(2, 0.02);
    EXPECT_EQ(log->enter, log->exit) << "and the undo out again";
  };
  parted([&] { holder->transform().set_position({0.2f, 0, 0}); }, [&] { holder->transform().set_position({3, 0, 0}); });
  parted([&] { checker->transform().set_localScale({30, 1, 1}); }, [&] { checker->transform().set_localScale({1, 1, 1}); });
  parted([&] { box->set_size({6, 0.2f}); }, [&] { box->set_size({0.2f, 0.2f}); });
  parted([&] { box->set_offset({-3, 0}); }, [&] { box->set_offset({0, 0}); });
  parted([&] { checker->transform().SetParent(nullptr, false); }, [&] { checker->transform().SetParent(&holder->transform(), false); });
  EXPECT_EQ(log->enter, 5);
}

/// Hears only enters: the 2D world sends it no stays.
struct EnterOnly2D : Behaviour<EnterOnly2D> {
  int enter = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++enter; }
};
/// Takes its stay from a base class, as game components built on a shared base do.
struct StayCounter : Component {
  int stay = 0;
  void OnTriggerStay2D(Collider2D&) override { ++stay; }
};
struct InheritedStay2D : Behaviour<InheritedStay2D, StayCounter> {};

TEST(Trigger2D, StaysReachOverridesOnlyInheritedOrAddedDuringThePair) {
  EXPECT_EQ(Component::kHookTriggerStay2D & EnterOnly2D().DeclaredHooks(), 0);
  EXPECT_NE(Component::kHookTriggerStay2D & InheritedStay2D().DeclaredHooks(), 0);
  EXPECT_NE(Component::kHookTriggerStay2D & Log2D().DeclaredHooks(), 0);
  Engine engine;
  engine.AddSystem<PhysicsWorld>(&engine);
  GameObject* area = MakeArea(engine);
  auto* areaEnters = area->AddComponent<EnterOnly2D>();
  GameObject* checker = MakeChecker(engine);
  auto* inherited = checker->AddComponent<InheritedStay2D>();
  engine.RunFrames(3, 0.02);
  EXPECT_EQ(areaEnters->enter, 1);
  EXPECT_GE(inherited->stay, 1);
  // A listener that joins the area while the pair lasts hears the next stays.
  auto* late = area->AddComponent<Log2D>();
  int before = inherited->stay;
  engine.RunFrames(3, 0.02);
  EXPECT_EQ(late->stay, inherited->stay - before);
  EXPECT_GE(late->stay, 1);
}

/// Counts the stays it hears from one other object; on the first stay from `trigger` it
/// ends `victim`'s pairs (disabling or destroying it), in the middle of the step's stays.
struct EndsAPairOnStay : Behaviour<EndsAPairOnStay> {
  std::string trigger, counted;
  GameObject* victim = nullptr;
  bool destroy = false;
  int heard = 0;
  void OnTriggerStay2D(Collider2D& other) override {
    if (other.gameObject()->name() == counted) ++heard;
    if (victim && other.gameObject()->name() == trigger) {
      if (destroy)
        engine().world().DestroyImmediate(victim);
      else
        victim->GetComponent<BoxCollider2D>()->set_enabled(false);
      victim = nullptr;
    }
  }
};

// The step lists its staying pairs before it sends them; a handler that ends a later pair on
// the list (disabling a collider) does not take that pair's stay away, while a collider
// destroyed at once hears and sends nothing more.
TEST(Trigger2D, StaysListedByTheStepStillGoOutWhenAHandlerEndsTheirPair) {
  for (bool destroy : {false, true}) {
    Engine engine;
    engine.AddSystem<PhysicsWorld>(&engine);
    GameObject* area = MakeArea(engine);
    GameObject* first = MakeChecker(engine);
    first->set_name("First");
    GameObject* second = MakeChecker(engine);
    second->set_name("Second");
    auto* secondLog = second->AddComponent<Log2D>();
    engine.RunFrames(1, 0.02);  // the pairs form: (area, first) comes before (area, second)
    auto* areaHears = area->AddComponent<EndsAPairOnStay>();
    areaHears->trigger = "First";
    areaHears->counted = "Second";
    areaHears->victim = second;
    areaHears->destroy = destroy;
    const int stays = secondLog->stay;
    engine.RunFrames(1, 0.02);
    EXPECT_EQ(areaHears->heard, destroy ? 0 : 1) << "destroy " << destroy;
    if (!destroy) {
      EXPECT_EQ(secondLog->exit, 1);
      EXPECT_EQ(secondLog->stay, stays + 1);
    }
    engine.RunFrames(2, 0.02);
    EXPECT_EQ(areaHears->heard, destroy ? 0 : 1) << "the pair is gone";
  }
}

TEST(Trigger2D, RotationAndScaleShapeTheBoxAndQueriesSeeIt) {
  Engine engine;
  engine.AddSystem<PhysicsWorld>(&engine);
  Physics2DWorld* w = Physics2DWorld::Of(engine);
  ASSERT_NE(w, nullptr);
  GameObject* beam = engine.world().CreateObject("Beam2D");
  beam->transform().set_rotation(Quat::Euler(0, 0, 90));  // long axis now along y
  beam->transform().set_localScale({1, 1, 1});
  beam->AddComponent<BoxCollider2D>()->set_size({4, 0.2f});
  EXPECT_EQ(w->OverlapPoint({0, 1.9f}).size(), 1u);
  EXPECT_EQ(w->OverlapPoint({1.9f, 0}).size(), 0u);
  beam->transform().set_localScale({0.5f, 1, 1});
  EXPECT_EQ(w->OverlapPoint({0, 1.9f}).size(), 0u);
  EXPECT_EQ(w->OverlapBox({0.2f, 0.9f}, {0.3f, 0.3f}).size(), 1u);
  EXPECT_EQ(w->OverlapBox({0.5f, 0.9f}, {0.3f, 0.3f}).size(), 0u);
}

struct Vehicle {
  GameObject* body;
  Rigidbody* rb;
  std::vector<WheelCollider*> wheels;
};

Vehicle MakeCar(Engine& engine, float mass) {
  GameObject* ground = engine.world().CreateObject("Road");
  ground->transform().set_position({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->set_size({400, 1, 20});
  Vehicle v;
  v.body = engine.world().CreateObject("Car");
  v.body->transform().set_position({0, 1.0f, 0});
  v.body->transform().set_rotation(Quat::Euler(0, 90, 0));  // forward (+z) along world +x
  v.rb = v.body->AddComponent<Rigidbody>();
  v.rb->set_mass(mass);
  // The hull sits above the wheel mounts, clear of the road when the car pitches.
  auto* hull = v.body->AddComponent<BoxCollider>();
  hull->set_size({1.6f, 0.4f, 3.6f});
  hull->set_center({0, 0.45f, 0});
  for (float x : {-0.8f, 0.8f})
    for (float z : {-1.4f, 1.4f}) {
      GameObject* w = engine.world().CreateObject("Wheel", &v.body->transform());
      w->transform().set_localPosition({x, 0, z});
      auto* wc = w->AddComponent<WheelCollider>();
      wc->radius = 0.35f;
      wc->suspensionDistance = 0.3f;
      wc->mass = mass / 10;
      wc->suspensionSpring = {8 * mass, 0.6f * mass, 0.5f};
      v.wheels.push_back(wc);
    }
  return v;
}

// A wheel works for the body above it as the hierarchy is now: moved under an object with no
// body it stops carrying anything, moved back it carries the car again, and once the car's
// body is destroyed no wheel touches the road (nothing is left for them to push).
TEST(Wheels, FollowTheBodyAboveThemThroughReparentingAndRemoval) {
  Engine engine;
  engine.AddSystem<PhysicsWorld>(&engine);
  Vehicle car = MakeCar(engine, 1500);
  engine.RunFrames(100, 0.02);
  WheelCollider* moved = car.wheels[0];
  ASSERT_TRUE(moved->isGrounded());
  GameObject* stand = engine.world().CreateObject("Stand");
  stand->transform().set_position(moved->transform().position());
  moved->transform().SetParent(&stand->transform());
  engine.RunFrames(2, 0.02);
  EXPECT_FALSE(moved->isGrounded()) << "no body above it";
  EXPECT_TRUE(car.wheels[1]->isGrounded());
  moved->transform().SetParent(&car.body->transform());
  engine.RunFrames(2, 0.02);
  EXPECT_TRUE(moved->isGrounded()) << "under the car again";
  engine.world().Destroy(car.rb);
  engine.RunFrames(2, 0.02);
  for (WheelCollider* w : car.wheels) EXPECT_FALSE(w->isGrounded()) << "the car's body is gone";
}

// A free box car dropped onto a flat road: it settles level on its springs, drives straight
// under motor torque and brakes to a stop under brake torque, all from the ray-cast wheels.
TEST(Wheels, BoxVehicleSitsLevelAcceleratesAndBrakesToAStop) {
  Engine engine;
  engine.AddSystem<PhysicsWorld>(&engine);
  Vehicle car = MakeCar(engine, 1500);
  engine.RunFrames(250, 0.02);  // dropped 0.5 m; the suspension is damped to ~0.2 of critical
  // Level on its springs: wheels at half travel, body 0.35 + 0.15 above the road.
  for (WheelCollider* w : car.wheels) EXPECT_TRUE(w->isGrounded());
  EXPECT_NEAR(car.body->transform().position().y, 0.35f + 0.15f, 0.005f);
  const float cosOneDegree = 0.99985f;
  EXPECT_GT(car.body->transform().up().y, cosOneDegree) << "pitch and roll under 1 degree";
  EXPECT_LT(car.rb->velocity().Length(), 0.02f);

  for (WheelCollider* w : car.wheels) w->motorTorque = 600;
  float pitchRoll = 1;
  for (int i = 0; i < 150; ++i) {  // 3 s
    engine.RunFrames(1, 0.02);
    pitchRoll = std::min(pitchRoll, car.body->transform().up().y);
  }
  // 4 x 600 / 0.35 N on 1500 kg, within the grip (each wheel carries 3.7 kN): 4.57 m/s^2.
  const float accelerated = 4 * 600 / 0.35f / 1500 * 3;
  float speed = car.rb->velocity().x;
  EXPECT_NEAR(speed, accelerated, 0.3f);
  EXPECT_GT(pitchRoll, cosOneDegree) << "no squat: tyre forces act at the centre's height";
  EXPECT_NEAR(car.wheels[0]->rpm(), speed / 0.35f * 60 / (2 * 3.14159265f), 5.0f) << "rolling";
  Vec3 pos;
  Quat rot;
  car.wheels[0]->GetWorldPose(pos, rot);
  EXPECT_NEAR(pos.y, 0.35f, 0.01f);

  // Brakes far over the grip: it stops on friction, v^2 / (2 mu g) with mu = 1.
  float brakeFrom = car.body->transform().position().x;
  for (WheelCollider* w : car.wheels) {
    w->motorTorque = 0;
    w->brakeTorque = 3000;
  }
  engine.RunFrames(150, 0.02);
  EXPECT_LT(car.rb->velocity().Length(), 0.05f);
  float stopped = car.body->transform().position().x;
  EXPECT_NEAR(stopped - brakeFrom, speed * speed / (2 * 9.81f), 0.5f);
  engine.RunFrames(50, 0.02);
  EXPECT_NEAR(car.body->transform().position().x, stopped, 0.01f) << "stays stopped";
  EXPECT_NEAR(car.body->transform().position().z, 0, 0.03f) << "drove straight";
  EXPECT_GT(car.body->transform().up().y, cosOneDegree);
}

// The wheels stand on a free, weightless dynamic slab 10 cm above the road: the car's weight
// pushes it down onto the road only when the wheels push the ground.
class WheelsOnASlab : public ::testing::TestWithParam<bool> {};

TEST_P(WheelsOnASlab, CarriesTheWeightOnlyWhenPushed) {
  const bool pushes = GetParam();
  Engine engine;
  engine.AddSystem<PhysicsWorld>(&engine);
  Vehicle car = MakeCar(engine, 1500);
  GameObject* slab = engine.world().CreateObject("Deck");
  slab->transform().set_position({0, 0.2f, 0});  // 10 cm above the road
  slab->AddComponent<BoxCollider>()->set_size({6, 0.2f, 3});
  auto* rb = slab->AddComponent<Rigidbody>();
  rb->set_mass(5000);
  rb->set_useGravity(false);
  rb->set_constraints(kFreezeRotation | kFreezePositionX | kFreezePositionZ);
  for (WheelCollider* w : car.wheels) w->pushesGround = pushes;
  engine.RunFrames(100, 0.02);
  if (pushes)
    EXPECT_NEAR(slab->transform().position().y, 0.1f, 0.01f) << "pushed down onto the road";
  else
    EXPECT_NEAR(slab->transform().position().y, 0.2f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Wheels, WheelsOnASlab, ::testing::Values(false, true));

}  // namespace
}  // namespace tw
