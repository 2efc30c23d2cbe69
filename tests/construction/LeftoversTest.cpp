// Small pieces of the building stage on a real stage: the node nudge puts everything back
// after a tenth of a second, a point created while zoomed in is drawn smaller, and the stage's
// hills are built once when it is ready.
#include <gtest/gtest.h>

#include "camera/PerspectivePan.h"
#include "construction/ScalePoint.h"
#include "construction/SnapControl.h"
#include "construction/SnapMove.h"
#include "progress/TerrainGenerator.h"
#include "shared/Tags.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

class Leftovers : public test::StageFixture {};

TEST_F(Leftovers, TheNodeNudgeMovesMarkersAndNodesAwayAndBack) {
  Open("1A", [](StageData& s) { s.HydraulicMap = true; });
  Key(2);
  Drag({-5, 0}, {-3, 0});
  Key(7);
  Drag({-3, 0}, {-3, 0});
  GameObject* marker = world().FindWithTag(Tags::kTrigTag);
  ASSERT_NE(marker, nullptr);
  auto* nudge = world().CreateObject("SnapMove")->AddComponent<SnapMove>();
  nudge->Move();
  EXPECT_EQ(marker->transform().localPosition(), Vec3(0, 0, -32));
  GameObject* nodes = nudge->Snap.get();
  ASSERT_NE(nodes, nullptr);
  EXPECT_EQ(nodes->transform().localPosition(), Vec3(0, 0, 0.8f));
  Frames(9);  // 0.15 s
  EXPECT_EQ(marker->transform().localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(nodes->transform().localPosition(), Vec3(0, 0, 0));
}

TEST_F(Leftovers, APointMadeWhileZoomedInIsSmaller) {
  auto* cam = world().FindObjectOfType<PerspectivePan>();
  ASSERT_NE(cam, nullptr);
  cam->Increase = 10;
  GameObject* point = world().CreateObject("Point");
  point->AddComponent<ScalePoint>()->IncreaseX = 0.02f;
  Frames(1);
  EXPECT_NEAR(point->transform().localScale().x, 0.8f, 1e-5f);
  EXPECT_NEAR(point->transform().localScale().z, 0.8f, 1e-5f);
}

TEST_F(Leftovers, TheStagesHillsAreBuiltOnceWhenItIsReady) {
  ASSERT_TRUE(setup().terrainGenerator);
  auto* hills = setup().terrainGenerator->GetComponent<TerrainGenerator>();
  EXPECT_TRUE(hills->generated);
  EXPECT_NE(setup().terrainGenerator->transform().Find("Hills"), nullptr);
  setup().InitLevel();
  int count = 0;
  for (Transform* c : setup().terrainGenerator->transform().children()) count += c->gameObject()->name() == "Hills";
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace tw
