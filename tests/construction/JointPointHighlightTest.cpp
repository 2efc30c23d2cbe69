// The joint-point highlight: the pointer over a node's collider (no UI in the way) lights the
// point while building; a base point goes back to its colour when the pointer leaves, the
// end of a placed beam keeps the highlight.
#include <gtest/gtest.h>

#include "construction/SnapControl.h"
#include "construction/SnapPoint.h"
#include "construction/Tint.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

class JointPointHighlight : public test::StageFixture {
 protected:
  void PointerTo(Vec2 plane) {
    script_.At(frame() + 1, {InputEvent::Type::PointerMove, ScreenOf(plane)});
    Frames(3);
  }
  SnapPoint* BasePointAt(Vec2 p) {
    for (auto* sp : world().FindObjectsOfType<SnapPoint>(true))
      if (sp->isBase && Vec3::Distance(sp->transform().position(), {p.x, p.y, 0}) < 0.01f) return sp;
    return nullptr;
  }
};

TEST_F(JointPointHighlight, ANodeLightsUnderThePointerAndGoesBackAfter) {
  SnapPoint* point = BasePointAt({-3, 1});
  ASSERT_NE(point, nullptr);
  Color before = Tint::Get(point->gameObject());
  ASSERT_NE(before, point->highlightColor);
  PointerTo({-3, 1});
  EXPECT_TRUE(point->pointerOver());
  EXPECT_EQ(Tint::Get(point->gameObject()), point->highlightColor);
  PointerTo({-1.5f, 1.5f});  // between nodes
  EXPECT_FALSE(point->pointerOver());
  EXPECT_EQ(Tint::Get(point->gameObject()), before);
}

TEST_F(JointPointHighlight, NoHighlightInTheTestRunAndPlacedEndsKeepIt) {
  Key(2);
  Drag({-7, 0}, {-5, 0});
  BridgeBeam* beam = setup().GetAllBeams().at(0);
  auto* end = beam->EndObj->GetComponent<SnapPoint>();
  PointerTo({-5, 0});
  EXPECT_EQ(Tint::Get(end->gameObject()), end->highlightColor);
  PointerTo({-4.5f, 1.5f});
  EXPECT_EQ(Tint::Get(end->gameObject()), end->highlightColor) << "a placed beam's end keeps the highlight";
  EXPECT_NE(Tint::Get(beam->StartObj.get()), end->highlightColor) << "the start was not pointed at since it was placed";

  SnapPoint* node = BasePointAt({-3, 2});
  setup().SetLevelStage(BridgeSetup::eLevelStage::PlayStage);
  engine().clock().set_timeScale(1);
  Color inRun = Tint::Get(node->gameObject());
  PointerTo({-3, 2});
  EXPECT_EQ(Tint::Get(node->gameObject()), inRun) << "base points light only while building";
}

}  // namespace
}  // namespace tw
