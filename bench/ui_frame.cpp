// Cost of the UI system per frame: layout, pointer handling and overlay filling, and of the
// "is the pointer over UI" query the stage controller makes on every press.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

namespace {

using namespace tw;

/// `widgets` buttons with labels (3 objects each: face, label) spread over 4 canvases,
/// plus a slider and a text per canvas, like the stage screens.
void Build(Engine& engine, int widgets) {
  for (int c = 0; c < 4; ++c) {
    Canvas* canvas = UiFactory::CreateCanvas(engine.world(), "Canvas" + std::to_string(c), {1280, 720}, c);
    UiFactory::CreateSlider(canvas->transform(), "Slider", {0, -300}, {400, 30}, 0, 1000)->set_value(300);
    UiFactory::CreateText(canvas->transform(), "Score", "12345", {500, 320}, {200, 40});
    for (int i = 0; i < widgets / 4; ++i)
      UiFactory::CreateButton(canvas->transform(), "B", "Button", {float(i % 20) * 60 - 600, float(i / 20) * 40 - 250}, {56, 36});
  }
}

void BM_UiRenderPass(benchmark::State& state) {
  Engine engine;
  auto* ui = engine.AddSystem<UiSystem>(engine);
  Build(engine, static_cast<int>(state.range(0)));
  engine.RunFrames(2);
  for (auto _ : state) ui->Render();
  state.counters["elements"] = static_cast<double>(ui->elementCount());
  state.counters["overlayItems"] = static_cast<double>(ui->overlay().items().size());
}
BENCHMARK(BM_UiRenderPass)->Arg(40)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_UiPointerOverQuery(benchmark::State& state) {
  Engine engine;
  auto* ui = engine.AddSystem<UiSystem>(engine);
  Build(engine, static_cast<int>(state.range(0)));
  engine.RunFrames(2);
  for (auto _ : state) benchmark::DoNotOptimize(ui->IsPointerOverUI());
}
BENCHMARK(BM_UiPointerOverQuery)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
