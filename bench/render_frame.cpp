// CPU time the renderer spends submitting one frame: 500 beams, a terrain, joints and a
// full overlay of rects and text, on the offscreen software-GL context. The GPU side
// (rasterising) is excluded: the benchmark waits for it outside the timed region.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace tw {
namespace {

void BuildScene(Engine& e, int beams, bool shadows) {
  World& w = e.world();
  GameObject* cam = w.CreateObject("Main Camera");
  cam->set_tag("MainCamera");
  cam->transform().set_position({0, 3, -30});
  cam->AddComponent<Camera>();
  auto* sun = w.CreateObject("Sun")->AddComponent<Light>();
  sun->transform().set_eulerAngles({50, -30, 0});
  sun->shadows = shadows;
  w.CreateObject("Terrain")
      ->AddComponent<MeshRenderer>(
          MeshBuilder::TerrainProfile({{-30, 1}, {-12, 0.5f}, {-10, 0}, {-9, -4}, {9, -4}, {10, 0}, {30, 1}}, -8, 8),
          std::make_shared<Material>(Color{0.4f, 0.6f, 0.3f, 1}));
  MeshPtr unit = MeshBuilder::Box({1, 1, 1});
  MeshPtr joint = MeshBuilder::Cylinder(0.12f, 0.3f, 12);
  auto road = std::make_shared<Material>(Color{0.35f, 0.33f, 0.3f, 1});
  auto steel = std::make_shared<Material>(Color{0.8f, 0.8f, 0.82f, 1});
  GameObject* container = w.CreateObject("BridgeBeamsContainer");
  for (int i = 0; i < beams; ++i) {
    GameObject* b = w.CreateObject("Beam", &container->transform());
    b->transform().set_localPosition({static_cast<float>(i % 25) - 12, static_cast<float>(i / 25) * 0.5f, 0});
    b->transform().set_localEulerAngles({0, 0, static_cast<float>((i * 37) % 90)});
    b->transform().set_localScale({1.5f, 0.15f, 0.15f});
    auto* r = b->AddComponent<MeshRenderer>(unit, i % 3 == 0 ? road : steel);
    if (i % 7 == 0) r->material().color = {0.9f, 0.3f, 0.2f, 1};  // a few loaded beams with own colours
    if (i % 2 == 0) {
      GameObject* j = w.CreateObject("Joint", &b->transform());
      j->AddComponent<MeshRenderer>(joint, steel);
    }
  }
}

/// A full in-stage overlay: panels, buttons and labels.
void FillOverlay(OverlayDrawList& o) {
  o.Clear();
  for (int i = 0; i < 40; ++i) {
    float x = static_cast<float>(20 + (i % 8) * 150), y = static_cast<float>(20 + (i / 8) * 130);
    o.AddRect({x, y}, {x + 140, y + 60}, {0.1f, 0.1f, 0.1f, 0.7f});
    o.AddText({x + 8, y + 20}, "Steel 2 \xE2\x80\xA2 250/m", 18, {1, 1, 1, 1});
  }
  o.AddText({500, 680}, "Budget: 12 500   Cost: 8 430", 28, {1, 0.9f, 0.3f, 1});
}

void BM_SubmitFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  GlContext::Options o;
  o.hidden = true;
  auto context = GlContext::Open(o, error);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  Engine engine;
  RenderSystem::Options ro;
  ro.present = false;
  ro.msaaSamples = static_cast<int>(state.range(1));
  auto* renderer = engine.AddSystem<RenderSystem>(engine, context, ro);
  BuildScene(engine, static_cast<int>(state.range(0)), state.range(2) != 0);
  FillOverlay(Graphics::Of(engine).overlay());
  engine.RunFrames(3);  // uploads meshes, textures and the font atlas
  double driverMs = 0;
  for (auto _ : state) {
    Graphics::Of(engine).Invalidate();  // every iteration draws, even though nothing moves
    renderer->Render();
    renderer->EndFrame();
    state.PauseTiming();
    driverMs += renderer->stats().driverDrawMs;
    renderer->Finish();
    state.ResumeTiming();
  }
  // Per frame: the share of the time that software GL spent shading vertices inside the
  // draw calls (it would run on the GPU with a hardware driver).
  state.counters["driverDrawMs"] = benchmark::Counter(driverMs, benchmark::Counter::kAvgIterations);
  state.counters["instances"] = renderer->stats().meshInstances;
  state.counters["drawCalls"] = renderer->stats().drawCalls;
  state.counters["overlayItems"] = renderer->stats().overlayItems;
  engine.world().DestroyAll();
}
// Arguments: beams, MSAA samples, shadows.
BENCHMARK(BM_SubmitFrame)->Args({500, 0, 1})->Args({500, 4, 1})->Args({500, 0, 0})->Args({2000, 0, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw

BENCHMARK_MAIN();
