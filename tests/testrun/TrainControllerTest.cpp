// A train's controls: it finds its wagons and its head, starts, and is put back on the poses
// its wagons had when they were made, bodies at rest; it can be hidden and shown.
#include <gtest/gtest.h>

#include "support/PhysicsEngine.h"

#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "structure/ResetPhysics.h"
#include "testrun/TrainController.h"

namespace tw {
namespace {

TEST(Train, StartsAndResetsItsWagonsToTheirPosesAndHides) {
  test::PhysicsEngine s;
  GameObject* train = s.world.CreateObject("Train");
  std::vector<GameObject*> wagons;
  for (float x : {0.0f, 3.0f}) {
    GameObject* wagon = s.world.CreateObject("Wagon");
    wagon->transform().SetParent(&train->transform());
    wagon->transform().set_position({x, 2, 0});
    wagon->AddComponent<Rigidbody>();
    wagon->AddComponent<ResetPhysics>();
    wagon->AddComponent<MeshRenderer>();
    wagons.push_back(wagon);
  }
  wagons[0]->set_tag("TrainHead");
  auto* control = train->AddComponent<TrainController>();
  s.engine.RunFrames(1, 0.02);
  EXPECT_EQ(control->trainWagon.size(), 2u);
  EXPECT_EQ(control->trainHead.get(), wagons[0]);
  EXPECT_FALSE(control->IsTrainStarted());

  control->StartTrain();
  EXPECT_TRUE(control->IsTrainStarted());
  s.engine.RunFrames(30, 0.02);
  EXPECT_LT(wagons[1]->transform().position().y, 1.5f) << "the wagons are free bodies";
  control->ResetTrain();
  EXPECT_FALSE(control->IsTrainStarted());
  for (size_t i = 0; i < wagons.size(); ++i) {
    EXPECT_EQ(wagons[i]->transform().position(), Vec3(i * 3.0f, 2, 0)) << "wagon " << i;
    EXPECT_EQ(wagons[i]->GetComponent<Rigidbody>()->velocity(), Vec3(0, 0, 0)) << "wagon " << i;
  }

  control->SetVisible(false);
  for (GameObject* wagon : wagons) EXPECT_FALSE(wagon->GetComponent<MeshRenderer>()->enabled());
  control->SetVisible(true);
  for (GameObject* wagon : wagons) EXPECT_TRUE(wagon->GetComponent<MeshRenderer>()->enabled());
}

}  // namespace
}  // namespace tw
