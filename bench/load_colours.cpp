// Per-frame cost of load colours and ropes on a stage with 300 beams (half steel, half
// cables, then all cables): what the colour and rope components add to a frame, building
// and in the test run. The physics step itself is not timed.
#include <benchmark/benchmark.h>

#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "progress/GameData.h"
#include "progress/LevelLoad.h"
#include "progress/StageFile.h"
#include "structure/CabelComponentChild.h"
#include "structure/CableComponent.h"
#include "structure/Cable_Spring.h"
#include "structure/ForceCable.h"
#include "structure/MaterialSteel1.h"

namespace tw {
namespace {

// Builds a headless game stage filled with beams and times the per-frame calls of its rope, link
// and steel components. Each benchmark constructs its own Stage300, gathers raw component pointers
// once, then calls their update methods directly. No engine frame runs inside the timed loops, so
// the clock and physics stay where the set-up frames left them, and set-up cost stays out of the
// result.
struct Stage300 {
  Engine engine;
  BridgeSetup* setup = nullptr;

  explicit Stage300(int cables, int beams = 300) {
    CommandLine cl;
    cl.headless = true;
    cl.dataDir = "/tmp/tw-bench-load-colours";
    InstallGame(engine, cl);
    std::string error;
    auto data = StageFile::Load(StageFile::PathFor(GameDataDir(), "1A"), error);
    // The lookups below search the engine's world, so the scene load has to come before them.
    engine.scenes().LoadSceneImmediate("Scene_Gameplay");
    setup = engine.world().FindObjectOfType<LevelLoad>()->LoadStage(*data);
    engine.RunFrames(2, 1.0 / 60);
    GameObject* container = engine.world().Find("BridgeBeamsContainer");
    for (int i = 0; i < beams; ++i) {
      GameObject* prefab = i < cables ? setup->BridgeBeamPrefab4.get() : setup->BridgeBeamPrefab2.get();
      // Thirty beams to a row, relying on integer division: i = 32 gives x = 2 - 15 = -13 and y =
      // 1 - 4 = -3. Cables take the lowest indices, so 150 of them fill the bottom five rows.
      Vec3 at{static_cast<float>(i % 30) - 15, static_cast<float>(i / 30) - 4, 0};
      GameObject* o = engine.world().Instantiate(*prefab, at, Quat::Identity());
      o->transform().SetParent(&container->transform());
      auto* beam = o->GetComponent<BridgeBeam>();
      beam->bridgeSetupParent.Reset(setup);
      beam->StartLayout(at, nullptr, setup);
      // Every beam slants 2 across and 1 up, so beam 0 ends at (-13, -3), exactly where beam 32
      // starts.
      beam->EndObj->transform().set_position(at + Vec3{2, 1, 0});
      beam->BeamState = 1;
      beam->PositionBeam();
    }
    engine.RunFrames(2, 1.0 / 60);
  }

  // The result is a snapshot: components created afterwards are not in it.
  template <class T>
  std::vector<T*> All() {
    return engine.world().FindObjectsOfType<T>(false);
  }
};

/// Building; with range(1) set, after a first run (the test-run ropes keep stepping, unseen).
void BM_Building(benchmark::State& state) {
  Stage300 s(static_cast<int>(state.range(0)));
  if (state.range(1)) {
    s.setup->EnterPlayStage();
    s.engine.clock().set_timeScale(1);
    s.engine.RunFrames(2, 0.02);
    s.setup->EnterSetupStage();
    s.engine.RunFrames(2, 0.02);
  }
  // Gathered only after the optional run, so that components it leaves behind are timed too.
  auto ropes = s.All<CableComponent>();
  auto runRopes = s.All<CabelComponentChild>();
  auto links = s.All<Cable_Spring>();
  auto steel = s.All<MaterialSteel1>();
  for (auto _ : state) {
    for (auto* r : ropes) r->Update();
    for (auto* r : runRopes) r->FixedUpdate();
    for (auto* l : links) l->Update();
    for (auto* m : steel) m->Update();
  }
  state.counters["ropes"] = static_cast<double>(ropes.size() + runRopes.size());
}

// Stays in the play stage, so links are stepped through FixedUpdate here, where BM_Building calls
// their Update.
void BM_TestRun(benchmark::State& state) {
  Stage300 s(static_cast<int>(state.range(0)));
  s.setup->EnterPlayStage();
  s.engine.clock().set_timeScale(1);
  s.engine.RunFrames(2, 0.02);
  auto ropes = s.All<CabelComponentChild>();
  auto loads = s.All<ForceCable>();
  auto links = s.All<Cable_Spring>();
  auto steel = s.All<MaterialSteel1>();
  for (auto _ : state) {  // one frame with one physics step
    for (auto* l : loads) l->Update();
    for (auto* r : ropes) r->FixedUpdate();
    for (auto* l : links) l->FixedUpdate();
    for (auto* m : steel) m->Update();
  }
  state.counters["ropes"] = static_cast<double>(ropes.size());
}

// The first argument is the number of cables, the second whether a test run comes first. The two
// 300-cable cases differ only in that run.
BENCHMARK(BM_Building)->Args({150, 0})->Args({300, 0})->Args({300, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TestRun)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tw

BENCHMARK_MAIN();
