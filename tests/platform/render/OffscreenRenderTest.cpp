// End-to-end drawing with no display: SDL's offscreen driver on EGL with software GL.
// Frames go through the real engine loop and are read back with the capture API.
#include <gtest/gtest.h>

#include "support/OffscreenContext.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Capture.h"
#include "platform/render/Font.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Window.h"

namespace tw {
namespace {

// The same blue in two forms: floats for the camera's background and bytes for pixels read back.
constexpr Color kSky{0, 0, 1, 1};
constexpr Color32 kSky32{0, 0, 255, 255};

/// True when every channel is within `tol` of the expected value.
::testing::AssertionResult Near(Color32 got, Color32 want, int tol = 3) {
  auto d = [](int a, int b) { return std::abs(a - b); };
  // Only red, green and blue are compared; alpha does not affect the result.
  if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want ("
                                       << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
}

/// An engine with a hidden 320×240 offscreen window and the renderer, like the game's
/// screenshot path.
class OffscreenRender : public ::testing::Test {
 protected:
  // Builds the engine with the window system first and the renderer second, both on the same
  // context. The assertion ends the setup when no context could be opened, so neither system is
  // given a null one.
  void SetUp() override {
    context = test::OpenOffscreen(320, 240);
    ASSERT_TRUE(context);
    engine.AddSystem<Window>(engine, context);
    RenderSystem::Options ro;
    // With no multisampling a pixel is not averaged over several samples, which keeps edges crisp
    // for the exact positions probed below.
    ro.msaaSamples = 0;
    ro.present = false;
    renderer = engine.AddSystem<RenderSystem>(engine, context, ro);
  }
  // Runs before the fixture's members are destroyed, so components go while the engine and the GL
  // context still exist.
  void TearDown() override { engine.world().DestroyAll(); }

  Camera* AddCamera(Vec3 at) {
    GameObject* cam = engine.world().CreateObject("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform().set_position(at);
    auto* c = cam->AddComponent<Camera>();
    // Equal top and bottom colours turn the gradient into a flat one, so any pixel that nothing
    // covers must be exactly kSky32.
    c->backgroundTop = c->backgroundBottom = kSky;
    return c;
  }
  // Each box gets a mesh and a material of its own, so recolouring one cannot affect another.
  // Unlit is the default because the material's colour then reaches the pixel without any light
  // being set up.
  MeshRenderer* AddBox(Vec3 at, Color color, Vec3 size = {2, 2, 2}, Material::Shader shader = Material::Shader::Unlit) {
    GameObject* box = engine.world().CreateObject("Box");
    box->transform().set_position(at);
    return box->AddComponent<MeshRenderer>(MeshBuilder::Box(size), std::make_shared<Material>(color, shader));
  }
  // Steps the engine once and reads the result, so the scene has to be complete before the call.
  Image Frame() {
    engine.RunFrames(1);
    return Capture::ReadScreen(engine);
  }

  // Declared before the engine and therefore destroyed after it: this reference keeps the context
  // alive until the engine and its systems are gone.
  std::shared_ptr<GlContext> context;
  Engine engine;
  RenderSystem* renderer = nullptr;
};

TEST_F(OffscreenRender, BoxOnBackgroundAndOverlayTextHaveTheirColoursAtKnownPixels) {
  AddCamera({0, 0, -10});
  AddBox({0, 0, 0}, {1, 0, 0, 1});
  // An overlay text item: a capital I, whose stem is at the middle of its advance.
  const float px = 64;
  // Screen coordinates have their origin at the bottom left with y pointing up. The letter stands
  // above y = 30, and the last check looks below it at y = 24.
  const Vec2 baseline{40, 30};
  auto& overlay = Graphics::Of(engine).overlay();
  overlay.AddText(baseline, "I", px, {1, 1, 0, 1});
  overlay.AddRect({280, 200}, {310, 230}, {0, 1, 0, 1});
  Image img = Frame();
  ASSERT_EQ(img.width, 320);
  ASSERT_EQ(img.height, 240);
  EXPECT_TRUE(Near(img.GetPixel(160, 120), {255, 0, 0, 255}));  // box centre
  EXPECT_TRUE(Near(img.GetPixel(5, 230), kSky32));              // background corner
  EXPECT_TRUE(Near(img.GetPixel(295, 215), {0, 255, 0, 255}));  // overlay rectangle
  const Font& font = Font::Default();
  int stemX = static_cast<int>(baseline.x + font.Measure("I", px).x / 2);
  // About a third of the ascent above the baseline is well inside a capital letter, away from the
  // ends of the stem.
  int stemY = static_cast<int>(baseline.y + font.Ascent(px) * 0.35f);
  // The wider tolerance leaves room for a stem pixel that is partly blended with the background.
  EXPECT_TRUE(Near(img.GetPixel(stemX, stemY), {255, 255, 0, 255}, 40));
  EXPECT_TRUE(Near(img.GetPixel(stemX + 20, stemY), kSky32));  // beside the stem: background
  EXPECT_TRUE(Near(img.GetPixel(stemX, static_cast<int>(baseline.y) - 6), kSky32));  // below the baseline
}

TEST_F(OffscreenRender, HeadlessCameraRayHitsWhatTheFrameShowsAtThatPixel) {
  // Headless: an engine with no window has the same screen size, so its camera gives
  // the same rays. Aim at a screen point, find where the ray meets the plane z = 0 ...
  engine.screen().width = 320;
  engine.screen().height = 240;
  Engine headless;
  // Both engines need the same screen size, since the ray through a pixel depends on the width and
  // height.
  headless.screen() = engine.screen();
  // Gives both engines the same camera. It is moved and turned on two axes, so a mistake in the
  // order or sign of a rotation would shift the result, which a camera looking straight ahead
  // could hide.
  for (Engine* e : {&headless, &engine}) {
    GameObject* cam = e->world().CreateObject("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform().set_position({1, 2, -12});
    cam->transform().set_eulerAngles({10, 5, 0});
    cam->AddComponent<Camera>()->backgroundTop = kSky;
    cam->GetComponent<Camera>()->backgroundBottom = kSky;
  }
  const Vec2 target{230, 70};
  Camera* hc = Camera::main(headless);
  ASSERT_TRUE(hc);
  Ray ray = hc->ScreenPointToRay(target);
  // Solves origin.z + t × direction.z = 0. The camera stands at z = -12 and looks towards positive
  // z, so direction.z is not zero and t is positive.
  float t = -ray.origin.z / ray.direction.z;
  Vec3 hit = ray.GetPoint(t);
  // Projecting the hit point back has to return the pixel the ray started from, which checks the
  // two conversions against each other before anything is drawn.
  Vec3 back = hc->WorldToScreenPoint(hit);
  EXPECT_NEAR(back.x, target.x, 0.01f);
  EXPECT_NEAR(back.y, target.y, 0.01f);
  // ... and a small box there shows up under that pixel in the drawn frame, not beside it.
  AddBox(hit, {1, 1, 1, 1}, {0.2f, 0.2f, 0.2f});
  Image img = Frame();
  EXPECT_TRUE(Near(img.GetPixel(static_cast<int>(target.x), static_cast<int>(target.y)), {255, 255, 255, 255}));
  // At this distance the box is only a few pixels wide, so 8 pixels to the side or up is already
  // background. A larger box would hide a small offset.
  EXPECT_TRUE(Near(img.GetPixel(static_cast<int>(target.x) + 8, static_cast<int>(target.y)), kSky32));
  EXPECT_TRUE(Near(img.GetPixel(static_cast<int>(target.x), static_cast<int>(target.y) + 8), kSky32));
  // TearDown clears only the fixture's engine, so the local one is emptied here.
  headless.world().DestroyAll();
}

// One kind of renderer to try: build adds it to the scene, and the pixel at x, y must then have
// the expected colour.
struct DrawCase {
  const char* name;
  std::function<void(Engine&)> build;
  int x, y;
  Color32 expected;
};

class SceneItems : public OffscreenRender, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(SceneItems, DrawsInItsColourWhereItIs) {
  // With the camera 10 units from the plane z = 0, one world unit there covers about 23 pixels.
  // The positions in the cases below rest on that scale.
  AddCamera({0, 0, -10});
  GetParam().build(engine);
  Image img = Frame();
  EXPECT_TRUE(Near(img.GetPixel(GetParam().x, GetParam().y), GetParam().expected, 6)) << GetParam().name;
  // The corner must stay background, so an item that fills the whole frame with its colour does
  // not pass.
  EXPECT_TRUE(Near(img.GetPixel(5, 5), kSky32)) << GetParam().name;
}

GameObject* At(Engine& e, Vec3 p) {
  GameObject* o = e.world().CreateObject("Item");
  o->transform().set_position(p);
  return o;
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, SceneItems,
    ::testing::Values(
        DrawCase{"line",
                 [](Engine& e) {
                   auto* l = At(e, {})->AddComponent<LineRenderer>();
                   l->SetPositions({{-3, 0, 0}, {3, 0, 0}});
                   l->SetWidth(0.5f, 0.5f);
                   l->SetColors({0, 1, 0, 1}, {0, 1, 0, 1});
                 },
                 160, 120, {0, 255, 0, 255}},
        DrawCase{"sprite",
                 [](Engine& e) {
                   auto* s = At(e, {2, 1, 0})->AddComponent<SpriteRenderer>();
                   // No image is set, so the plain tint is expected. The sprite sits at (2, 1),
                   // which is 2 × 23 = 46 pixels right of the centre and 23 above it.
                   s->color = {1, 0, 1, 1};
                 },
                 160 + 46, 120 + 23, {255, 0, 255, 255}},
        DrawCase{"text mesh",
                 [](Engine& e) {
                   auto* tm = At(e, {0, 0, 0})->AddComponent<TextMesh>();
                   tm->text = "I";
                   tm->characterSize = 4;
                   tm->color = {1, 1, 0, 1};
                 },
                 160, 120, {255, 255, 0, 255}},
        DrawCase{"particles",
                 [](Engine& e) {
                   auto* p = At(e, {0, 0, 0})->AddComponent<ParticleEmitter>();
                   // A single particle with no speed, gravity or spread stays at the origin, and
                   // equal start and end values make its look independent of its age when the
                   // frame is drawn.
                   p->startSpeedMin = p->startSpeedMax = 0;
                   p->gravityModifier = 0;
                   p->shapeRadius = 0;
                   p->startSize = p->endSize = 1;
                   p->startColor = p->endColor = {1, 0.5f, 0, 1};
                   p->burstCount = 1;
                   p->Play();
                 },
                 160, 120, {255, 128, 0, 255}},
        DrawCase{"disabled renderer",
                 [](Engine& e) {
                   auto* r = At(e, {})->AddComponent<MeshRenderer>(MeshBuilder::Box({2, 2, 2}),
                                                                   std::make_shared<Material>(Color{1, 0, 0, 1}));
                   // An enabled box would cover the centre in red, so seeing the sky there shows
                   // that the flag is respected.
                   r->set_enabled(false);
                 },
                 160, 120, kSky32}),
    [](const ::testing::TestParamInfo<DrawCase>& i) {
      // Test names may hold only letters, digits and underscores, so "text mesh" becomes
      // "text_mesh".
      std::string n = i.param.name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST_F(OffscreenRender, OwnMaterialCopyRecoloursOneRendererAndSharedChangesReachAll) {
  AddCamera({0, 0, -10});
  auto shared = std::make_shared<Material>(Color{0.5f, 0.5f, 0.5f, 1}, Material::Shader::Unlit);
  auto* left = AddBox({-3, 0, 0}, {});
  auto* right = AddBox({3, 0, 0}, {});
  // Both boxes drop the materials AddBox made and point to one object.
  left->set_sharedMaterial(shared);
  right->set_sharedMaterial(shared);
  // The boxes are 3 units either side of the centre, which is 3 × 23 = 69 pixels.
  const int lx = 160 - 69, rx = 160 + 69;
  // Asking for material() detaches the right box from the shared object before the colour is
  // written, so the left box stays grey.
  right->material().SetColor("_Color", {1, 0, 0, 1});  // a loaded beam turning red
  Image a = Frame();
  EXPECT_TRUE(Near(a.GetPixel(lx, 120), {128, 128, 128, 255}));
  EXPECT_TRUE(Near(a.GetPixel(rx, 120), {255, 0, 0, 255}));
  shared->color = {0, 1, 0, 1};  // reaches the left box only: the right one has its own copy
  Image b = Frame();
  EXPECT_TRUE(Near(b.GetPixel(lx, 120), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(b.GetPixel(rx, 120), {255, 0, 0, 255}));
}

TEST_F(OffscreenRender, SunLightsTheFacingSideAndABoxShadowsTheGround) {
  AddCamera({0, 4, -10})->transform().set_eulerAngles({20, 0, 0});
  GameObject* sun = engine.world().CreateObject("Sun");
  sun->transform().set_eulerAngles({90, 0, 0});  // straight down
  auto* light = sun->AddComponent<Light>();
  // At full strength no direct sunlight is left in the shadow, so what remains there is the
  // ambient part.
  light->shadowStrength = 1;
  // The box is 0.1 high and centred at -0.05, so its top face lies exactly at y = 0, where both
  // probe points are.
  AddBox({0, -0.05f, 0}, {1, 1, 1, 1}, {20, 0.1f, 20}, Material::Shader::Lit);  // ground
  // The slab covers x and z from -0.75 to 0.75. Under a vertical sun its shadow falls on the
  // origin but not on x = 4, and the camera looks in beneath it, so the shaded spot is not hidden.
  AddBox({0, 2, 0}, {1, 1, 1, 1}, {1.5f, 0.3f, 1.5f}, Material::Shader::Lit);   // floating slab
  Image img = Frame();
  Camera* cam = Camera::main(engine);
  Vec3 underSlab = cam->WorldToScreenPoint({0, 0, 0});
  Vec3 openGround = cam->WorldToScreenPoint({4, 0, 0});
  Color32 shade = img.GetPixel(static_cast<int>(underSlab.x), static_cast<int>(underSlab.y));
  Color32 lit = img.GetPixel(static_cast<int>(openGround.x), static_cast<int>(openGround.y));
  EXPECT_GT(lit.r, shade.r + 60) << "lit " << int(lit.r) << " shadow " << int(shade.r);
  EXPECT_GT(shade.r, 60) << "ambient keeps shadows readable";
}

TEST_F(OffscreenRender, RenderIntervalDrawsEveryNthFrameAndCaptureKeepsTheLastDrawnOne) {
  AddCamera({0, 0, -10});
  auto* box = AddBox({0, 0, 0}, {1, 0, 0, 1});
  Graphics::Of(engine).set_renderInterval(3);
  for (int i = 0; i < 9; ++i) {  // a scene that changes every frame
    // Moving the box makes each frame differ, so frames are skipped because of the interval and
    // not because the scene is unchanged. The total shift of 0.008 units keeps the box over the
    // centre pixel.
    box->transform().set_position({0.001f * static_cast<float>(i), 0, 0});
    engine.RunFrames(1);
  }
  // Frames are numbered from 0, so of frames 0 to 8 the renderer draws 0, 3 and 6.
  EXPECT_EQ(renderer->framesDrawn(), 3);
  // Frame 9 is drawn, 10 and 11 are not: a change during them is not on screen yet.
  engine.RunFrames(1);
  box->material().color = {0, 1, 0, 1};
  engine.RunFrames(2);
  EXPECT_TRUE(Near(Capture::ReadScreen(engine).GetPixel(160, 120), {255, 0, 0, 255}));
  engine.RunFrames(1);  // frame 12 is drawn
  EXPECT_TRUE(Near(Capture::ReadScreen(engine).GetPixel(160, 120), {0, 255, 0, 255}));
  // The three from the loop plus frames 9 and 12.
  EXPECT_EQ(renderer->framesDrawn(), 5);
}

TEST_F(OffscreenRender, AnUnchangedSceneKeepsItsPictureUntilSomethingChanges) {
  AddCamera({0, 0, -10});
  auto* box = AddBox({0, 0, 0}, {1, 0, 0, 1});
  engine.RunFrames(5);
  EXPECT_EQ(renderer->framesDrawn(), 1);  // frames 1-4 would have drawn the same picture
  // The capture still returns the picture from frame 0, although four frames have passed without a
  // draw.
  EXPECT_TRUE(Near(Capture::ReadScreen(engine).GetPixel(160, 120), {255, 0, 0, 255}));

  box->material().color = {0, 0, 1, 1};  // a colour change alone is a new picture
  engine.RunFrames(1);
  EXPECT_EQ(renderer->framesDrawn(), 2);
  EXPECT_TRUE(Near(Capture::ReadScreen(engine).GetPixel(160, 120), {0, 0, 255, 255}));

  Graphics::Of(engine).overlay().AddRect({0, 0}, {10, 10}, {1, 1, 1, 1});  // so does the overlay
  engine.RunFrames(1);
  EXPECT_EQ(renderer->framesDrawn(), 3);

  // Nothing in the scene changes here, so the next draw can come only from this call.
  Graphics::Of(engine).Invalidate();  // the window lost its picture
  engine.RunFrames(1);
  EXPECT_EQ(renderer->framesDrawn(), 4);
}

TEST_F(OffscreenRender, FiveHundredBeamsShareOneInstancedDraw) {
  AddCamera({0, 0, -40});
  auto steel = std::make_shared<Material>(Color{0.8f, 0.8f, 0.8f, 1});
  // Every beam uses this one mesh and the one steel material, which is what lets them be drawn
  // together; a mesh or material per beam would split the batch.
  MeshPtr unit = MeshBuilder::Box({1, 0.2f, 0.2f});
  for (int i = 0; i < 500; ++i) {
    GameObject* b = engine.world().CreateObject("Beam");
    // Lays the beams out in 25 columns and 20 rows: number 27 is column 2, row 1, at (-10, -9).
    b->transform().set_position({static_cast<float>(i % 25) - 12, static_cast<float>(i / 25) - 10, 0});
    b->AddComponent<MeshRenderer>(unit, steel);
  }
  Frame();
  EXPECT_EQ(renderer->stats().meshInstances, 500);
  EXPECT_LE(renderer->stats().drawCalls, 3);  // sky, shadow-less mesh pass, nothing else
}

TEST_F(OffscreenRender, ScreenshotPngDecodesToTheScreenSizeAndPixels) {
  AddCamera({0, 0, -10});
  AddBox({0, 0, 0}, {1, 0, 0, 1});
  Image img = Frame();
  auto path = (std::filesystem::temp_directory_path() / "tw_render_capture_test.png").string();
  ASSERT_TRUE(Capture::WritePng(img, path));
  auto back = Capture::LoadImage(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 320);
  EXPECT_EQ(back->height, 240);
  // Compared exactly, without a tolerance, because PNG is lossless and the colours are full or
  // zero in each channel.
  EXPECT_EQ(back->GetPixel(160, 120), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(back->GetPixel(2, 2), kSky32);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace tw
