// A test run ends, as a failure, when its bodies blow up or its wall time outgrows its game time.
#include "testrun/RunGuard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "support/PhysicsEngine.h"
#include "testrun/PlaceReader.h"

namespace tw {
namespace {

// Gives each test a fresh world with one named body that has already been through a frame; the
// name matters because the guard's messages quote it.
struct Guarded : ::testing::Test {
  test::PhysicsEngine e;
  Rigidbody* body = nullptr;
  void SetUp() override {
    GameObject* o = e.world.CreateObject("Beam 7");
    body = o->AddComponent<Rigidbody>();
    e.engine.RunFrames(1, 0.02);
  }
};

TEST_F(Guarded, ABodyThatBlowsUpStopsTheRunNamingIt) {
  EXPECT_EQ(RunGuard(e.world).Check(1, 0.1), "");
  // About 41 m/s in total, which has to stay below the runaway limit.
  body->set_velocity({40, -10, 0});  // a fast truck: fine
  EXPECT_EQ(RunGuard(e.world).Check(1, 0.1), "");
  // Four times the limit; the 1200 m/s expected in the message ties this check to a kRunawaySpeed
  // of 300, so changing the constant means changing the text too.
  body->set_velocity({RunGuard::kRunawaySpeed * 4, 0, 0});
  std::string why = RunGuard(e.world).Check(1, 0.1);
  EXPECT_NE(why.find("the simulation blew up: the body 'Beam 7' moves at 1200 m/s"), std::string::npos) << why;
  // Comparisons with NaN are false, so a plain "faster than the limit" test would let it through;
  // non-finite values need their own check and have their own message.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    body->set_velocity({0, bad, 0});
    why = RunGuard(e.world).Check(1, 0.1);
    EXPECT_NE(why.find("'Beam 7' is no longer at a finite place or speed"), std::string::npos) << why;
  }
}

TEST_F(Guarded, WallTimeIsBoundedByGameTimeTimesAFactorPlusAnAllowance) {
  RunGuard guard(e.world);
  // With no game time yet only the allowance counts, so a slow start is tolerated up to that many
  // seconds.
  EXPECT_EQ(guard.Check(0, RunGuard::kWallAllowanceSeconds - 0.1), "");
  EXPECT_EQ(guard.Check(30, RunGuard::WallLimit(30) - 0.1), "");
  // By the formula in the message the limit at 30 s is 10 × 30 + 20 = 320 s; the guard accepts 0.1
  // s below it and reports 0.1 s above.
  std::string why = guard.Check(30, RunGuard::WallLimit(30) + 0.1);
  EXPECT_NE(why.find("wall time for 30.0 s of game time (the limit is 10 × game time + 20 s)"), std::string::npos) << why;
}

TEST(RunGuardPlaces, ABodyIsJudgedByItsWorldPlaceWhateverItsParent) {
  // Two beams under one parent, then a wheel under another: the place checked is the
  // world one, so a parent that is no longer anywhere takes only its own children with it.
  test::PhysicsEngine e;
  GameObject* bridge = e.world.CreateObject("Bridge");
  GameObject* truck = e.world.CreateObject("Truck");
  for (const char* name : {"Beam 1", "Beam 2"}) {
    GameObject* o = e.world.CreateObject(name);
    o->transform().SetParent(&bridge->transform());
    o->AddComponent<Rigidbody>();
  }
  GameObject* wheel = e.world.CreateObject("Wheel");
  wheel->transform().SetParent(&truck->transform());
  wheel->AddComponent<Rigidbody>();
  e.engine.RunFrames(1, 0.02);
  EXPECT_EQ(RunGuard(e.world).RunawayBody(), "");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Only the parent is moved: the wheel's own local position stays finite, so the guard can find
  // this only through the world position.
  truck->transform().set_localPosition({nan, 0, 0});
  EXPECT_NE(RunGuard(e.world).RunawayBody().find("'Wheel' is no longer at a finite place"), std::string::npos);
  // The truck has to be finite again, or the wheel could still be the body that is named below.
  truck->transform().set_localPosition({0, 0, 0});
  // Now the child itself is bad while its parent and its sibling are fine, so the report must name
  // Beam 2 and not Beam 1.
  bridge->transform().Find("Beam 2")->set_localPosition({0, nan, 0});
  EXPECT_NE(RunGuard(e.world).RunawayBody().find("'Beam 2' is no longer at a finite place"), std::string::npos);
}

TEST(PlaceReaderTest, PlacesAreTransformPositionsBitForBitWhateverTheOrderOfParents) {
  Engine engine;
  World& world = engine.world();
  GameObject* a = world.CreateObject("A");
  a->transform().set_localPosition({1.25f, -3.5f, 0.125f});
  // Rotation together with uneven scale makes the result depend on the exact order of the
  // arithmetic, so a shortcut in composing positions would show.
  a->transform().set_localRotation(Quat::Euler({10, 20, 33}));
  a->transform().set_localScale({1.5f, 0.75f, 2});
  GameObject* b = world.CreateObject("B", &a->transform());  // a parent under a parent
  b->transform().set_localPosition({0.3f, 0.7f, -0.1f});
  b->transform().set_localRotation(Quat::Euler({0, 0, -47}));
  std::vector<Transform*> visits;
  for (int i = 0; i < 6; ++i) {
    // Children 2 and 5 hang under A, the others under B, so the visits switch parents back and
    // forth: B, B, A, B, B, A.
    GameObject* o = world.CreateObject("C", &(i % 3 == 2 ? a : b)->transform());
    o->transform().set_localPosition({0.1f * static_cast<float>(i) + 0.37f, -0.29f * static_cast<float>(i), 0.013f});
    visits.push_back(&o->transform());
  }
  visits.push_back(&a->transform());  // a root
  visits.push_back(visits[0]);        // back to an earlier parent
  // One reader serves all visits, so anything it kept from an earlier parent would spoil a later
  // position.
  PlaceReader places;
  for (Transform* t : visits) {
    Vec3 read = places.PositionOf(*t), composed = t->position();
    // Compares bytes, with no tolerance: even 0 and -0, which are equal as floats, would count as
    // different.
    EXPECT_EQ(std::memcmp(&read, &composed, sizeof read), 0) << t->gameObject()->name();
  }
}

}  // namespace
}  // namespace tw
