// End-to-end drawing with no display: SDL's offscreen driver on EGL with software GL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Capture.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace tw {
namespace {

/// An engine with a hidden 320×240 offscreen window and the renderer, like the game's
/// screenshot path.
class OffscreenRender : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    GlContext::Options o;
    o.width = 320;
    o.height = 240;
    o.hidden = true;
    context = GlContext::Open(o, error);
    ASSERT_TRUE(context) << error;
    engine.AddSystem<Window>(engine, context);
    RenderSystem::Options ro;
    ro.msaaSamples = 0;  // exact colours at edges are not what these tests check, but keep them crisp
    ro.present = false;
    renderer = engine.AddSystem<RenderSystem>(engine, context, ro);
  }
  void TearDown() override { engine.world().DestroyAll(); }

  GameObject* AddCamera(Vec3 at) {
    GameObject* cam = engine.world().CreateObject("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform().set_position(at);
    auto* c = cam->AddComponent<Camera>();
    c->backgroundTop = c->backgroundBottom = {0, 0, 1, 1};  // flat blue background
    return cam;
  }
  GameObject* AddBox(Vec3 at, Color color, Material::Shader shader = Material::Shader::Unlit) {
    GameObject* box = engine.world().CreateObject("Box");
    box->transform().set_position(at);
    box->AddComponent<MeshRenderer>(MeshBuilder::Box({2, 2, 2}), std::make_shared<Material>(color, shader));
    return box;
  }

  std::shared_ptr<GlContext> context;
  Engine engine;
  RenderSystem* renderer = nullptr;
};

TEST_F(OffscreenRender, BoxOnBackgroundHasItsColourAtTheCentreAndTheSkyAround) {
  AddCamera({0, 0, -10});
  AddBox({0, 0, 0}, {1, 0, 0, 1});
  engine.RunFrames(2);
  ASSERT_EQ(engine.screen().width, 320);
  Image img = Capture::ReadScreen(engine);
  ASSERT_EQ(img.width, 320);
  ASSERT_EQ(img.height, 240);
  EXPECT_EQ(img.GetPixel(160, 120), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(img.GetPixel(5, 5), (Color32{0, 0, 255, 255}));
  EXPECT_GE(renderer->framesDrawn(), 2);
}

}  // namespace
}  // namespace tw
