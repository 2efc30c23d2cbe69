/*
 * Checks vehicles that travel together: a car that follows the lead at a distance, and a trailer
 * hitched to a truck. Each test opens a flat stage, starts the run, steps the physics and reads
 * back positions, speeds or wheel commands, using the lead's pedals where it needs movement. Waits
 * after the start matter, because the follower's target and the trailer's set-up are not there at
 * once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestRunFixture.h"
#include "platform/physics/Joint.h"
#include "testrun/Adjust_Vehicle.h"
#include "testrun/Truck_Control.h"

namespace tw {
namespace {

using test::TestRunFixture;

class Convoy : public TestRunFixture {};

TEST_F(Convoy, AFollowerKeepsItsGapBehindTheLeadAndNeverCloserThanTheEmergencyGap) {
  // The cars start 12 m apart, twice the gap of about 6 m in which the follower has to settle.
  OpenFlat("1A", [](StageData& s) { s.vehicles = {{"car", {-4, 0.8f}}, {"car", {-16, 0.8f}}}; });
  NewPower* lead = Lead();
  NewPower* follower = nullptr;
  for (auto* p : world().FindObjectsOfType<NewPower>())
    if (p != lead) follower = p;
  ASSERT_TRUE(follower);
  EXPECT_FALSE(follower->Front);
  StartRun();
  Seconds(2);  // the follower finds its target 1.5 s after start, then every 3 s
  ASSERT_EQ(Driver(follower)->FollowTarget.get(), lead->gameObject());
  auto gap = [&] { return X(lead) - X(follower); };
  // The lead drives off, stops ahead and waits; the follower closes up to its gap.
  GasDown();
  Seconds(2);
  GasUp();
  BrakeDown();
  // The brake is let go just before standstill, since held on after a stop it would start
  // reversing. The limit of 250 steps, 5 s, ends the loop if the car never slows.
  for (int i = 0; i < 250 && std::abs(Driver()->Speed) > 0.3f; ++i) Steps(1);
  BrakeUp();
  float minGap = 1e9f;
  // 14 s at 50 steps a second; the gap is sampled at every step so that a brief dip below the
  // limit is caught too.
  for (int i = 0; i < 14 * 50; ++i) {
    Steps(1);
    minGap = std::min(minGap, gap());
  }
  // The follower started at x = -16, so it must have passed -8.
  EXPECT_GT(X(follower), -16 + 8) << "the follower drove after the lead";
  EXPECT_GT(minGap, 2.0f) << "never inside the emergency gap";
  EXPECT_NEAR(gap(), 6, 1.5f) << "settles about FollowTargetGap (its brake is soft: FollowerBrakePower 1)";
  EXPECT_LT(std::abs(Driver(follower)->Speed), 0.5f);
}

TEST_F(Convoy, AFollowerInsideTheEmergencyGapBrakesHardAndForgetsItsError) {
  OpenFlat("1A", [](StageData& s) { s.vehicles = {{"car", {-4, 0.8f}}, {"car", {-8, 0.8f}}}; });
  NewPower* lead = Lead();
  NewPower* follower = nullptr;
  for (auto* p : world().FindObjectsOfType<NewPower>())
    if (p != lead) follower = p;
  StartRun();
  Seconds(0.5);
  CarControl_Connect* d = Driver(follower);
  ASSERT_TRUE(d->FollowTarget);
  // Held kinematic, the follower stays where it is put, 1.5 m behind the lead and so inside the 2
  // m emergency gap, for the single step that is checked.
  Body(follower)->set_isKinematic(true);
  follower->transform().set_position(lead->transform().position() - Vec3{1.5f, 0, 0});
  // A value other than zero, so that the 0 read after the step proves the error was cleared.
  d->_pidLastError = 3;
  Steps(1);
  EXPECT_FLOAT_EQ(Kit(follower)->acceleration, 0);
  EXPECT_FLOAT_EQ(Kit(follower)->brake, 2 * d->FollowerBrakePower);
  EXPECT_FLOAT_EQ(d->_pidLastError, 0);
}

TEST_F(Convoy, TheTrailerTakesTheTrucksMassAndFollowsOnItsHitch) {
  OpenFlat("1C");
  NewPower* truck = Lead();
  auto* trailer = world().FindObjectOfType<Truck_Control>();
  ASSERT_TRUE(trailer);
  auto* adjust = truck->gameObject()->GetComponent<Adjust_Vehicle>();
  ASSERT_TRUE(adjust->HeadTruck);
  StartRun();
  Seconds(0.5);  // 1.9 s after start: the trailer's set-up is in
  float m = adjust->Mass;
  EXPECT_FLOAT_EQ(trailer->ThisTrailer_Mass, m);
  EXPECT_FLOAT_EQ(trailer->gameObject()->GetComponent<Rigidbody>()->mass(), m);
  // The spring is 80 times a tenth of the mass, and the total below counts that tenth four times
  // for each vehicle. With m = 10 the spring is 80 and the total 10 + 4 + 10 + 4 = 28.
  EXPECT_FLOAT_EQ(trailer->wheel1->suspensionSpring.spring, 80 * m / 10);
  EXPECT_FLOAT_EQ(adjust->READ_TotalMass, m + 4 * m / 10 + m + 4 * m / 10);

  Vec3 hitchAtStart = trailer->transform().position() - truck->transform().position();
  float truckStart = truck->OriginalPosition.x, trailerStart = trailer->originalPosition.x;
  GasDown();
  float worst = 0;
  for (int i = 0; i < 8 * 50; ++i) {
    Steps(1);
    Vec3 offset = trailer->transform().position() - truck->transform().position();
    // The largest drift from the starting offset is kept, so a hitch that gives way for a moment
    // and recovers still fails.
    worst = std::max(worst, Vec3::Distance(offset, hitchAtStart));
  }
  float travelled = X(truck) - truckStart;
  EXPECT_GT(travelled, 20);
  EXPECT_NEAR(trailer->transform().position().x - trailerStart, travelled, 0.5f);
  EXPECT_LT(worst, 0.5f) << "the hitch holds the trailer at its place behind the truck";
  EXPECT_TRUE(trailer->gameObject()->GetComponent<HingeJoint>());

  // Run off: truck and trailer go back to their start poses and the trailer is pinned.
  PressRun();
  // The pose is read half a second after Run goes off, which also shows that the vehicles stay at
  // their start.
  Seconds(0.5);
  EXPECT_NEAR(X(truck), truckStart, 1e-3f);
  EXPECT_NEAR(trailer->transform().position().x, trailerStart, 1e-2f);
  EXPECT_TRUE(trailer->gameObject()->GetComponent<Rigidbody>()->isKinematic());
}

}  // namespace
}  // namespace tw
