// What the player sees in the window (offscreen, real renderer): the building rope hangs,
// a loaded steel beam is red, and with load colours off it keeps its grey.
#include <gtest/gtest.h>

#include <array>

#include "construction/BridgeBuilderGUI.h"
#include "platform/render/Capture.h"
#include "platform/render/LineRenderer.h"
#include "support/OffscreenContext.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

class LoadColourWindow : public test::StageFixture {
 protected:
  void SetUp() override {}

  /// Opens `code` with a real renderer on an offscreen 1280 × 720 window.
  void OpenDrawn(const std::string& code, const std::function<void(StageData&)>& tweak = {}) {
    context_ = test::OpenOffscreen(1280, 720);
    ASSERT_TRUE(context_);
    Open(code, tweak);
    AttachWindow(context_);
  }

  std::array<int, 3> PixelAt(Vec2 plane, const std::string& png) {
    Frames(1);
    Image shot = Capture::ReadScreen(engine());
    Capture::WritePng(shot, ::testing::TempDir() + png);  // to look at when a case fails
    Vec2 s = ScreenOf(plane);
    int row = shot.height - 1 - static_cast<int>(s.y);
    const std::uint8_t* p = &shot.pixels[static_cast<size_t>((row * shot.width + static_cast<int>(s.x)) * shot.channels)];
    return {p[0], p[1], p[2]};
  }

  void TearDown() override {
    StageFixture::TearDown();
    context_.reset();
  }

  std::shared_ptr<GlContext> context_;
};

TEST_F(LoadColourWindow, TheBuildingRopeHangsBelowTheLineBetweenItsEnds) {
  OpenDrawn("1D");
  Key(4);
  Drag({-7, 3}, {-3, 3});
  Frames(60);
  auto beams = setup().GetAllBeams();
  ASSERT_EQ(beams.size(), 1u);
  auto* line = beams[0]->transform().Find("LineBase")->gameObject()->GetComponent<LineRenderer>();
  Vec3 middle = line->positions()[line->positions().size() / 2];
  ASSERT_LT(middle.y, 2.7f) << "the rope's middle hangs 0.3 m or more";
  auto rope = PixelAt({middle.x, middle.y}, "tw-rope-sag.png");
  auto chord = PixelAt({-5.5f, 3}, "tw-rope-sag.png");
  // The rope's steel grey where it hangs (white while unloaded, times its tint); the sky
  // where a rod would be.
  EXPECT_LT(rope[0], 150);
  EXPECT_NEAR(rope[0], rope[1], 20);
  EXPECT_NEAR(rope[1], rope[2], 25);
  EXPECT_GT(chord[2], chord[0] + 20) << "sky blue above the rope";
}

TEST_F(LoadColourWindow, ALoadedSteelBeamIsRedAndGreyWithColoursOff) {
  for (bool color : {true, false}) {
    SCOPED_TRACE(color ? "colours on" : "colours off");
    // A colour factor that shows the truss's own weight as full load.
    OpenDrawn("1A", [color](StageData& s) {
      s.ColorMultiSteel1 = 5;
      s.Color = color;
    });
    Key(1);
    for (float x : {-7.0f, -5.0f, -3.0f, -1.0f}) Drag({x, 0}, {x + 2, 0});
    Key(2);
    Drag({-7, -2}, {-5, 0});
    Drag({1, -2}, {-1, 0});
    Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>()->Play();
    engine().RunFrames(30, 0.02);
    auto steel = PixelAt({-6, -1}, color ? "tw-steel-red.png" : "tw-steel-grey.png");
    if (color) {
      EXPECT_GT(steel[0], 120);
      EXPECT_LT(steel[1], 60);
      EXPECT_LT(steel[2], 60);
    } else {
      EXPECT_GT(steel[0], 50);
      EXPECT_NEAR(steel[0], steel[1], 12) << "grey";
      EXPECT_NEAR(steel[1], steel[2], 12);
    }
  }
}

}  // namespace
}  // namespace tw
