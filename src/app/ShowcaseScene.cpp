/*
 * Builds a fixed demonstration scene in code: camera, light, river banks, truss, rope, car,
 * markers, title and splash. Mat makes an opaque material, Solid turns a mesh and a material into
 * a placed object, and Beam stretches a shared box between two points by way of Solid. The bridge
 * lies in the plane z = 0 with x along the span and y up, and the camera looks at it from negative
 * z. The positions depend on each other, so moving the banks or the deck means moving the parts
 * that meet them.
 */
#include "app/ShowcaseScene.h"

#include <cmath>
#include <memory>

#include "platform/engine/Engine.h"
#include "services/FPS_MainMenu.h"
#include "services/GameServicePanel.h"
#include "services/FrameRateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

namespace tw {
namespace {

// Alpha is fixed at 1 here, which is why the water and the grid, which need to be see-through,
// create their materials directly.
std::shared_ptr<Material> Mat(float r, float g, float b, Material::Shader s = Material::Shader::Lit) {
  return std::make_shared<Material>(Color{r, g, b, 1}, s);
}

// The position is relative to the parent; without a parent it is a position in the world.
GameObject* Solid(Engine& e, const char* name, MeshPtr mesh, std::shared_ptr<Material> mat, Vec3 at, Transform* parent = nullptr) {
  GameObject* o = e.world().CreateObject(name, parent);
  o->transform().set_localPosition(at);
  o->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  return o;
}

/// A beam between two points of the building plane, as the game lays them out:
/// a box of the beam's length turned about z.
void Beam(Engine& e, Transform* parent, MeshPtr unit, std::shared_ptr<Material> mat, Vec2 a, Vec2 b, float thickness) {
  // From (-5, 0) to (-4, 1.6) the difference is (1, 1.6), which gives a length of about 1.89, a
  // centre at (-4.5, 0.8) and a turn of about 58 degrees.
  Vec2 d = b - a;
  float len = d.Length();
  GameObject* o = Solid(e, "Beam", unit, std::move(mat), {(a.x + b.x) / 2, (a.y + b.y) / 2, 0}, parent);
  // atan2 returns radians and the rotation is in degrees, hence the factor 57.29578 (180 / pi).
  o->transform().set_localEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f});
  // The scale equals the final size only because the mesh passed in is a box of side 1; another
  // mesh size would make the beams miss their end points.
  o->transform().set_localScale({len, thickness, thickness});
}

}  // namespace

// Objects are created without looking for existing ones, so a second call on the same world would
// add a second copy of everything.
void BuildShowcaseScene(Engine& engine) {
  World& w = engine.world();
  GameObject* pacing = w.CreateObject("Advanced FPS Counter");
  pacing->AddComponent<FrameRateManager>();
  pacing->AddComponent<FPS_MainMenu>();
  GameServicePanel::Build(w, &UiFactory::CreateCanvas(w, "ShowcaseButtons", {1280, 720}, 1)->transform());  // under the panel

  GameObject* cam = w.CreateObject("Main Camera");
  cam->set_tag("MainCamera");
  cam->transform().set_position({0, 3.2f, -15});
  cam->transform().set_eulerAngles({8, 0, 0});
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 50;

  GameObject* sun = w.CreateObject("Directional Light");
  sun->transform().set_eulerAngles({50, -35, 0});
  sun->AddComponent<Light>();

  // Banks: two extruded profiles with a gap of 8 m between their edges.
  auto grass = Mat(0.42f, 0.62f, 0.30f);
  auto rock = Mat(0.56f, 0.50f, 0.44f);
  // Both profiles reach height 0 at x = -5 and x = 5, which is where the deck starts and ends and
  // where the ring markers sit.
  Solid(engine, "Left Bank", MeshBuilder::TerrainProfile({{-16, 0.6f}, {-9, 0.4f}, {-5, 0}, {-4, -0.6f}, {-3.4f, -3}}, -6, 6),
        grass, {0, 0, 0});
  Solid(engine, "Right Bank", MeshBuilder::TerrainProfile({{3.4f, -3}, {4, -0.6f}, {5, 0}, {9, 0.5f}, {16, 1.1f}}, -6, 6),
        grass, {0, 0, 0});
  for (float x : {-12.0f, -7.5f, 8.0f, 12.5f})
    Solid(engine, "Rock", MeshBuilder::Sphere(0.7f, 7, 5), rock, {x, 0.6f, 1.8f});

  // The box is 3 high around y = -4.6, so its top is at -3.1, 0.9 below the water. Its width of
  // 6.9 reaches 3.45 to each side, just past the feet of the banks at 3.4.
  Solid(engine, "Riverbed", MeshBuilder::Box({6.9f, 3, 6}), rock, {0, -4.6f, 0});
  auto water = std::make_shared<Material>(Color{0.16f, 0.42f, 0.66f, 0.82f});
  water->transparent = true;
  Solid(engine, "Water", MeshBuilder::Plane(9, 6), water, {0, -2.2f, 0});

  // The build grid behind the bridge.
  auto grid = std::make_shared<Material>(Color{1, 1, 1, 0}, Material::Shader::Grid);
  // The main colour has alpha 0 and the secondary one 0.35, so the grid stays faint and the scene
  // behind it remains visible.
  grid->SetColor("_MainColor", {1, 1, 1, 0});
  grid->SetColor("_SecondaryColor", {1, 1, 1, 0.35f});
  grid->transparent = true;
  Solid(engine, "Grid", MeshBuilder::Box({12, 7, 0.01f}), grid, {0, 1.5f, 1.2f});

  // A Warren truss over the gap: deck, top chord and diagonals in the game's material colours.
  GameObject* bridge = w.CreateObject("BridgeBeamsContainer");
  Transform* bt = &bridge->transform();
  // One mesh serves all the beams, since length and thickness come from each object's scale.
  MeshPtr unit = MeshBuilder::Box({1, 1, 1});
  auto road = Mat(0.36f, 0.33f, 0.30f), steel1 = Mat(0.78f, 0.80f, 0.82f), steel2 = Mat(0.93f, 0.62f, 0.18f);
  auto loaded = Mat(0.86f, 0.22f, 0.18f);
  // Ten deck pieces of length 1 cover x = -5 to 5.
  for (int i = -5; i < 5; ++i) Beam(engine, bt, unit, road, {float(i), 0}, {float(i + 1), 0}, 0.22f);
  // Four chord pieces of length 2 run from x = -4 to 4 at height 1.6, which is the height the
  // diagonals rise to.
  for (int i = -4; i < 4; i += 2) Beam(engine, bt, unit, steel2, {float(i), 1.6f}, {float(i + 2), 1.6f}, 0.16f);
  // Each pass draws one triangle, up and down again: i = -5 goes from (-5, 0) to (-4, 1.6) to (-3,
  // 0). The five triangles end at x = 5, and the rising beam at i = -1 takes the red material to
  // show a loaded member.
  for (int i = -5; i < 5; i += 2) {
    Beam(engine, bt, unit, i == -1 ? loaded : steel1, {float(i), 0}, {float(i + 1), 1.6f}, 0.12f);
    Beam(engine, bt, unit, steel1, {float(i + 1), 1.6f}, {float(i + 2), 0}, 0.12f);
  }
  auto joint = Mat(0.25f, 0.27f, 0.30f);
  MeshPtr node = MeshBuilder::Cylinder(0.14f, 0.3f, 12);
  for (int i = -5; i <= 5; ++i) {
    GameObject* n = Solid(engine, "Joint", node, joint, {float(i), i % 2 == 0 || i == -5 || i == 5 ? 0.0f : 1.6f, 0}, bt);
    n->transform().set_localEulerAngles({90, 0, 0});
  }

  // A sagging rope from the left bank to the top chord.
  GameObject* rope = w.CreateObject("Cable");
  auto* line = rope->AddComponent<LineRenderer>();
  line->SetWidth(0.07f, 0.07f);
  line->SetColors({0.95f, 0.95f, 0.95f, 1}, {0.95f, 0.45f, 0.45f, 1});
  // Sixteen segments need 17 points, and the count is set before the loop fills indices 0 to 16.
  line->set_positionCount(17);
  for (int i = 0; i <= 16; ++i) {
    // Without the cast the integer division would give 0 for every point but the last.
    float t = static_cast<float>(i) / 16;
    // The sine is subtracted from a straight line between (-9, 0.4) and (-3, 1.6). It is
    // practically 0 at both ends, so these stay in place, and it lowers the middle by the full
    // 1.1, to (-6, -0.1).
    line->SetPosition(i, {-9 + 6 * t, 0.4f + 1.2f * t - 1.1f * std::sin(t * 3.14159f), -0.2f});
  }

  // A vehicle on the deck with wheels.
  GameObject* car = Solid(engine, "Car", MeshBuilder::Box({1.4f, 0.45f, 0.8f}), Mat(0.20f, 0.46f, 0.85f), {-7.5f, 0.85f, 0});
  // The cabin and the wheels are children of the car, so their positions are offsets from its
  // body: this one ends up at (-7.6, 1.23) and moves along with the car.
  Solid(engine, "Cabin", MeshBuilder::Box({0.7f, 0.35f, 0.7f}), Mat(0.85f, 0.9f, 0.95f), {-0.1f, 0.38f, 0}, &car->transform());
  for (float x : {-0.45f, 0.45f})
    for (float z : {-0.38f, 0.38f})
      Solid(engine, "Wheel", MeshBuilder::Wheel(0.24f, 0.16f), Mat(0.12f, 0.12f, 0.13f), {x, -0.25f, z}, &car->transform());

  // Markers: the start and finish flags as sprites, an arrow pointing into the gap.
  GameObject* arrow = w.CreateObject("Arrow");
  arrow->transform().set_position({0, 3.4f, -0.3f});
  arrow->transform().set_eulerAngles({0, 0, -90});
  auto* s = arrow->AddComponent<SpriteRenderer>();
  s->shape = SpriteRenderer::Shape::Arrow;
  s->color = {1, 0.85f, 0.2f, 1};
  s->size = {0.9f, 0.9f};
  for (float x : {-5.0f, 5.0f}) {
    GameObject* m = w.CreateObject("Anchor");
    // At z = -0.3 the rings are nearer to the camera than the beams, whose front faces reach -0.11
    // at most, so the bridge does not cover them.
    m->transform().set_position({x, 0, -0.3f});
    auto* r = m->AddComponent<SpriteRenderer>();
    r->shape = SpriteRenderer::Shape::Ring;
    r->color = {1, 0.3f, 0.25f, 1};
    r->size = {0.55f, 0.55f};
  }

  GameObject* sign = w.CreateObject("Title");
  sign->transform().set_position({0, 5.3f, 0});
  auto* text = sign->AddComponent<TextMesh>();
  text->text = "Trusswork";
  text->characterSize = 1.1f;
  text->color = {1, 1, 1, 1};

  GameObject* splash = w.CreateObject("Splash");
  splash->transform().set_position({1.5f, -2.2f, -0.5f});
  auto* pe = splash->AddComponent<ParticleEmitter>();
  pe->startColor = {0.85f, 0.93f, 1, 0.9f};
  // Only the alpha differs from the start colour, so the drops fade out without changing tint.
  pe->endColor = {0.85f, 0.93f, 1, 0};
  pe->ratePerSecond = 25;
  pe->loop = true;
  pe->burstCount = 10;
  pe->playOnAwake = true;
  pe->startSpeedMin = 1.5f;
  pe->startSpeedMax = 3;
  // At 25 particles a second, a life of 0.9 s keeps about 22 alive at a time, apart from the
  // burst.
  pe->lifetime = 0.9f;

}

}  // namespace tw
