// Stage loading: swapping the live stage for another in place, and starting the program
// up to its menu.
//   bench_stage_loading --benchmark_counters_tabular=true
// BM_StageSwap: the loader's swap work (destroy the old copy and its beams, build and place
// the next stage, wire its controller) with `beams` player beams in the old stage. The loading
// screen's 2.5 s bar is not part of it. BM_StartToMenu: a fresh engine with the game's systems
// up to the menu scene's first frame, headless.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "app/App.h"
#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "editing/Undo/Operations.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "progress/GameData.h"
#include "progress/LevelLoad.h"
#include "progress/StageFile.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;

CommandLine Headless(const fs::path& dir) {
  CommandLine cl;
  cl.headless = true;
  cl.dataDir = dir.string();
  return cl;
}

/// Draws steel beams of length 1 between neighbouring nodes of 1A's grid, row by row, until
/// `count` stand (the budget is lifted so that none is taken back for its price).
int DrawBeams(Engine& engine, int count) {
  ScriptedInput script;
  engine.input().AddSource(&script);
  Camera* cam = Camera::main(engine);
  auto screen = [&](float x, float y) {
    Vec3 s = cam->WorldToScreenPoint({x, y, 0});
    return Vec2{s.x, s.y};
  };
  using T = InputEvent::Type;
  int f = engine.clock().frameCount() + 1;
  script.Key(f, KeyCode::Alpha2, true);
  script.Key(f + 1, KeyCode::Alpha2, false);
  f += 3;
  int drawn = 0;
  for (int y = -3; y <= 3 && drawn < count; ++y)
    for (int x = -8; x < 8 && drawn < count; ++x, ++drawn) {
      Vec2 a = screen(static_cast<float>(x), static_cast<float>(y)), b = screen(x + 1.0f, static_cast<float>(y));
      script.At(f, {T::PointerMove, a});
      script.At(f, {T::PointerDown, a, 0});
      for (int i = 1; i <= 3; ++i) script.At(f + i, {T::PointerMove, a + (b - a) * (i / 3.0f)});
      script.At(f + 6, {T::PointerUp, b, 0});
      f += 8;
    }
  while (engine.clock().frameCount() <= f + 3) engine.Frame(kFrame);
  engine.input().RemoveSource(&script);
  return static_cast<int>(BridgeSetup::Instance->GetAllBeams().size());
}

void BM_StageSwap(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / ("tw-bench-swap-" + std::to_string(::getpid()));
  Engine engine;
  InstallGame(engine, Headless(dir));
  engine.scenes().LoadSceneImmediate("Scene_Gameplay");
  auto* loader = engine.world().FindObjectOfType<LevelLoad>();
  std::string error;
  auto stage = StageFile::Load(StageFile::PathFor(GameDataDir(), "1A"), error);
  stage->MaxScore = 1e6f;
  stage->snapAreas = {{{-8.4f, -3.4f}, {8.4f, 3.4f}}};  // every node may take a beam end
  auto next = StageFile::Load(StageFile::PathFor(GameDataDir(), "1B"), error);
  int beams = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Operations::Clear();
    loader->LoadStage(*stage);
    engine.RunFrames(2, kFrame);
    beams = DrawBeams(engine, static_cast<int>(state.range(0)));
    state.ResumeTiming();
    loader->LoadStage(*next);
  }
  state.counters["beams_in_old_stage"] = beams;
  fs::remove_all(dir);
}
BENCHMARK(BM_StageSwap)->Arg(0)->Arg(100)->Iterations(8)->Unit(benchmark::kMillisecond);

void BM_StartToMenu(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / ("tw-bench-start-" + std::to_string(::getpid()));
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    Engine engine;
    InstallGame(engine, Headless(dir));
    engine.scenes().LoadSceneImmediate("Menu");
    engine.RunFrames(1, kFrame);
    // Tearing the engine down is not part of starting.
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_StartToMenu)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw

BENCHMARK_MAIN();
