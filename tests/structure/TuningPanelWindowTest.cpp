// The tuning panel beside the developer's strip, in a real window (offscreen): a designer
// raises steel 1's break force with the mouse and applies it to the placed bridge.
#include <gtest/gtest.h>

#include "construction/BridgeBuilderGUI.h"
#include "construction/CheckerPoint.h"
#include "platform/render/Capture.h"
#include "support/OffscreenContext.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

class TuningPanelWindow : public test::StageFixture {
 protected:
  void SetUp() override {
    context_ = test::OpenOffscreen(1280, 720);
    ASSERT_TRUE(context_);
    Open("1A");
    window_ = AttachWindow(context_);
    BridgeBuilderGUI::showStrip = true;
  }
  void TearDown() override {
    BridgeBuilderGUI::showStrip = false;
    StageFixture::TearDown();
    context_.reset();
  }
  /// A click at a point in GUI pixels (top left origin), through the window.
  void ClickGui(float x, float yFromTop) {
    Vec2 p{x, 720 - yFromTop};
    window_->InjectPointer({InputEvent::Type::PointerMove, p});
    Frames(2);
    window_->InjectPointer({InputEvent::Type::PointerDown, p});
    Frames(1);
    window_->InjectPointer({InputEvent::Type::PointerUp, p});
    Frames(2);
  }

  std::shared_ptr<GlContext> context_;
  Window* window_ = nullptr;
};

TEST_F(TuningPanelWindow, RaisingSteelOneAndApplyingChangesThePlacedBeams) {
  Key(2);
  Drag({-7, -2}, {-5, 0});
  ASSERT_EQ(BeamCount(), 1);
  BridgeBeam* beam = setup().GetAllBeams()[0];
  float before = beam->CheckObj->GetComponent<CheckerPoint>()->TargetForce;
  ClickGui(1237, 432);  // steel 1's "+"
  ClickGui(957, 611);   // "Apply to the bridge"
  Capture::WritePng(Capture::ReadScreen(engine()), ::testing::TempDir() + "tw-tuning-panel.png");
  EXPECT_FLOAT_EQ(beam->CheckObj->GetComponent<CheckerPoint>()->TargetForce, before * 1.25f);
  EXPECT_EQ(BeamCount(), 1) << "the clicks on the panel drew nothing";
}

}  // namespace
}  // namespace tw
