// Cost of the engine's per-frame passes with many live components, and of one store write.
//   bench_core_dispatch --benchmark_counters_tabular=true
// "per_component" is the whole Engine::Frame divided by the number of components.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"

namespace tw {
namespace {

/// The cheapest component that still has a per-frame call.
class Spinner : public Behaviour<Spinner> {
 public:
  float angle = 0;  // degrees
  void Update() override { angle += 1.0f; }
};

/// Both per-frame calls, as an animated part would have.
class Swinger : public Behaviour<Swinger> {
 public:
  float angle = 0, shown = 0;  // degrees
  void Update() override { angle += 1.0f; }
  void LateUpdate() override { shown = angle; }
};

/// No per-frame call at all: the passes must not pay for it.
class Inert : public Behaviour<Inert> {
 public:
  int value = 0;
};

template <class C>
void BuildScene(Engine& engine, int components, int perObject) {
  GameObject* o = nullptr;
  for (int i = 0; i < components; ++i) {
    if (i % perObject == 0) o = engine.world().CreateObject("part");
    o->AddComponent<C>();
  }
  engine.Frame(1.0 / 60.0);  // Start calls out of the way
}

template <class C>
void BM_Frame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int perObject = static_cast<int>(state.range(1));
  Engine engine;
  BuildScene<C>(engine, n, perObject);
  for (auto _ : state) engine.Frame(1.0 / 60.0);
  state.counters["components"] = n;
  state.counters["per_component"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_TEMPLATE(BM_Frame, Spinner)->Args({10000, 1})->Args({10000, 10})->Args({1000, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Frame, Swinger)->Args({10000, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Frame, Inert)->Args({10000, 1})->Unit(benchmark::kMicrosecond);

/// One store write in its own transaction (write-through, as the game does it).
void BM_StoreSetInt(benchmark::State& state) {
  char pattern[] = "/tmp/tw-bench-store-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no temp dir");
    return;
  }
  {
    KeyValueStore store(pattern);
    int i = 0;
    for (auto _ : state) {
      store.SetInt("score" + std::to_string(i % 128), i);
      ++i;
    }
  }
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_StoreSetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tw

BENCHMARK_MAIN();
