// Render components without any window or GL: game code adds and drives them in headless
// runs, so their state, copies and simulation must not depend on a renderer.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Capture.h"
#include "platform/render/Font.h"
#include "platform/render/Graphics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"

namespace tw {
namespace {

// The colour given to the constructor is stored under the name "_Color" and in the public color
// field, and writing other names leaves it alone. Setting "_Color" later changes the field too.
TEST(Material, NamedColoursWithColorAsTheMainOne) {
  Material m(Color{0.2f, 0.3f, 0.4f, 1});
  m.SetColor("_MainColor", {1, 0, 0, 1});
  m.SetColor("_SecondaryColor", {0, 1, 0, 0.5f});
  m.SetColor("_MainColor", {0, 0, 1, 1});  // overwrite, not a second entry
  EXPECT_EQ(m.GetColor("_MainColor"), (Color{0, 0, 1, 1}));
  EXPECT_EQ(m.GetColor("_SecondaryColor"), (Color{0, 1, 0, 0.5f}));
  EXPECT_EQ(m.GetColor("_Color"), (Color{0.2f, 0.3f, 0.4f, 1}));
  m.SetColor("_Color", {1, 1, 0, 1});
  EXPECT_EQ(m.color, (Color{1, 1, 0, 1}));
  EXPECT_FALSE(m.HasColor("_Missing"));
  // An unknown name reads as opaque black instead of failing, so only HasColor can tell a missing
  // entry from a stored black.
  EXPECT_EQ(m.GetColor("_Missing"), (Color{0, 0, 0, 1}));
}

TEST(RendererMaterial, TemplateCopiesShareTheSharedMaterialAndCopyAnOwnOne) {
  Engine engine;
  auto steel = std::make_shared<Material>(Color{0.5f, 0.5f, 0.5f, 1});
  GameObject* tpl = engine.world().CreateTemplate("BeamTemplate");
  auto* shared = tpl->AddComponent<MeshRenderer>(MeshBuilder::Box(), steel);
  GameObject* tpl2 = engine.world().CreateTemplate("Tinted");
  auto* own = tpl2->AddComponent<MeshRenderer>(MeshBuilder::Box(), steel);
  // material() switches this renderer from steel to a private copy, and sharedMaterial then points
  // to that copy. That is why the template's tint is read through own->sharedMaterial further
  // down.
  own->material().SetColor("_Color", {1, 0, 0, 1});
  EXPECT_EQ(steel->color, (Color{0.5f, 0.5f, 0.5f, 1}));  // the own copy left the shared one alone

  GameObject* a = engine.world().Instantiate(*tpl);
  GameObject* b = engine.world().Instantiate(*tpl2);
  auto* ra = a->GetComponent<MeshRenderer>();
  auto* rb = b->GetComponent<MeshRenderer>();
  // Both are pointer comparisons: a renderer that never asked for its own material hands the very
  // same material and mesh objects to its copies.
  EXPECT_EQ(ra->sharedMaterial, steel);
  EXPECT_EQ(ra->mesh, shared->mesh);
  EXPECT_NE(rb->sharedMaterial, own->sharedMaterial);  // its own copy again, not the template's
  // Painting the instance green must leave the template red, or later instances would inherit the
  // change.
  rb->material().color = {0, 1, 0, 1};
  EXPECT_EQ(own->sharedMaterial->color, (Color{1, 0, 0, 1}));
  ra->set_enabled(false);
  EXPECT_FALSE(ra->enabled());
  engine.world().DestroyAll();
}

TEST(LineRenderer, PointsKeepTheirValuesAndCountResizes) {
  Engine engine;
  auto* line = engine.world().CreateObject("Rope")->AddComponent<LineRenderer>();
  line->set_positionCount(3);
  line->SetPosition(1, {1, 2, 3});
  line->SetPosition(7, {9, 9, 9});  // out of range: ignored
  EXPECT_EQ(line->GetPosition(1), (Vec3{1, 2, 3}));
  // Reading out of range gives the zero vector, which looks the same as a point that really lies
  // at the origin.
  EXPECT_EQ(line->GetPosition(7), (Vec3{}));
  // Going from 3 points to 2 drops index 2 only, so the value at index 1 has to survive.
  line->set_positionCount(2);
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), (Vec3{1, 2, 3}));
  engine.world().DestroyAll();
}

TEST(ParticleEmitter, BurstFallsUnderGravityAndDiesAfterItsLifetime) {
  Engine engine;
  GameObject* o = engine.world().CreateObject("Dust");
  o->transform().set_position({0, 5, 0});
  auto* p = o->AddComponent<ParticleEmitter>();
  p->burstCount = 30;
  p->lifetime = 1;
  // Without drag only gravity changes the velocities, so the expected fall speed can be worked out
  // by hand.
  p->drag = 0;
  p->Play();
  ASSERT_EQ(p->particleCount(), 30);
  // Averages the vertical speed of the live particles. It divides by their count, so the count has
  // to be checked as non-zero before each call.
  auto meanVy = [&] {
    float s = 0;
    for (auto& q : p->particles()) s += q.velocity.y;
    return s / static_cast<float>(p->particleCount());
  };
  // Play emits the whole burst at once, so this is the mean launch speed before any step.
  // Particles start at different speeds, but gravity lowers each by the same amount: 9.81 × 0.5 =
  // 4.905 after 30 frames.
  float before = meanVy();
  engine.RunFrames(30, 1.0 / 60.0);  // 0.5 s: every particle is still alive (life ≥ 0.75 s)
  ASSERT_EQ(p->particleCount(), 30);
  EXPECT_NEAR(meanVy(), before - 9.81f * 0.5f, 0.05f);
  // With the 30 frames before, this makes 80 frames, or about 1.33 s.
  engine.RunFrames(50, 1.0 / 60.0);  // past 1.25 s, the longest life
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isAlive());
  engine.world().DestroyAll();
}

TEST(ParticleEmitter, SameSeedGivesTheSameSpray) {
  Engine engine;
  auto make = [&] {
    auto* p = engine.world().CreateObject("Splash")->AddComponent<ParticleEmitter>();
    // The seed has to be set before Play, because the burst is created inside that call.
    p->seed = 77;
    p->Play();
    return p;
  };
  ParticleEmitter* a = make();
  ParticleEmitter* b = make();
  engine.RunFrames(10);
  ASSERT_EQ(a->particleCount(), b->particleCount());
  // Exact equality is intended: the same seed, the same transform and the same time steps run the
  // same arithmetic. The count check above keeps the index valid for both emitters.
  for (int i = 0; i < a->particleCount(); ++i) EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
  engine.world().DestroyAll();
}

TEST(ParticleEmitter, ContinuousRateEmitsPerSecondWhilePlaying) {
  Engine engine;
  auto* p = engine.world().CreateObject("Spray")->AddComponent<ParticleEmitter>();
  // With no burst, every particle counted comes from the rate. The lifetime of 10 s outlasts the 1
  // s run, so none dies before the count, and the tolerance of 1 covers rounding at the frame
  // where the duration ends.
  p->burstCount = 0;
  p->ratePerSecond = 40;
  p->duration = 0.5f;
  p->lifetime = 10;
  p->Play();
  engine.RunFrames(60, 1.0 / 60.0);
  EXPECT_NEAR(p->particleCount(), 20, 1);  // 40/s for 0.5 s, then stopped
  EXPECT_FALSE(p->isPlaying());
  engine.world().DestroyAll();
}

TEST(Graphics, RenderIntervalSkipsFramesAndClampsToOne) {
  Engine engine;
  Graphics& g = Graphics::Of(engine);
  EXPECT_EQ(&g, &Graphics::Of(engine));
  struct Case {
    int interval, frame;
    bool drawn;
  };
  // A frame is drawn when its number is a multiple of the interval: 8 is a multiple of 4, 9 is
  // not. Interval 0 is raised to 1, which draws frame 5 like any other.
  for (Case c : {Case{1, 7, true}, Case{4, 8, true}, Case{4, 9, false}, Case{2, 3, false}, Case{0, 5, true}}) {
    g.set_renderInterval(c.interval);
    EXPECT_EQ(g.WillRender(c.frame), c.drawn) << "interval " << c.interval << " frame " << c.frame;
  }
  // The last case set 0, so reading back 1 shows that the clamped value is the one stored.
  EXPECT_EQ(g.renderInterval(), 1);
}

TEST(Capture, HeadlessScreenIsABlackImageOfTheVirtualViewport) {
  Engine engine;
  Image img = Capture::ReadScreen(engine);
  EXPECT_EQ(img.width, 1280);
  EXPECT_EQ(img.height, 720);
  EXPECT_EQ(img.GetPixel(640, 360), (Color32{0, 0, 0, 255}));
}

TEST(Font, MeasureScalesWithSizeAndCountsLines) {
  const Font& f = Font::Default();
  ASSERT_TRUE(f.valid());
  Vec2 a = f.Measure("Budget 1500", 20), b = f.Measure("Budget 1500", 40);
  EXPECT_GT(a.x, 60);
  EXPECT_NEAR(b.x, 2 * a.x, 0.01f);
  EXPECT_NEAR(a.y, f.LineHeight(20), 0.01f);
  Vec2 two = f.Measure("Wide line here\nshort", 20);
  EXPECT_NEAR(two.y, 2 * f.LineHeight(20), 0.01f);
  // The width of a block of text is that of its widest line, here the first.
  EXPECT_NEAR(two.x, f.Measure("Wide line here", 20).x, 0.01f);
  // Empty text has no height either, although any other single line measures a full line height.
  EXPECT_EQ(f.Measure("", 20), (Vec2{0, 0}));
  EXPECT_GT(f.Measure("WWW", 20).x, f.Measure("iii", 20).x * 2);
  // Advance gives the width of one glyph alone, so the sum of two has no kerning in it, while
  // Measure includes it.
  EXPECT_LT(f.Measure("AV", 40).x, f.Advance('A', 40) + f.Advance('V', 40));  // kerning pulls them together
  // Non-ASCII text measures by its glyphs, not its bytes.
  EXPECT_NEAR(f.Measure("\xC3\xA9", 20).x, f.Advance(0xE9, 20), 0.01f);
}

TEST(Font, LaidOutGlyphsStayInsideTheMeasuredBox) {
  const Font& f = Font::Default();
  std::vector<Font::GlyphQuad> quads;
  const char* text = "Hello, bridge!";
  f.Layout(text, 32, {100, 50}, quads);
  // The space moves the pen but produces no quad.
  ASSERT_EQ(quads.size(), 13u);  // 14 characters, one of them a space
  Vec2 size = f.Measure(text, 32);
  for (auto& q : quads) {
    // The origin given to Layout is the left end of the baseline with y pointing up, so glyphs
    // reach from 50 minus the descent to 50 plus the ascent. The few pixels of slack allow for
    // quads slightly larger than the ink.
    EXPECT_GE(q.min.x, 100 - 2);
    EXPECT_LE(q.max.x, 100 + size.x + 2);
    EXPECT_LE(q.max.y, 50 + f.Ascent(32) + 1);
    EXPECT_GE(q.min.y, 50 - f.Descent(32) - 1);
    EXPECT_LT(q.uvMin.x, q.uvMax.x);
  }
}

// A mesh with the corners its bounding box should have.
struct ShapeCase {
  const char* name;
  MeshPtr mesh;
  Vec3 lo, hi;
};

TEST(MeshBuilder, ShapesHaveTheirSizeUnitNormalsAndValidTriangles) {
  // The expected corners follow from the arguments. The capsule's 3 is its full height with the
  // caps, giving y from -1.5 to 1.5, and the terrain's top is its highest profile point, 2, over a
  // floor at -3.
  const ShapeCase cases[] = {
      {"box", MeshBuilder::Box({2, 1, 3}), {-1, -0.5f, -1.5f}, {1, 0.5f, 1.5f}},
      {"cylinder", MeshBuilder::Cylinder(0.5f, 2, 16), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"sphere", MeshBuilder::Sphere(1, 16, 12), {-1, -1, -1}, {1, 1, 1}},
      {"capsule", MeshBuilder::Capsule(0.5f, 3), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
      {"plane", MeshBuilder::Plane(4, 2, 3, 2), {-2, 0, -1}, {2, 0, 1}},
      {"terrain", MeshBuilder::TerrainProfile({{-5, 1}, {0, 2}, {4, 0.5f}}, -3, 6), {-5, -3, -3}, {4, 2, 3}},
      {"wheel", MeshBuilder::Wheel(0.4f, 0.2f), {-0.4f, -0.4f, -0.115f}, {0.4f, 0.4f, 0.115f}},
  };
  for (const ShapeCase& c : cases) {
    // The checks are shared by all the shapes, so the trace adds the shape's name to a failure.
    SCOPED_TRACE(c.name);
    const Mesh& m = *c.mesh;
    for (int k = 0; k < 3; ++k) {
      const float* lo = &m.boundsMin.x;
      const float* hi = &m.boundsMax.x;
      EXPECT_NEAR(lo[k], (&c.lo.x)[k], 1e-3f);
      EXPECT_NEAR(hi[k], (&c.hi.x)[k], 1e-3f);
    }
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // An index equal to or above the vertex count would make a draw read past the vertex data.
    for (auto i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (auto& v : m.vertices) EXPECT_NEAR(v.normal.Length(), 1, 1e-3f);
  }
}

}  // namespace
}  // namespace tw
