/*
 * Checks toggles, sliders, images, text and canvas groups through what they leave behind: their
 * values, their change events, their screen rectangles and the items in the overlay draw list.
 * Layout and the draw list are refreshed when a frame runs, so tests change a widget, run at least
 * one frame and then read the result. Widgets are placed relative to the centre of a 1280 x 720
 * screen, which is (640, 360).
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

namespace tw {
namespace {

using test::UiTestScene;

TEST(UiToggle, ClickFlipsAndReportsEachChange) {
  UiTestScene s;
  Canvas* c = UiFactory::CreateCanvas(s.world(), "C");
  UiToggle* t = UiFactory::CreateToggle(c->transform(), "Stress", "Stress colours", {0, 0}, {300, 40});
  std::vector<bool> changes;
  t->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  // The mark is the graphic that shows the on state; its enabled flag must follow isOn.
  UiImage* mark = t->graphic.get();
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->enabled());
  // The check box is the left 40 x 40 of the toggle: 490..530 x 340..380.
  int f = s.input.Click(2, {510, 360});
  s.input.Click(f + 1, {510, 360});
  // Enough frames for the first click, begun at frame 2, but not for the second, so the on state
  // can be seen in between.
  s.engine.RunFrames(4);
  EXPECT_TRUE(t->isOn);
  EXPECT_TRUE(mark->enabled());
  s.RunScript();
  EXPECT_FALSE(t->isOn);
  EXPECT_FALSE(mark->enabled());
  // Holds the new value of each change, in order: on, then off.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  t->SetIsOn(false);  // no change, no event
  EXPECT_EQ(changes.size(), 2u);
}

struct SliderCase {
  float minValue, maxValue, value;
  // Share of the range times 400. For -10..10 at 5 that is 15 / 20 * 400 = 300.
  float expectFillWidth;  // screen pixels of a 400-wide slider at scale 1
};

class UiSliderFill : public ::testing::TestWithParam<SliderCase> {};

TEST_P(UiSliderFill, ValueDrivesTheFillAtChildZeroOfChildOne) {
  const SliderCase& k = GetParam();
  UiTestScene s;
  Canvas* c = UiFactory::CreateCanvas(s.world(), "C");
  UiSlider* slider = UiFactory::CreateSlider(c->transform(), "Score", {0, 0}, {400, 40}, k.minValue, k.maxValue);
  slider->set_value(k.value);
  s.engine.RunFrames(1);
  // The game reaches the fill as child 0 of child 1 of the slider's object.
  Transform* fill = slider->transform().GetChild(1)->GetChild(0);
  ASSERT_NE(fill, nullptr);
  auto* rect = fill->gameObject()->GetComponent<UiRect>();
  // The slider is 400 wide around x = 640, so its left edge is 440. The fill must start there for
  // every value, even when its width is zero.
  EXPECT_NEAR(rect->screenMin().x, 440, 1e-3);
  EXPECT_NEAR(rect->screenMax().x - rect->screenMin().x, k.expectFillWidth, 1e-3);
  // And the overlay draws the fill that wide in its colour.
  const UiImage* im = fill->gameObject()->GetComponent<UiImage>();
  bool found = false;
  for (auto& item : s.ui->overlay().items())
    if (item.color == im->color) {
      found = true;
      EXPECT_NEAR(item.max.x - item.min.x, k.expectFillWidth, 1e-3);
    }
  // An empty fill must add no item at all, rather than one of zero width.
  EXPECT_EQ(found, k.expectFillWidth > 0);
}

// The last case has no range to divide by, and must give an empty fill instead of a broken width.
INSTANTIATE_TEST_SUITE_P(Values, UiSliderFill,
                         ::testing::Values(SliderCase{0, 1000, 250, 100}, SliderCase{0, 1000, 1000, 400},
                                           SliderCase{0, 1000, 1500, 400},  // clamped
                                           SliderCase{0, 1000, 0, 0}, SliderCase{-10, 10, 5, 300},
                                           SliderCase{0, 0, 0, 0}));  // limits meet: empty

TEST(UiSlider, DragSetsValueAlongTheHandleArea) {
  UiTestScene s;
  Canvas* c = UiFactory::CreateCanvas(s.world(), "C");
  UiSlider* slider = UiFactory::CreateSlider(c->transform(), "Volume", {0, 0}, {400, 40}, 0, 1);
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // The track runs from 440 to 840: (460 - 440) / 400 = 0.05 and (740 - 440) / 400 = 0.75.
  s.input.Drag(2, {460, 360}, {740, 360}, 4);  // 5% -> 75%
  s.RunScript();
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
  ASSERT_FALSE(seen.empty());
  // The first event carries the value at the press point, so pressing alone already moves the
  // slider.
  EXPECT_NEAR(seen.front(), 0.05f, 1e-4);
  slider->maxValue = 2;  // limits changed directly: the fill follows on the next pass
  s.engine.RunFrames(1);
  auto* fill = slider->fillRect.get();
  // The value stays 0.75 while the range doubles to 0..2, so the fill drops to 0.75 / 2 = 0.375 of
  // the width.
  EXPECT_NEAR(fill->screenMax().x - fill->screenMin().x, 400 * 0.375f, 1e-3);
}

TEST(UiCanvasGroup, AlphaMultipliesDownToTheOverlayItems) {
  UiTestScene s;
  Canvas* c = UiFactory::CreateCanvas(s.world(), "C");
  GameObject* panel = UiFactory::CreateObject(c->transform(), "Panel", {0, 0}, {400, 300});
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  UiImage* bg = UiFactory::CreateImage(panel->transform(), "Bg", {0, 0}, {400, 300}, {1, 1, 1, 0.8f});
  // This second group sits inside the panel's, so both factors apply from here down: 0.5 * 0.5 =
  // 0.25.
  bg->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  UiText* label = UiFactory::CreateText(bg->transform(), "Label", "Paused", {0, 0}, {200, 40});
  label->color = {1, 1, 1, 1};
  UiImage* outside = UiFactory::CreateImage(c->transform(), "Outside", {0, 200}, {10, 10}, {1, 0, 0, 1});
  s.engine.RunFrames(1);
  const auto& items = s.ui->overlay().items();
  // The panel has no graphic and adds no item. The rest come in drawing order: parent, its child,
  // then the later sibling.
  ASSERT_EQ(items.size(), 3u);
  // An item's alpha is its own colour's alpha times the groups above it: 0.8 * 0.25 = 0.2 for the
  // background, 1 * 0.25 for the label. The image outside the panel keeps its own.
  EXPECT_FLOAT_EQ(items[0].color.a, 0.8f * 0.25f);
  EXPECT_FLOAT_EQ(items[1].color.a, 0.25f);
  EXPECT_EQ(items[1].text, "Paused");
  EXPECT_FLOAT_EQ(items[2].color.a, outside->color.a);
  panel->GetComponent<CanvasGroup>()->alpha = 0;  // fully faded: nothing to draw
  s.engine.RunFrames(1);
  // The background and its label both drop out; the image outside the panel remains.
  EXPECT_EQ(s.ui->overlay().items().size(), 1u);
}

TEST(UiImage, HorizontalFillCutsRectAndSpriteCoordinates) {
  UiTestScene s;
  Canvas* c = UiFactory::CreateCanvas(s.world(), "C");
  UiImage* bar = UiFactory::CreateImage(c->transform(), "Bar", {0, 0}, {200, 20}, {1, 1, 1, 1});
  bar->fillMethod = UiImage::FillMethod::Horizontal;
  bar->fillAmount = 0.3f;
  bar->spriteTextureId = 7;
  s.engine.RunFrames(1);
  ASSERT_EQ(s.ui->overlay().items().size(), 1u);
  const auto& it = s.ui->overlay().items()[0];
  EXPECT_EQ(it.kind, OverlayDrawList::Kind::Sprite);
  EXPECT_EQ(it.textureId, 7);
  // 0.3 of 200 pixels is 60. The texture coordinate stops at 0.3 as well, so the sprite is cut off
  // and not squeezed into the narrower bar.
  EXPECT_NEAR(it.max.x - it.min.x, 60, 1e-3);
  EXPECT_NEAR(it.uvMax.x, 0.3f, 1e-6);
  // A disabled image leaves the draw list, although its object is still active.
  bar->set_enabled(false);
  s.engine.RunFrames(1);
  EXPECT_TRUE(s.ui->overlay().items().empty());
}

TEST(UiSystemOverlay, ARunWithNoReaderLaysOutButLeavesTheDrawListEmpty) {
  UiTestScene s;
  Canvas* c = UiFactory::CreateCanvas(s.world(), "C");
  UiImage* bg = UiFactory::CreateImage(c->transform(), "Bg", {0, 0}, {400, 300}, {1, 1, 1, 1});
  // Turns off only the filling of the draw list. Layout and the element list must go on, since
  // pointer hits depend on them.
  s.ui->set_fillsOverlay(false);
  s.engine.RunFrames(1);
  EXPECT_TRUE(s.ui->overlay().items().empty());
  EXPECT_EQ(s.ui->elementCount(), 1u);  // hit tests still see the image
  EXPECT_GT(bg->gameObject()->GetComponent<UiRect>()->screenMax().x, 0);
  s.ui->set_fillsOverlay(true);
  // Drawing comes back within one frame, with no need to rebuild the canvas.
  s.engine.RunFrames(1);
  EXPECT_EQ(s.ui->overlay().items().size(), 1u);
}

}  // namespace
}  // namespace tw
