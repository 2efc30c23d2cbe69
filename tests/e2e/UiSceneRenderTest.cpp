// A small scene through the real window path with no display: a box in the world, a text
// label and a button on a canvas. The frame shows them at the expected pixels; a click on
// the button fires it, a click beside it is a press on the world.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Capture.h"
#include "platform/render/GlContext.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "support/OffscreenContext.h"

namespace tw {
namespace {

// Renders one small scene offscreen at 640 by 360, reads the frame back and checks single pixels,
// then sends two scripted clicks through the same engine. The test builds systems first, then
// world objects, then the canvas, and needs frames to run before it can read a picture or see a
// click. PixelAt takes y counted from the bottom, as the camera's screen points and the pointer
// do, and flips it for an image whose rows start at the top: y 180 of 360 is row 179.
std::array<int, 3> PixelAt(const Image& image, int x, int yFromBottom) {
  int row = image.height - 1 - yFromBottom;
  const std::uint8_t* p = &image.pixels[static_cast<size_t>((row * image.width + x) * image.channels)];
  return {p[0], p[1], p[2]};
}

TEST(UiSceneRender, ShowsBoxTextAndButtonAndRoutesClicks) {
  auto context = test::OpenOffscreen(640, 360);
  ASSERT_TRUE(context);

  Engine engine;
  auto* physics = engine.AddSystem<PhysicsWorld>(&engine);
  auto* ui = engine.AddSystem<UiSystem>(engine);  // before the renderer: it fills the overlay
  engine.AddSystem<Window>(engine, context);
  RenderSystem::Options ro;
  ro.msaaSamples = 0;
  ro.present = false;
  engine.AddSystem<RenderSystem>(engine, context, ro);
  World& world = engine.world();

  GameObject* cam = world.CreateObject("Main Camera");
  cam->set_tag("MainCamera");
  cam->transform().set_position({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  // Both ends of the background get the same blue, so a sky pixel reads the same wherever it is
  // taken.
  camera->backgroundTop = camera->backgroundBottom = {0, 0, 1, 1};
  GameObject* box = world.CreateObject("Box");
  box->transform().set_position({2, 0, 0});
  box->AddComponent<MeshRenderer>(MeshBuilder::Box({2, 2, 2}), std::make_shared<Material>(Color{1, 0, 0, 1}, Material::Shader::Unlit));
  // The collider has the size of the drawn box, so a ray through the box's pixels also hits it in
  // the physics world.
  box->AddComponent<BoxCollider>()->set_size({2, 2, 2});

  // The canvas has the size of the window, so one canvas unit is one pixel. Positions count from
  // the middle: the button at -200 lies at 320 - 200 = 120 across and 180 up, and covers x 60 to
  // 180.
  Canvas* canvas = UiFactory::CreateCanvas(world, "UI", {640, 360});
  UiFactory::CreateText(canvas->transform(), "Label", "Hello", {0, 140}, {200, 40}, 28);
  UiButton* button = UiFactory::CreateButton(canvas->transform(), "Go", "Go", {-200, 0}, {120, 80});
  button->gameObject()->GetComponent<UiImage>()->color = {0, 1, 0, 1};
  button->normalColor = {1, 1, 1, 1};
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  engine.RunFrames(2);
  Image frame = Capture::ReadScreen(engine);
  // The fixed pixel positions below hold only for this width.
  ASSERT_EQ(frame.width, 640);
  Vec3 boxOnScreen = camera->WorldToScreenPoint({2, 0, 0});
  auto boxPixel = PixelAt(frame, static_cast<int>(boxOnScreen.x), static_cast<int>(boxOnScreen.y));
  EXPECT_GT(boxPixel[0], 200);
  EXPECT_LT(boxPixel[2], 60) << "the red box, not the blue background";
  auto buttonPixel = PixelAt(frame, 120, 180);  // the button's centre: 200 px left of the middle
  EXPECT_GT(buttonPixel[1], 150);
  EXPECT_LT(buttonPixel[0], 100) << "the green button face";
  auto skyPixel = PixelAt(frame, 20, 20);
  EXPECT_GT(skyPixel[2], 200);
  EXPECT_LT(skyPixel[0], 40);
  // Where the strokes of the letters fall is not known, so a block of 40 by 20 pixels inside the
  // label is searched, up to the first hit.
  bool labelInk = false;  // some pixel of the label differs from the sky
  for (int x = 300; x < 340 && !labelInk; ++x)
    for (int y = 310; y < 330 && !labelInk; ++y) labelInk = PixelAt(frame, x, y)[2] < 200;
  EXPECT_TRUE(labelInk);

  ScriptedInput script;
  engine.input().AddSource(&script);
  // Input is scripted for a frame that has not run yet, hence the count plus one.
  int f = engine.clock().frameCount() + 1;
  script.Click(f, {120, 180});
  engine.RunFrames(3);
  EXPECT_EQ(clicks, 1);

  Vec2 beside{boxOnScreen.x, boxOnScreen.y};
  script.Click(engine.clock().frameCount() + 1, beside);
  // Both start at the failing value, so the test cannot pass if no press is ever seen.
  bool overUiWhenPressed = true, worldHit = false;
  for (int i = 0; i < 3; ++i) {
    // One frame at a time, so that the press is examined in the very frame that reports it.
    engine.RunFrames(1);
    if (engine.input().GetMouseButtonDown(0)) {
      overUiWhenPressed = ui->PointerWentDownOnUI();
      RaycastHit hit;
      worldHit = physics->Raycast(camera->ScreenPointToRay(engine.input().mousePosition()), hit) && hit.gameObject == box;
    }
  }
  EXPECT_EQ(clicks, 1) << "the click beside the button does not fire it";
  EXPECT_FALSE(overUiWhenPressed);
  EXPECT_TRUE(worldHit) << "the press beside the button reaches the box under it";
  // The objects go while the engine, its systems and the GL context still exist.
  world.DestroyAll();
}

}  // namespace
}  // namespace tw
