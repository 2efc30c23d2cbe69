// The stage camera driven through scripted pointer, wheel, touch and key input on a real
// stage: zoom steps and limits, the pan rectangle at several zooms, drag mode against
// drawing beams, pinches.
#include <gtest/gtest.h>

#include "camera/DragCameraControl.h"
#include "camera/PerspectivePan.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSystem.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

using T = InputEvent::Type;

class PanTest : public test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    pan = world().Find("Main Camera")->GetComponent<PerspectivePan>();
    ASSERT_NE(pan, nullptr);
    Frames(15);  // the drag-mode switch finds the camera after 0.2 s
  }
  Vec3 CamPos() { return pan->transform().localPosition(); }
  void Wheel(float steps) {
    script_.At(frame() + 1, {T::Scroll, {640, 360}, 0, KeyCode::None, steps});
    Frames(2);
  }
  /// A mouse click on the named on-screen button, where the player sees it.
  void ClickButton(const char* name) {
    engine().GetSystem<UiSystem>()->UpdateLayout();
    Vec2 at = world().Find(name)->GetComponent<UiRect>()->screenCenter();
    script_.Click(frame() + 1, at);
    Frames(5);
  }
  void ToggleDragMode() { ClickButton("DragMode"); }
  /// A press in empty sky (no joint point under it) dragged by `delta` screen pixels.
  void DragSky(Vec2 from, Vec2 delta) { DragScreen(from, from + delta); }

  PerspectivePan* pan = nullptr;
};

TEST_F(PanTest, AWheelNotchZoomsByOneWithinTheStageLimits) {
  EXPECT_FLOAT_EQ(pan->CurrentZoom, -17);  // stage 1A's row
  Wheel(1);
  EXPECT_FLOAT_EQ(pan->CurrentZoom, -16);
  EXPECT_FLOAT_EQ(pan->Increase, 1);
  Wheel(3.5f);  // one notch per frame whatever the axis says
  EXPECT_FLOAT_EQ(pan->CurrentZoom, -15);
  for (int i = 0; i < 20; ++i) Wheel(1);
  EXPECT_FLOAT_EQ(pan->CurrentZoom, pan->zoomOutMax);
  EXPECT_FLOAT_EQ(pan->Increase, pan->zoomOutMax - pan->zoomOutMin);
  EXPECT_FLOAT_EQ(CamPos().z, pan->zoomOutMax);
  for (int i = 0; i < 30; ++i) Wheel(-0.2f);
  EXPECT_FLOAT_EQ(pan->CurrentZoom, -17);
  EXPECT_FLOAT_EQ(pan->Increase, 0);
}

TEST_F(PanTest, PlusAndMinusKeysAndButtonsZoomLikeTheWheel) {
  script_.Key(frame() + 1, KeyCode::Plus, true);
  script_.Key(frame() + 2, KeyCode::Plus, false);
  Frames(3);
  EXPECT_FLOAT_EQ(pan->CurrentZoom, -16);
  ClickButton("ZoomIn");
  EXPECT_FLOAT_EQ(pan->CurrentZoom, -15);
  script_.Key(frame() + 1, KeyCode::Minus, true);
  script_.Key(frame() + 2, KeyCode::Minus, false);
  Frames(3);
  EXPECT_FLOAT_EQ(pan->CurrentZoom, -16);
}

TEST_F(PanTest, OriginZoomGoesFullyOutButKeepsTheWiderRectangle) {
  for (int i = 0; i < 4; ++i) Wheel(1);
  pan->OriginZoom();
  Frames(1);
  EXPECT_FLOAT_EQ(pan->CurrentZoom, -17);
  EXPECT_FLOAT_EQ(pan->Increase, 4);
}

struct DragCase {
  int notches;  // wheel notches in before dragging
  Vec2 delta;   // screen pixels
};

class PanRectangleTest : public PanTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PanRectangleTest, DragsInDragModeNeverLeaveTheRectangle) {
  const DragCase c = GetParam();
  for (int i = 0; i < c.notches; ++i) Wheel(1);
  ToggleDragMode();
  ASSERT_TRUE(pan->dragMode);
  Vec3 before = CamPos();
  // Small first drag: the world point under the pointer stays under it (inside the rectangle).
  DragSky({640, 600}, {c.delta.x * 0.02f, c.delta.y * 0.02f});
  Vec3 small = CamPos();
  if (c.delta.x != 0) {
    EXPECT_NE(small.x, before.x);
  }
  for (int i = 0; i < 4; ++i) DragSky({640, 600}, c.delta);
  float k = pan->Growth();
  Vec3 p = CamPos();
  EXPECT_GE(p.x, pan->PosXOutMin * k - 1e-4f);
  EXPECT_LE(p.x, pan->PosXOutMax * k + 1e-4f);
  EXPECT_GE(p.y, pan->PosYOutMin * k - 1e-4f);
  EXPECT_LE(p.y, pan->PosYOutMax * k + 1e-4f);
  EXPECT_FLOAT_EQ(p.z, pan->CurrentZoom);
  EXPECT_EQ(BeamCount(), 0) << "no beam drawn while dragging the view";
}

// Far drags each way at no zoom, halfway in and fully in: each lands on the rectangle's
// matching edge (the rectangle grows by MultiplyIncrease per notch).
INSTANTIATE_TEST_SUITE_P(ThreeZooms, PanRectangleTest,
                         ::testing::Values(DragCase{0, {900, 0}}, DragCase{0, {-900, 0}}, DragCase{0, {0, 700}},
                                           DragCase{0, {0, -700}}, DragCase{4, {900, 300}}, DragCase{4, {-900, -300}},
                                           DragCase{9, {900, -700}}, DragCase{9, {-900, 700}}));

TEST_F(PanTest, FarDragsStopOnTheEdgesThatWidenWithZoom) {
  ToggleDragMode();
  DragSky({640, 600}, {-1000, 0});  // drag left: the view moves right
  DragSky({640, 600}, {-1000, 0});
  EXPECT_FLOAT_EQ(CamPos().x, pan->PosXOutMax * pan->Growth());
  DragSky({640, 600}, {1000, 0});
  DragSky({640, 600}, {1000, 0});
  EXPECT_FLOAT_EQ(CamPos().x, -6);  // 1A: main x −3, range 3
  for (int i = 0; i < 9; ++i) Wheel(1);
  DragSky({640, 600}, {1000, 0});
  DragSky({640, 600}, {1000, 0});
  EXPECT_FLOAT_EQ(CamPos().x, -6 * (1 + 0.1f * 9));
  for (int i = 0; i < 9; ++i) Wheel(-1);  // zooming out pulls the camera back inside at once
  EXPECT_FLOAT_EQ(CamPos().x, -6);
}

TEST_F(PanTest, WhileBuildingADragDrawsABeamUnlessDragModeIsOn) {
  Vec3 start = CamPos();
  Drag({-7, 0}, {-5, 0});  // from the left anchor
  EXPECT_EQ(BeamCount(), 1);
  EXPECT_EQ(CamPos(), start) << "drag mode off: the view holds still";

  ToggleDragMode();
  Vec2 from = ScreenOf({-5, 0});
  DragScreen(from, from + Vec2{120, 0});
  EXPECT_EQ(BeamCount(), 1) << "drag mode on: no new beam";
  EXPECT_LT(CamPos().x, start.x) << "the view followed the drag";

  ToggleDragMode();  // a second press switches it off again
  EXPECT_FALSE(pan->dragMode);
  Drag({-5, 0}, {-3, 0});
  EXPECT_EQ(BeamCount(), 2);
}

TEST_F(PanTest, APinchZoomsAndLiftingOneFingerDoesNotPan) {
  ToggleDragMode();
  int f = frame() + 1;
  script_.At(f, {T::TouchDown, {500, 360}, 0, KeyCode::None, 0, 1});
  script_.At(f, {T::TouchDown, {780, 360}, 0, KeyCode::None, 0, 2});
  script_.At(f + 1, {T::TouchMove, {400, 360}, 0, KeyCode::None, 0, 1});
  script_.At(f + 1, {T::TouchMove, {880, 360}, 0, KeyCode::None, 0, 2});
  Frames(3);
  EXPECT_NEAR(pan->CurrentZoom, -17 + 2.0f, 1e-3f) << "spread by 200 px: 2 m closer";
  EXPECT_FLOAT_EQ(pan->CekTouch, 2);
  Vec3 afterPinch = CamPos();
  // One finger lifts, the other (with the mouse it drives) moves on: no pan.
  f = frame() + 1;
  script_.At(f, {T::TouchUp, {400, 360}, 0, KeyCode::None, 0, 1});
  script_.At(f, {T::PointerDown, {880, 360}, 0});
  script_.At(f + 1, {T::TouchMove, {1000, 300}, 0, KeyCode::None, 0, 2});
  script_.At(f + 1, {T::PointerMove, {1000, 300}});
  Frames(3);
  EXPECT_EQ(CamPos(), afterPinch);
  EXPECT_FLOAT_EQ(pan->CekTouch, 2);
  script_.At(frame() + 1, {T::TouchUp, {1000, 300}, 0, KeyCode::None, 0, 2});
  script_.At(frame() + 1, {T::PointerUp, {1000, 300}, 0});
  Frames(4);
  EXPECT_FLOAT_EQ(pan->CekTouch, 0);
}

TEST_F(PanTest, ArrowKeysPanWithinTheRectangle) {
  Vec3 start = CamPos();
  script_.Key(frame() + 1, KeyCode::LeftArrow, true);
  script_.Key(frame() + 11, KeyCode::LeftArrow, false);
  Frames(12);
  EXPECT_LT(CamPos().x, start.x);
  script_.Key(frame() + 1, KeyCode::A, true);
  script_.Key(frame() + 200, KeyCode::A, false);
  Frames(201);
  EXPECT_FLOAT_EQ(CamPos().x, -6);
  pan->ZoomStop();  // a control holds the camera: keys do nothing
  script_.Key(frame() + 1, KeyCode::D, true);
  script_.Key(frame() + 20, KeyCode::D, false);
  Frames(21);
  EXPECT_FLOAT_EQ(CamPos().x, -6);
}

TEST_F(PanTest, DuringTheTestRunTheVerticalRangeIsCentredOnTheTarget) {
  setup().SetLevelStage(BridgeSetup::eLevelStage::PlayStage);
  Frames(2);
  ASSERT_TRUE(setup().OnOff2);
  EXPECT_FALSE(pan->StopPan) << "panning is always free in the test run";
  float c = pan->CamTarget->transform().localPosition().y;  // 1A: test-run view y 5
  DragSky({640, 600}, {0, -1500});
  DragSky({640, 600}, {0, -1500});
  EXPECT_FLOAT_EQ(CamPos().y, c + 3);  // half-height of the building range
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

TEST_F(PanTest, ACameraFlightStartsFullyZoomedOutSoTheArrivalDoesNotJump) {
  for (int i = 0; i < 4; ++i) Wheel(1);
  ASSERT_FLOAT_EQ(CamPos().z, -13);
  ClickButton("PlayButton");
  Frames(240);  // the flight to the test-run view
  ASSERT_TRUE(setup().OnOff2);
  ASSERT_TRUE(pan->enabled()) << "the flight handed the camera back";
  EXPECT_FLOAT_EQ(pan->CurrentZoom, -17);
  EXPECT_NEAR(CamPos().z, -17, 0.2f);
  EXPECT_FLOAT_EQ(pan->Increase, 4) << "the rectangle stays as wide";
}

TEST_F(PanTest, TheSideLookSliderShowsInTheTestRunAndSwingsViewAndLimits) {
  GameObject* canvas = world().FindIncludingInactive("Canvas_Camera");
  ASSERT_NE(canvas, nullptr);
  EXPECT_FALSE(canvas->activeSelf()) << "hidden while building";
  setup().SetLevelStage(BridgeSetup::eLevelStage::PlayStage);
  Frames(2);
  ASSERT_TRUE(canvas->activeSelf());
  auto* slider = world().Find("SideLook")->GetComponent<UiSlider>();
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  // Drag the handle to the right end: the view swings, the x range moves by half its width.
  engine().GetSystem<UiSystem>()->UpdateLayout();
  auto* rect = world().Find("SideLook")->GetComponent<UiRect>();
  Vec2 mid = rect->screenCenter(), end{rect->screenMax().x + 40, mid.y};
  script_.At(frame() + 1, {T::PointerMove, mid});
  script_.At(frame() + 1, {T::PointerDown, mid, 0});
  script_.At(frame() + 3, {T::PointerMove, end});
  Frames(5);
  EXPECT_TRUE(pan->onMovingCamera) << "holding the slider";
  EXPECT_TRUE(pan->StopPan);
  Vec3 before = CamPos();
  script_.At(frame() + 1, {T::PointerMove, end + Vec2{0, 200}});
  Frames(3);
  EXPECT_EQ(CamPos().y, before.y) << "dragging the handle does not drag the view";
  script_.At(frame() + 1, {T::PointerUp, end + Vec2{0, 200}, 0});
  Frames(3);
  EXPECT_FALSE(pan->onMovingCamera);
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_NEAR(pan->transform().localEulerAngles().y, 25, 1e-3f);
  EXPECT_FLOAT_EQ(pan->PosXOutMin, -9);
  EXPECT_FLOAT_EQ(pan->PosXOutMax, -3);

  setup().SetLevelStage(BridgeSetup::eLevelStage::SetupStage);
  Frames(2);
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_NEAR(pan->transform().localEulerAngles().y, 0, 1e-3f) << "building looks straight on again";
  EXPECT_FLOAT_EQ(pan->PosXOutMin, -6);
  EXPECT_FLOAT_EQ(pan->PosXOutMax, 0);
}

}  // namespace
}  // namespace tw
