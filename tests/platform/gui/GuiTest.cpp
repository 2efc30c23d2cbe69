// The debug GUI facade: headless it is inert but the GUI pass still runs every frame; with
// an (offscreen) window it draws over the scene and answers real clicks.
#include <gtest/gtest.h>

#include "support/OffscreenContext.h"

#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Capture.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace tw {
namespace {

/// A panel like the stage's debug GUI: a box, a label, a button and a toggle.
class Panel : public Behaviour<Panel> {
 public:
  int passes = 0, clicks = 0;
  bool slow = true;
  bool lastButton = true;
  void OnGUI() override {
    ++passes;
    Gui::Box({10, 10, 300, 60});
    Gui::Label({18, 36, 300, 20}, "Click - Add. Ctrl-Click - Delete.");
    lastButton = Gui::Button({200, 100, 100, 50}, "Test Bridge");
    if (lastButton) ++clicks;
    slow = Gui::Toggle({20, 100, 100, 20}, slow, "Slow Time");
  }
};

TEST(GuiHeadless, PassRunsEveryFrameAndControlsAreInert) {
  Engine engine;
  engine.AddSystem<GuiSystem>(engine);
  auto* panel = engine.world().CreateObject("Main Camera")->AddComponent<Panel>();
  engine.RunFrames(7);
  EXPECT_EQ(panel->passes, 7);
  EXPECT_EQ(engine.GetSystem<GuiSystem>()->passes(), 7);
  EXPECT_FALSE(panel->lastButton);
  EXPECT_TRUE(panel->slow);  // unchanged value comes back
  EXPECT_FALSE(Gui::WantsPointer());
  EXPECT_FALSE(Gui::IsDrawing());
  engine.world().DestroyAll();
}

class GuiWindowed : public ::testing::Test {
 protected:
  void SetUp() override {
    context = test::OpenOffscreen(320, 240);
    ASSERT_TRUE(context);
    window = engine.AddSystem<Window>(engine, context);
    RenderSystem::Options ro;
    ro.msaaSamples = 0;
    ro.present = false;
    renderer = engine.AddSystem<RenderSystem>(engine, context, ro);
    gui = engine.AddSystem<GuiSystem>(engine);
    gui->AttachWindow(*window, *renderer);
    GameObject* cam = engine.world().CreateObject("Main Camera");
    cam->set_tag("MainCamera");
    auto* c = cam->AddComponent<Camera>();
    c->backgroundTop = c->backgroundBottom = {0, 0, 1, 1};
    panel = cam->AddComponent<Panel>();
  }
  void TearDown() override { engine.world().DestroyAll(); }

  std::shared_ptr<GlContext> context;
  Engine engine;
  Window* window = nullptr;
  RenderSystem* renderer = nullptr;
  GuiSystem* gui = nullptr;
  Panel* panel = nullptr;
};

TEST_F(GuiWindowed, ControlsDrawAtTheirTopLeftPixelRects) {
  engine.RunFrames(2);
  Image img = Capture::ReadScreen(engine);
  // GUI y runs down: the box at y 10..70 is near the top of the screen.
  Color32 inBox = img.GetPixel(250, 240 - 20);
  Color32 button = img.GetPixel(250, 240 - 125);
  Color32 sky = img.GetPixel(250, 240 - 200);
  EXPECT_EQ(sky, (Color32{0, 0, 255, 255}));
  EXPECT_LT(inBox.b, 200) << "the dark panel covers the sky";
  EXPECT_NE(button, sky);
  EXPECT_EQ(panel->passes, 2);
}

TEST_F(GuiWindowed, ClickOnTheButtonIsReportedOnceAndTheGuiWantsThePointer) {
  engine.RunFrames(2);
  const Vec2 onButton{250, 240 - 125};  // screen point, origin bottom left
  window->InjectPointer({InputEvent::Type::PointerMove, onButton});
  engine.RunFrames(2);
  EXPECT_EQ(panel->clicks, 0);
  window->InjectPointer({InputEvent::Type::PointerDown, onButton});
  engine.RunFrames(1);
  EXPECT_TRUE(Gui::WantsPointer());
  window->InjectPointer({InputEvent::Type::PointerUp, onButton});
  engine.RunFrames(3);
  EXPECT_EQ(panel->clicks, 1);
  EXPECT_TRUE(engine.input().GetMouseButton(0) == false);
  // Away from every control the GUI leaves the pointer to the game.
  window->InjectPointer({InputEvent::Type::PointerMove, {160, 20}});
  engine.RunFrames(2);
  EXPECT_FALSE(Gui::WantsPointer());
}

}  // namespace
}  // namespace tw
