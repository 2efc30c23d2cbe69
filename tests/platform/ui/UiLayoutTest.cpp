#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UiText.h"

namespace tw {
namespace {

using test::UiTestScene;

struct ScaleCase {
  int width, height;
  float match;
  Vec2 anchor, position;  // widget 200 x 80, pivot centre
  Vec2 expectCenter;
  Vec2 expectSize;
};

class UiCanvasScaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(UiCanvasScaling, WidgetLandsWhereTheReferenceLayoutPutsIt) {
  const ScaleCase& c = GetParam();
  UiTestScene s(c.width, c.height);
  Canvas* canvas = UiFactory::CreateCanvas(s.world(), "Canvas", {1280, 720});
  canvas->matchWidthOrHeight = c.match;
  UiButton* b = UiFactory::CreateButton(canvas->transform(), "B", "Go", c.position, {200, 80}, c.anchor);
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  s.input.Click(2, c.expectCenter);
  s.RunScript();
  auto* r = b->gameObject()->GetComponent<UiRect>();
  EXPECT_NEAR(r->screenCenter().x, c.expectCenter.x, 1e-3);
  EXPECT_NEAR(r->screenCenter().y, c.expectCenter.y, 1e-3);
  EXPECT_NEAR(r->screenMax().x - r->screenMin().x, c.expectSize.x, 1e-3);
  EXPECT_NEAR(r->screenMax().y - r->screenMin().y, c.expectSize.y, 1e-3);
  // The transform's world position reads the pivot in screen pixels.
  EXPECT_NEAR(b->transform().position().x, c.expectCenter.x, 1e-2);
  EXPECT_NEAR(b->transform().position().y, c.expectCenter.y, 1e-2);
  EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, UiCanvasScaling,
    ::testing::Values(
        // Reference size: scale 1.
        ScaleCase{1280, 720, 0.5f, {0, 0}, {100, 50}, {100, 50}, {200, 80}},
        // Twice the reference in both directions: scale 2 whatever the match.
        ScaleCase{2560, 1440, 0.5f, {0, 0}, {100, 50}, {200, 100}, {400, 160}},
        ScaleCase{2560, 1440, 0.5f, {1, 1}, {-100, -50}, {2360, 1340}, {400, 160}},
        // Wider screen matched on width: 1920/1280 = 1.5.
        ScaleCase{1920, 720, 0.0f, {0, 0}, {100, 50}, {150, 75}, {300, 120}},
        // Same screen matched on height: scale 1, the widget stays at the reference pixels.
        ScaleCase{1920, 720, 1.0f, {0.5f, 0.5f}, {0, 0}, {960, 360}, {200, 80}},
        // Halfway in log space between 1.5 and 1: sqrt(1.5).
        ScaleCase{1920, 720, 0.5f, {0, 0}, {100, 50}, {100 * 1.2247449f, 50 * 1.2247449f}, {200 * 1.2247449f, 80 * 1.2247449f}}));

TEST(UiLayout, StretchedChildWithMarginsAndScaledParent) {
  UiTestScene s;
  Canvas* canvas = UiFactory::CreateCanvas(s.world(), "Canvas");
  GameObject* panel = UiFactory::CreateObject(canvas->transform(), "Panel", {0, 0}, {400, 200});
  GameObject* child = s.world().CreateObject("Child", &panel->transform());
  auto* r = child->AddComponent<UiRect>();
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 0.5f};
  r->sizeDelta = {-20, -10};  // 10 / 5 margin on each side
  r->pivot = {0, 0};
  panel->transform().set_localScale({0.5f, 0.5f, 1});
  s.engine.RunFrames(1);
  // Panel 400 x 200 at the centre, halved: 540..740 x 310..410. With pivot (0, 0) the
  // child's min corner sits on its bottom-left anchor and the whole margin is cut on the right/top.
  EXPECT_NEAR(r->screenMin().x, 540, 1e-3);
  EXPECT_NEAR(r->screenMin().y, 310, 1e-3);
  Vec2 size = r->screenMax() - r->screenMin();
  EXPECT_NEAR(size.x, (400 - 20) * 0.5f, 1e-3);
  EXPECT_NEAR(size.y, (100 - 10) * 0.5f, 1e-3);
}

TEST(UiLayout, MovingTheTransformIsKeptByTheLayout) {
  UiTestScene s;
  Canvas* canvas = UiFactory::CreateCanvas(s.world(), "Canvas", {640, 360});  // scale 2
  UiImage* bar = UiFactory::CreateImage(canvas->transform(), "Bar", {0, 0}, {50, 10}, {});
  s.engine.RunFrames(1);
  // A slide moves the bar's world position to the screen point (100, 200).
  bar->transform().set_position({100, 200, 0});
  s.engine.RunFrames(2);
  auto* r = bar->gameObject()->GetComponent<UiRect>();
  EXPECT_NEAR(r->screenCenter().x, 100, 1e-3);
  EXPECT_NEAR(r->screenCenter().y, 200, 1e-3);
  EXPECT_NEAR(r->anchoredPosition.x, (100 - 640) / 2.0f, 1e-3);
  EXPECT_NEAR(r->anchoredPosition.y, (200 - 360) / 2.0f, 1e-3);
}

TEST(UiOverlay, DrawsCanvasesBySortOrderThenHierarchy) {
  UiTestScene s;
  Canvas* high = UiFactory::CreateCanvas(s.world(), "High", {1280, 720}, 10);
  Canvas* low = UiFactory::CreateCanvas(s.world(), "Low", {1280, 720}, 0);
  UiFactory::CreateImage(high->transform(), "H", {0, 0}, {10, 10}, {1, 0, 0, 1});
  UiImage* l1 = UiFactory::CreateImage(low->transform(), "L1", {0, 0}, {20, 20}, {0, 1, 0, 1});
  UiFactory::CreateImage(l1->transform(), "L1child", {0, 0}, {5, 5}, {0, 0, 1, 1});
  UiFactory::CreateText(low->transform(), "Label", "Score 300", {0, 100}, {300, 40}, 30);
  s.engine.RunFrames(1);
  const auto& items = s.ui->overlay().items();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(items[1].color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(items[2].kind, OverlayDrawList::Kind::Text);
  EXPECT_EQ(items[2].text, "Score 300");
  EXPECT_FLOAT_EQ(items[2].pixelSize, 30);
  // Centred in 490..790 x 440..480: starts right of the left edge, baseline inside the box.
  EXPECT_GT(items[2].min.x, 490);
  EXPECT_LT(items[2].min.x, 640);
  EXPECT_GT(items[2].min.y, 440);
  EXPECT_LT(items[2].min.y, 470);
  EXPECT_EQ(items[3].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(items[3].min, (Vec2{635, 355}));
  EXPECT_EQ(items[3].max, (Vec2{645, 365}));
}

TEST(UiOverlay, AlignmentPlacesEachLine) {
  UiTestScene s;
  Canvas* c = UiFactory::CreateCanvas(s.world(), "C");
  UiText* t = UiFactory::CreateText(c->transform(), "T", "AB\nC", {0, 0}, {400, 200}, 20);
  t->alignment = TextAnchor::UpperRight;
  s.engine.RunFrames(1);
  const auto& items = s.ui->overlay().items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "AB");
  EXPECT_EQ(items[1].text, "C");
  // Right aligned at x = 840; lines go down by the line advance.
  EXPECT_LT(items[0].min.x, items[1].min.x);
  EXPECT_LT(items[0].min.x, 840);
  EXPECT_GT(items[0].min.y, items[1].min.y);
  EXPECT_LT(items[0].min.y, 460);
  EXPECT_GT(items[0].min.y, 460 - 30);
}

TEST(UiOverlay, ALineWiderThanItsRectangleShrinksTheLabelToFit) {
  UiTestScene s;
  Canvas* c = UiFactory::CreateCanvas(s.world(), "C");
  UiFactory::CreateText(c->transform(), "Long", "A rather long line\nand a short one", {0, 100}, {120, 80}, 30);
  UiFactory::CreateText(c->transform(), "Short", "Fits", {0, -100}, {120, 40}, 30);
  s.engine.RunFrames(1);
  const auto& items = s.ui->overlay().items();
  ASSERT_EQ(items.size(), 3u);
  float shrunk = items[0].pixelSize;
  EXPECT_LT(shrunk, 30);
  EXPECT_GT(shrunk, 5);
  EXPECT_FLOAT_EQ(items[1].pixelSize, shrunk) << "the whole label keeps one size";
  EXPECT_FLOAT_EQ(items[2].pixelSize, 30) << "a label that fits keeps its size";
  // The widest line now spans the rectangle (580..700), centred.
  float width = MeasureText(items[0].text, shrunk).x;
  EXPECT_NEAR(items[0].min.x, 580, 0.5);
  EXPECT_NEAR(items[0].min.x + width, 700, 0.5);
}

}  // namespace
}  // namespace tw
