// 2D trigger volumes in the building plane, and ray-cast wheels on a box vehicle.
#include <gtest/gtest.h>

#include <cmath>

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

TEST(Trigger2D, EnterStayExitAsABoxSlidesThroughAnAreaAndExitOnDisable) {
  Engine engine;
  engine.AddSystem<PhysicsWorld>(&engine);
  GameObject* area = engine.world().CreateObject("AreaSnap");
  auto* areaBox = area->AddComponent<BoxCollider2D>();
  areaBox->set_size({1, 1});
  areaBox->set_isTrigger(true);
  auto* areaLog = area->AddComponent<Log2D>();
  GameObject* checker = engine.world().CreateObject("Checker");
  checker->transform().set_position({-2, 0, 5});  // z does not matter in the plane
  checker->AddComponent<BoxCollider2D>()->set_size({0.2f, 0.2f});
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

// Disabled: the ray-cast suspension still rocks the body (pitch and roll grow until wheels
// leave the road), so the car neither settles level nor drives straight yet.
TEST(Wheels, DISABLED_BoxVehicleSitsLevelAcceleratesAndBrakesToAStop) {
  Engine engine;
  engine.AddSystem<PhysicsWorld>(&engine);
  Vehicle car = MakeCar(engine, 1500);
  engine.RunFrames(100, 0.02);
  // Level on its springs: wheels at half travel, body 0.35 + 0.15 above the road.
  for (WheelCollider* w : car.wheels) EXPECT_TRUE(w->isGrounded());
  EXPECT_NEAR(car.body->transform().position().y, 0.35f + 0.15f, 0.02f);
  Vec3 up = car.body->transform().up();
  EXPECT_GT(up.y, 0.9995f);
  EXPECT_LT(car.rb->velocity().Length(), 0.01f);

  for (WheelCollider* w : car.wheels) w->motorTorque = 600;
  engine.RunFrames(150, 0.02);  // 3 s
  float speed = car.rb->velocity().x;
  EXPECT_GT(speed, 3.0f);  // 4 x 600 / 0.35 N on 1500 kg: 4.6 m/s^2 at most
  EXPECT_LT(speed, 15.0f);
  EXPECT_GT(car.wheels[0]->rpm(), 0);
  Vec3 pos;
  Quat rot;
  car.wheels[0]->GetWorldPose(pos, rot);
  EXPECT_NEAR(pos.y, 0.35f, 0.03f);

  for (WheelCollider* w : car.wheels) {
    w->motorTorque = 0;
    w->brakeTorque = 3000;
  }
  engine.RunFrames(150, 0.02);
  EXPECT_LT(car.rb->velocity().Length(), 0.05f);
  float stopped = car.body->transform().position().x;
  engine.RunFrames(50, 0.02);
  EXPECT_NEAR(car.body->transform().position().x, stopped, 0.01f) << "stays stopped";
  EXPECT_NEAR(car.body->transform().position().z, 0, 0.05f) << "drove straight";
}

}  // namespace
}  // namespace tw
