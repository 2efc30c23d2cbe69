/*
 * Checks small structure components on a bare engine with a physics world and no stage. The
 * physics settings are filled in on a template and reach the world when a copy is instantiated, so
 * each new value needs another copy. The gravity and road tests put their components on live
 * objects instead.
 */
#include <gtest/gtest.h>

#include <limits>

#include "support/PhysicsEngine.h"

#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "structure/ChangeGravity.h"
#include "structure/FixedRoad.h"
#include "structure/PhysicsManager.h"

namespace tw {
namespace {

using Bare = test::PhysicsEngine;

TEST(StructureHelpers, AStageCanOverrideTheSolverIterations) {
  Bare s;
  auto* manager = s.world.CreateTemplate("Stage")->AddComponent<PhysicsManager>();
  manager->OverRidePhysics = true;
  manager->SolverIteration = 25;
  s.world.Instantiate(*manager->gameObject());
  EXPECT_EQ(s.physics->solverIterations(), 25);
}

TEST(StructureHelpers, AStageCanOverrideTheContactOffsetOnlyWithAUsableValue) {
  Bare s;
  EXPECT_FLOAT_EQ(s.physics->defaultContactOffset(), 0.04f);
  auto* manager = s.world.CreateTemplate("Stage")->AddComponent<PhysicsManager>();
  manager->ContactOffset = 0.02f;
  s.world.Instantiate(*manager->gameObject());
  // The value is set but its switch is still off, so the default of 0.04 stays.
  EXPECT_FLOAT_EQ(s.physics->defaultContactOffset(), 0.04f) << "not without its switch";
  manager->OverrideDefaultContactOffset = true;
  s.world.Instantiate(*manager->gameObject());
  EXPECT_FLOAT_EQ(s.physics->defaultContactOffset(), 0.02f);
  // A refused value leaves the last good one, 0.02, in force and does not bring back 0.04. NaN
  // needs its own case because it compares false with everything, so a test for zero or less would
  // let it through.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    manager->ContactOffset = bad;
    s.world.Instantiate(*manager->gameObject());
    EXPECT_FLOAT_EQ(s.physics->defaultContactOffset(), 0.02f) << bad;
  }
}

TEST(StructureHelpers, TheGravityKeyRaisesGravityByOneEachPress) {
  Bare s;
  auto* g = s.world.CreateObject("Gravity")->AddComponent<ChangeGravity>();
  g->IncreaseG = -9;
  ScriptedInput script;
  s.engine.input().AddSource(&script);
  script.Key(2, KeyCode::G, true);
  // The release makes the key event on frame 4 a second press and not a continued hold. Two
  // presses take -9 to -7.
  script.Key(3, KeyCode::G, false);
  script.Key(4, KeyCode::G, true);
  s.engine.RunFrames(6);
  EXPECT_FLOAT_EQ(g->IncreaseG, -7);
  EXPECT_EQ(s.physics->gravity(), Vec3(0, -7, 0));
}

TEST(StructureHelpers, FixedRoadWeldsAndLetsGoWithoutARebuild) {
  Bare s;
  GameObject* a = s.world.CreateObject("A");
  GameObject* b = s.world.CreateObject("B");
  a->AddComponent<Rigidbody>();
  b->AddComponent<Rigidbody>();
  auto* road = a->AddComponent<FixedRoad2>();
  // The target has to be set before OnJoint, which welds to that object's body.
  road->TargetJoint.Reset(b);
  road->OnJoint();
  ASSERT_NE(a->GetComponent<FixedJoint>(), nullptr);
  EXPECT_EQ(a->GetComponent<FixedJoint>()->connectedBody(), b->GetComponent<Rigidbody>());
  road->InSetup();
  // Thirty frames give a delayed rebuild time to show itself.
  s.engine.RunFrames(30);
  EXPECT_EQ(a->GetComponent<FixedJoint>(), nullptr) << "no weld comes back by itself";
}

}  // namespace
}  // namespace tw
