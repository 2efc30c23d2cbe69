// The small components that keep markers on other objects, each against a moving target.
#include <gtest/gtest.h>

#include "camera/Follow.h"
#include "camera/FollowCoorY.h"
#include "camera/FollowCoordinat.h"
#include "camera/FollowCoordinatRev.h"
#include "camera/FollowRotation2.h"
#include "camera/FollowScaleY.h"
#include "camera/FollowTransform.h"
#include "camera/GlobalRotation.h"
#include "camera/Target.h"
#include "platform/engine/Engine.h"

namespace tw {
namespace {

// Each test gets a fresh engine, and components act only when RunFrames advances it, so targets
// and offsets are set before that call.
class FollowTest : public ::testing::Test {
 protected:
  GameObject* Make(const char* name, Vec3 at) {
    GameObject* o = engine.world().CreateObject(name);
    o->transform().set_position(at);
    return o;
  }
  static void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
  Engine engine;
};

TEST_F(FollowTest, FollowKeepsItsStartOffset) {
  GameObject* target = Make("target", {1, 2, 0});
  GameObject* marker = Make("marker", {1, 3, -1});
  marker->AddComponent<Follow>()->ToFollow.Reset(target);
  // This frame must run before the target moves, because the offset is taken from the starting
  // positions: (1,3,-1) minus (1,2,0) is (0,1,-1). Added to (5,0,0), it gives the expected
  // (5,1,-1).
  engine.RunFrames(1);
  target->transform().set_position({5, 0, 0});
  engine.RunFrames(1);
  ExpectNear(marker->transform().position(), {5, 1, -1});
}

TEST_F(FollowTest, CoordinateFollowersAddTheirOffsets) {
  GameObject* target = Make("target", {2, 1, 0});
  auto* a = Make("a", {})->AddComponent<FollowCoordinat>();
  a->target.Reset(target);
  a->offset = {0, 1, 0};
  auto* b = Make("b", {})->AddComponent<FollowCoorY>();
  b->target.Reset(target);
  b->offset = {1, 0, 0};
  engine.RunFrames(1);
  ExpectNear(a->transform().position(), {2, 2, 0});
  ExpectNear(b->transform().position(), {3, 1, 0});
  // TargetCoor holds the target's position without the offset, while the follower itself stands at
  // (2,1,0) plus (1,0,0).
  ExpectNear(b->TargetCoor, {2, 1, 0});
}

TEST_F(FollowTest, BelowABeamByAFifthOfItsLength) {
  GameObject* target = Make("target", {0, 0, 0});
  auto* rev = Make("label", {})->AddComponent<FollowCoordinatRev>();
  rev->target.Reset(target);
  rev->Z = -0.5f;
  engine.RunFrames(1);
  // With no length to add, y shows just the constant drop of 0.2, and z is the value set in Z.
  ExpectNear(rev->transform().position(), {0, -0.2f, -0.5f});  // no beam: length 0
}

TEST_F(FollowTest, RotationScaleAndTransformCopies) {
  GameObject* target = Make("target", {1, 1, 1});
  target->transform().set_localEulerAngles({0, 0, 30});
  target->transform().set_localScale({2, 4, 2});
  auto* rot = Make("rot", {})->AddComponent<FollowRotation2>();
  rot->target.Reset(target);
  rot->offset = {0, 0, 10};
  auto* bar = Make("bar", {})->AddComponent<FollowScaleY>();
  bar->target.Reset(target);
  auto* copy = Make("copy", {})->AddComponent<FollowTransform>();
  copy->Target.Reset(target);
  copy->offsetScale = {1, 1, 1};
  engine.RunFrames(1);
  // Rotation offsets add up: 30 plus 10 degrees.
  EXPECT_NEAR(rot->transform().localEulerAngles().z, 40, 1e-3f);
  // Only y follows the target here, 4 becoming 0.2, a twentieth; x and z come out at 0.01 although
  // the target's are 2.
  ExpectNear(bar->transform().localScale(), {0.01f, 0.2f, 0.01f});
  // offsetScale is added, not multiplied: (2,4,2) plus (1,1,1) gives (3,5,3).
  ExpectNear(copy->transform().localScale(), {3, 5, 3});
  ExpectNear(copy->transform().localPosition(), {1, 1, 1});
  EXPECT_NEAR(copy->transform().localEulerAngles().z, 30, 1e-3f);
}

TEST_F(FollowTest, GlobalRotationStaysUprightUnderATurningParent) {
  GameObject* parent = Make("parent", {});
  GameObject* label = engine.world().CreateObject("label", &parent->transform());
  label->AddComponent<GlobalRotation>();
  parent->transform().set_eulerAngles({0, 0, 45});
  engine.RunFrames(1);
  // This reads the world angle; without the component the label would inherit its parent's 45
  // degrees.
  EXPECT_NEAR(label->transform().eulerAngles().z, 0, 1e-3f);
}

TEST_F(FollowTest, TargetMovesThreeUnitsAFrameThenSnaps) {
  GameObject* goal = Make("goal", {10, 0, 0});
  auto* mover = Make("mover", {})->AddComponent<Target>();
  mover->targ.Reset(goal);
  engine.RunFrames(1);
  ExpectNear(mover->transform().position(), {3, 0, 0});
  // Three more frames go to 6, then 9, then 10: the last gap of 1 is shorter than a step, so the
  // mover lands on the goal instead of passing it.
  engine.RunFrames(3);
  ExpectNear(mover->transform().position(), {10, 0, 0});
}

}  // namespace
}  // namespace tw

#include "progress/Canvas_Adjust.h"
#include "progress/ScoreManager.h"
#include "shared/Tags.h"

namespace tw {
namespace {

// The canvas starts at (7,7,7), a position no adjusted case uses, so finding it there afterwards
// proves that map 5 and an empty code leave it alone.
TEST(CanvasAdjust, PlacesTheCanvasForMapsOneToFourOnly) {
  struct Case {
    const char* code;
    Vec3 expected;
  };
  const Case cases[] = {{"1C", {0.62f, 0.92f, -6.6f}}, {"2A", {0.62f, 2, -14.8f}}, {"3H", {0.62f, 0.3f, -14.8f}},
                        {"4B", {0.62f, 0.2f, -17.6f}}, {"5A", {7, 7, 7}},          {"", {7, 7, 7}}};
  for (const Case& c : cases) {
    // A new engine per case keeps an earlier canvas or score manager from being found by the next
    // one.
    Engine engine;
    // The stage code is set before the first frame, and the object carries the shared constant's
    // name so the canvas script can look it up.
    engine.world().CreateObject(Names::kMapSceneManager)->AddComponent<ScoreManager>()->SceneName = c.code;
    GameObject* canvas = engine.world().CreateObject("Canvas");
    canvas->transform().set_position({7, 7, 7});
    canvas->AddComponent<Canvas_Adjust>();
    engine.RunFrames(1);
    Vec3 p = canvas->transform().position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.code;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.code;
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << c.code;
  }
}

}  // namespace
}  // namespace tw
