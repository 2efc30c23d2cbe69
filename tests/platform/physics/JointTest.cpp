// Joints: break force and torque against known loads, welds, springs, break notification.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace tw {
namespace {

constexpr float kG = 9.81f;

// Sits on the object that owns the joint and keeps the number of break callbacks along with the
// value passed to the latest one, so a test can tell one break from a repeated one.
struct BreakCounter : Behaviour<BreakCounter> {
  int breaks = 0;
  float force = 0;
  void OnJointBreak(float f) override {
    ++breaks;
    force = f;
  }
};

// `engine` has to be declared before `physics`: members initialise in declaration order, and the
// initialiser of `physics` calls into the engine.
struct Scene {
  Engine engine;
  PhysicsWorld* physics = engine.AddSystem<PhysicsWorld>(&engine);
};

/// Gravity of magnitude g in the x-y plane, `deg` away from straight down.
Vec3 GravityAt(float deg) {
  // Degrees to radians. 0 gives (0, -9.81), 45 gives about (6.94, -6.94) and 90 gives (9.81, 0),
  // so the direction turns while the length stays 9.81.
  float a = deg * 3.14159265f / 180.0f;
  return {kG * std::sin(a), -kG * std::cos(a), 0};
}

struct BreakCase {
  bool torque;     // break torque (fixed joint, lever arm) instead of break force (hinge)
  float angleDeg;  // load direction in the plane
  // The load here is 98.1 N, so 1.05 puts a break force at about 103 N (holds) and 0.95 at about
  // 93 N (breaks).
  float factor;    // threshold = load * factor
  bool breaks;
};

class BreakLoad : public ::testing::TestWithParam<BreakCase> {};

// Turning gravity changes how the load splits between x and y but not its size. A solver that
// compared single components with the threshold would give a different verdict at 45 degrees than
// at 0 or 90.
TEST_P(BreakLoad, VerdictDependsOnMagnitudeOnly) {
  const BreakCase c = GetParam();
  Scene s;
  s.physics->set_gravity(GravityAt(c.angleDeg));
  const float mass = 10;
  const float arm = 0.5f;
  GameObject* o = s.engine.world().CreateObject("Load");
  o->transform().set_position({0, 1, 0});
  auto* rb = o->AddComponent<Rigidbody>();
  rb->set_mass(mass);
  o->AddComponent<SphereCollider>()->set_radius(0.1f);
  auto* counter = o->AddComponent<BreakCounter>();
  Joint* joint;
  // Newtons for the hinge, newton metres for the weld; the checks below compare it with whichever
  // quantity the case is meant to break on.
  float load;
  if (c.torque) {
    // A weld to the world with the anchor off to the side: the weight pulls with mg and
    // twists with mg x arm, the lever perpendicular to the load.
    joint = o->AddComponent<FixedJoint>();
    Vec3 g = GravityAt(c.angleDeg).Normalized();
    // The lever turns with gravity and keeps its 0.5 m length, so the twist is 10 x 9.81 x 0.5 =
    // 49.05 N m at each angle tested.
    Vec3 lever = Vec3::Cross(g, Vec3::Forward()) * arm;
    joint->set_anchor(lever);
    joint->set_breakTorque(mass * kG * arm * c.factor);
    load = mass * kG * arm;
  } else {
    joint = o->AddComponent<HingeJoint>();
    joint->set_axis({0, 0, 1});
    joint->set_breakForce(mass * kG * c.factor);
    load = mass * kG;
  }
  // 0.2 s in all. Free fall takes about 0.1 s to cover the 0.05 m checked below, so a breaking
  // case has to let go in the first half of the run.
  s.engine.RunFrames(10, 0.02);
  if (c.breaks) {
    EXPECT_EQ(counter->breaks, 1);
    EXPECT_NEAR(counter->force, load, load * 0.05f);
    // Looked up through the object, because `joint` may point at a destroyed component once the
    // break has happened.
    EXPECT_EQ(o->GetComponent<Joint>(), nullptr) << "the broken joint is destroyed at the end of the frame";
    EXPECT_GT(Vec3::Distance(o->transform().position(), {0, 1, 0}), 0.05f) << "the load falls free";
  } else {
    EXPECT_EQ(counter->breaks, 0);
    ASSERT_NE(o->GetComponent<Joint>(), nullptr);
    float measured = c.torque ? joint->currentTorque().Length() : joint->currentForce().Length();
    // The 2 % tolerance is tighter than the 5 % margin of the threshold, so a holding case cannot
    // pass on a force that is nearly at its limit.
    EXPECT_NEAR(measured, load, load * 0.02f);
    EXPECT_NEAR(o->transform().position().y, 1.0f, 0.01f);
  }
}

// Each direction comes as a pair, one threshold just above the load and one just below, which
// brackets the verdict from both sides.
INSTANTIATE_TEST_SUITE_P(Joints, BreakLoad,
                         ::testing::Values(BreakCase{false, 0, 1.05f, false}, BreakCase{false, 0, 0.95f, true},
                                           BreakCase{false, 45, 1.05f, false}, BreakCase{false, 45, 0.95f, true},
                                           BreakCase{false, 90, 1.05f, false}, BreakCase{false, 90, 0.95f, true},
                                           BreakCase{true, 0, 1.05f, false}, BreakCase{true, 0, 0.95f, true},
                                           BreakCase{true, 45, 1.05f, false}, BreakCase{true, 45, 0.95f, true},
                                           BreakCase{true, 90, 1.05f, false}, BreakCase{true, 90, 0.95f, true}));

TEST(Joints, BreakHappensWithinAFewStepsOfTheOverload) {
  Scene s;
  GameObject* o = s.engine.world().CreateObject("Load");
  auto* rb = o->AddComponent<Rigidbody>();
  rb->set_mass(10);
  auto* hinge = o->AddComponent<HingeJoint>();
  hinge->set_axis({0, 0, 1});
  // The 10 kg body weighs 98.1 N, under half of this, so the first 20 steps must pass without a
  // break.
  hinge->set_breakForce(200);
  auto* counter = o->AddComponent<BreakCounter>();
  s.engine.RunFrames(20, 0.02);
  EXPECT_EQ(counter->breaks, 0);
  // Works out to about 21.4 kg, a weight of 210 N against the 200 N limit. The mass changes on a
  // joint already at rest, so the count after three steps measures how quickly the overload is
  // noticed.
  rb->set_mass(10 * 200 / (10 * kG) * 1.05f);  // now 5 % over the break force
  s.engine.RunFrames(3, 0.02);
  EXPECT_EQ(counter->breaks, 1);
}

TEST(Joints, FixedJointHoldsACantilever) {
  Scene s;
  GameObject* wall = s.engine.world().CreateObject("Wall");
  auto* wallBody = wall->AddComponent<Rigidbody>();
  wallBody->set_isKinematic(true);
  GameObject* arm = s.engine.world().CreateObject("Arm");
  arm->transform().set_position({1, 0, 0});
  auto* armBody = arm->AddComponent<Rigidbody>();
  armBody->set_mass(50);
  arm->AddComponent<BoxCollider>()->set_size({2, 0.2f, 0.2f});
  auto* weld = arm->AddComponent<FixedJoint>();
  weld->set_connectedBody(wallBody);
  // The weld sits at the arm's inner end, 1 m from its centre of mass, so it has to supply 50 x
  // 9.81 x 1 = 490.5 N m besides the weight.
  weld->set_anchor({-1, 0, 0});
  s.engine.RunFrames(150, 0.02);
  Vec3 tip = arm->transform().TransformPoint({1, 0, 0});
  EXPECT_NEAR(tip.y, 0, 0.01f);
  // Folds an angle of 180 or more to its negative equivalent, so a slight drop read as 359.8
  // counts as -0.2 and not as a huge error.
  EXPECT_NEAR(arm->transform().eulerAngles().z < 180 ? arm->transform().eulerAngles().z : arm->transform().eulerAngles().z - 360, 0, 0.5f);
  EXPECT_NEAR(weld->currentTorque().Length(), 50 * kG * 1.0f, 50 * kG * 0.05f);
}

TEST(Joints, SpringJointSettlesAtItsDistanceUnderLoad) {
  Scene s;
  GameObject* o = s.engine.world().CreateObject("Weight");
  o->transform().set_position({0, -1, 0});
  auto* rb = o->AddComponent<Rigidbody>();
  rb->set_mass(2);
  auto* spring = o->AddComponent<SpringJoint>();
  spring->set_autoConfigureConnectedAnchor(false);
  spring->set_connectedAnchor({0, 0, 0});  // hangs from the world origin
  spring->set_spring(400);
  spring->set_damper(20);
  spring->set_maxDistance(1);
  spring->set_tolerance(0);
  // 8 s, long enough for the damped bounce to die out. The expected stretch is 19.62 / 400, about
  // 0.049 m; the 0.005 m tolerance below is a tenth of that, so resting at the unstretched length
  // would fail.
  s.engine.RunFrames(400, 0.02);
  // Rest length plus the stretch that carries the weight: 1 + mg/k.
  EXPECT_NEAR(o->transform().position().y, -(1 + 2 * kG / 400), 0.005f);
  EXPECT_NEAR(spring->currentForce().Length(), 2 * kG, 0.5f);
}

TEST(Joints, HingeSpringPullsTowardItsTarget) {
  Scene s;
  // With no weight to work against, the spring can come to rest on its target itself and not at an
  // offset from it.
  s.physics->set_gravity({0, 0, 0});
  GameObject* o = s.engine.world().CreateObject("Door");
  auto* rb = o->AddComponent<Rigidbody>();
  rb->set_mass(1);
  o->AddComponent<BoxCollider>()->set_size({1, 0.1f, 0.1f});
  auto* hinge = o->AddComponent<HingeJoint>();
  hinge->set_axis({0, 0, 1});
  hinge->set_anchor({-0.5f, 0, 0});
  hinge->set_useSpring(true);
  hinge->set_spring({50, 5, 30});
  s.engine.RunFrames(300, 0.02);
  // The absolute value leaves the sign convention of the hinge angle out of the test; 30 degrees
  // either way passes.
  EXPECT_NEAR(std::fabs(hinge->angle()), 30, 1.0f);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// Joints whose bodies' locks take some of their directions away, and hinges whose limit
// row comes and goes: the solver must neither lose the load nor invent one.
struct LockedScene : Scene {
  // Builds the 10 kg body without a joint; each test adds its own hinge. `locks` is a bit mask of
  // freeze flags.
  GameObject* Pendulum(Vec3 at, unsigned locks) {
    GameObject* o = engine.world().CreateObject("Bob");
    o->transform().set_position(at);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->set_mass(10);
    rb->set_constraints(locks);
    o->AddComponent<SphereCollider>()->set_radius(0.1f);
    return o;
  }
};

TEST(LockedAxes, PlaneLockedHingeCarriesTheWeight) {
  LockedScene s;
  // These locks leave movement in x and y and rotation about z, which is the hinge's own axis. The
  // directions they remove are ones the hinge also constrains, and the full 98.1 N must still show
  // up in its force.
  GameObject* bob = s.Pendulum({0, 0, 0}, kFreezePositionZ | kFreezeRotationX | kFreezeRotationY);
  auto* hinge = bob->AddComponent<HingeJoint>();
  hinge->set_axis({0, 0, 1});
  hinge->set_anchor({0, 1, 0});  // hangs 1 m below the pin
  s.engine.RunFrames(100, 0.02);
  EXPECT_NEAR(bob->transform().position().y, 0, 0.005f);
  EXPECT_NEAR(hinge->currentForce().Length(), 10 * kG, 10 * kG * 0.02f);
}

TEST(LockedAxes, JointToAPinnedBodyCarriesNothing) {
  LockedScene s;
  GameObject* anchor = s.engine.world().CreateObject("Anchor");
  auto* anchorBody = anchor->AddComponent<Rigidbody>();
  anchorBody->set_isKinematic(true);
  GameObject* node = s.Pendulum({0, 0, 0}, kFreezePositionX | kFreezePositionY | kFreezePositionZ);
  auto* hinge = node->AddComponent<HingeJoint>();
  hinge->set_axis({0, 0, 1});
  hinge->set_connectedBody(anchorBody);
  // About 1 % of the 98.1 N weight leaking into the hinge would be enough to break it.
  hinge->set_breakForce(1);  // the locks hold the weight, not the joint
  auto* counter = node->AddComponent<BreakCounter>();
  s.engine.RunFrames(50, 0.02);
  EXPECT_EQ(counter->breaks, 0);
  EXPECT_LT(hinge->currentForce().Length(), 1.0f);
}

TEST(LockedAxes, HingeLimitHoldsAsItComesAndGoes) {
  LockedScene s;
  GameObject* bob = s.Pendulum({1, 0, 0}, kFreezeNone);  // starts level, 90 degrees out
  auto* hinge = bob->AddComponent<HingeJoint>();
  hinge->set_axis({0, 0, 1});
  // Puts the pin at the world origin, 1 m from the bob, so the bob's height is minus the sine of
  // the angle it has swung.
  hinge->set_anchor({-1, 0, 0});
  JointLimits limits;
  // Limits count from the starting pose, which is level, so the stop is at 30 degrees below level:
  // y = -sin(30) = -0.5.
  limits.min = -30;
  limits.max = 30;
  hinge->set_limits(limits);
  hinge->set_useLimits(true);
  float lowest = 1;
  for (int i = 0; i < 150; ++i) {
    s.engine.RunFrames(1, 0.02);
    // Sampled after each step, so an overshoot past the limit is caught even if the bob is pushed
    // back later; the final position is checked separately.
    lowest = std::min(lowest, bob->transform().position().y);
  }
  // Swinging down from level, the bob stops 30 degrees below it and stays near there.
  EXPECT_NEAR(lowest, -std::sin(30 * 3.14159265f / 180), 0.05f);
  EXPECT_NEAR(bob->transform().position().y, -std::sin(30 * 3.14159265f / 180), 0.05f);
  // The bob must still be 1 m from the pin, which shows that the limit did not hold by pulling the
  // hinge apart.
  EXPECT_NEAR(Vec3::Distance(bob->transform().position(), {0, 0, 0}), 1, 0.01f);
}

}  // namespace
}  // namespace tw
