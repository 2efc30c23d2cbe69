// The menu's cost: one idle frame of the real menu scene (16 map pages built, the page on
// screen laid out and drawn into the overlay) and drawing the stage-card pictures of all 128
// stages, with and without the cache files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/engine/Engine.h"
#include "platform/render/Capture.h"
#include "progress/MenuSwipe_button.h"
#include "progress/StageFile.h"
#include "progress/StageList.h"
#include "progress/StagePreview.h"
#include "shared/StageCode.h"

namespace {

using namespace tw;
namespace fs = std::filesystem;

fs::path Scratch(const char* what) {
  fs::path p = fs::temp_directory_path() / (std::string("tw-bench-") + what + "-" + std::to_string(::getpid()));
  fs::remove_all(p);
  return p;
}

/// Runs `body` on the real game, headless, settled at the menu, with its own store and cache.
template <class Body>
void AtTheMenu(const char* what, Body body) {
  fs::path dir = Scratch(what);
  setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  {
    Engine engine;
    CommandLine cl;
    cl.headless = true;
    cl.dataDir = (dir / "store").string();
    InstallGame(engine, cl);
    engine.scenes().LoadSceneImmediate("Menu");
    engine.RunFrames(30);
    body(engine);
  }
  fs::remove_all(dir);
}

void BM_MenuIdleFrame(benchmark::State& state) {
  AtTheMenu("menu", [&](Engine& engine) {
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.counters["objects"] = static_cast<double>(engine.world().objectCount());
  });
}
BENCHMARK(BM_MenuIdleFrame)->Unit(benchmark::kMicrosecond);

/// Frames while the carousel glides between pages 1 and 2 and back (two pages active, pages
/// switched on and off as they enter and leave; every page already visited once).
void BM_MenuGlideFrame(benchmark::State& state) {
  AtTheMenu("glide", [&](Engine& engine) {
    auto* carousel = engine.world().FindObjectOfType<MenuSwipe_button>();
    int frame = 0;
    for (auto _ : state) {
      if (frame++ % 40 == 0) (carousel->_int == 1) ? carousel->nextSwipe() : carousel->PrevSwipe();
      engine.Frame(1.0 / 60.0);
    }
  });
}
BENCHMARK(BM_MenuGlideFrame)->Unit(benchmark::kMicrosecond);

/// The shipped stages, repeated to fill the 128 stage slots the full game will have.
std::vector<StageData> HundredTwentyEightStages() {
  StageList installed = StageList::Installed();
  std::vector<StageData> shipped;
  for (int i = 0; i < installed.count(); ++i) {
    std::string error;
    if (installed.PathOf(i).empty()) continue;
    if (auto s = StageFile::Load(installed.PathOf(i), error)) shipped.push_back(*s);
  }
  std::vector<StageData> all;
  for (int i = 0; i < 128 && !shipped.empty(); ++i) all.push_back(shipped[static_cast<size_t>(i) % shipped.size()]);
  return all;
}

void BM_PreviewDraw128(benchmark::State& state) {
  auto stages = HundredTwentyEightStages();
  for (auto _ : state)
    for (const auto& s : stages) benchmark::DoNotOptimize(StagePreview::Render(s));
  state.counters["stages"] = static_cast<double>(stages.size());
}
BENCHMARK(BM_PreviewDraw128)->Unit(benchmark::kMillisecond);

/// A first start: each picture drawn and written to the cache folder as PNG.
void BM_PreviewDrawAndCache128(benchmark::State& state) {
  auto stages = HundredTwentyEightStages();
  fs::path dir = Scratch("previews");
  fs::create_directories(dir);
  for (auto _ : state)
    for (size_t i = 0; i < stages.size(); ++i)
      Capture::WritePng(StagePreview::Render(stages[i]), (dir / (std::to_string(i) + ".png")).string());
  fs::remove_all(dir);
}
BENCHMARK(BM_PreviewDrawAndCache128)->Unit(benchmark::kMillisecond);

/// Later starts: every picture read back from the cache folder.
void BM_PreviewReadCached128(benchmark::State& state) {
  auto stages = HundredTwentyEightStages();
  fs::path dir = Scratch("cached");
  fs::create_directories(dir);
  for (size_t i = 0; i < stages.size(); ++i)
    Capture::WritePng(StagePreview::Render(stages[i]), (dir / (std::to_string(i) + ".png")).string());
  for (auto _ : state)
    for (size_t i = 0; i < stages.size(); ++i)
      benchmark::DoNotOptimize(Capture::LoadImage((dir / (std::to_string(i) + ".png")).string()));
  fs::remove_all(dir);
}
BENCHMARK(BM_PreviewReadCached128)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
