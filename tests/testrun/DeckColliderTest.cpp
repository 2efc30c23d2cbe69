// The road decks' test-run collider: only the vehicles' wheels ride on it.
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "testrun/TestRunFixture.h"

namespace tw {
namespace {

class DeckCollider : public test::TestRunFixture {};

TEST_F(DeckCollider, AnythingButAWheelThatRunsIntoTheDeckPassesThroughItWhileTheCarRidesOn) {
  Open("1A");
  BuildSolution(DataFile("solutions/1A.json"));
  // A crate dropped on the first deck: it meets the deck once and then falls through.
  GameObject* crate = world().CreateObject("Crate");
  crate->transform().set_position({-6, 1.5f, 0});
  crate->AddComponent<BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
  auto* body = crate->AddComponent<Rigidbody>();
  body->set_isKinematic(true);
  StartRun();
  body->set_isKinematic(false);
  Seconds(2);
  EXPECT_LT(crate->transform().position().y, -2.0f) << "through the deck, not resting on it";
  // The car's wheels still ride the same decks to the finish.
  GasDown();
  while (Lead()->outcome == NewPower::Outcome::None && engine().clock().time() < 30) Steps(1);
  EXPECT_EQ(Lead()->outcome, NewPower::Outcome::Finished);
}

}  // namespace
}  // namespace tw
