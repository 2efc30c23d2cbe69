// Cost of a physics step for long spans and changing loads, through our layer: a 40 m
// Pratt truss (76 beams) with a 6 t truck driving across, the 300-beam structure of
// physics_truss.cpp under a load that keeps changing, and the cost per beam of Pratt spans
// from 50 to 1000 beams. Loads are forces on the bottom-chord nodes, shared by the two
// nodes around the load as a deck would share them (what a wheel pushing a deck does).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "../tests/platform/physics/TrussKit.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace tw {
namespace {

constexpr float kStep = 0.02f;

/// Kit structures in one world, every body kept awake.
struct Spans {
  Engine engine;
  PhysicsWorld* physics = engine.AddSystem<PhysicsWorld>(&engine);
  std::vector<trusskit::Plan> plans;
  std::vector<trusskit::Built> built;

  void Add(const trusskit::Plan& plan) {
    plans.push_back(plan);
    built.push_back(trusskit::Build(engine, plan));
  }
  void Settle() {
    physics->IgnoreLayerCollision(trusskit::kBeamLayer, trusskit::kBeamLayer);
    engine.RunFrames(5, kStep);
    btDiscreteDynamicsWorld& w = *physics->impl()->world;
    for (int i = 0; i < w.getNumCollisionObjects(); ++i) w.getCollisionObjectArray()[i]->forceActivationState(DISABLE_DEACTIVATION);
  }
  /// `weight` (N) at x along the bottom chord of structure s (nodes 0..panels at 2 m).
  void PushDeck(size_t s, int panels, float x, float weight) {
    const float at = std::fmin(std::fmax(x / 2, 0.0f), static_cast<float>(panels) - 1e-4f);
    const int left = static_cast<int>(at);
    const float t = at - static_cast<float>(left);
    for (auto [node, share] : {std::pair{left, 1 - t}, std::pair{left + 1, t}})
      if (!plans[s].nodes[static_cast<size_t>(node)].anchor)
        built[s].nodes[static_cast<size_t>(node)].kanan->AddForce({0, -weight * share, 0});
  }
  void Count(benchmark::State& state, double beams) {
    JointSolver& solver = *physics->impl()->solver;
    const double solves = static_cast<double>(std::max(1LL, solver.solves()));
    state.counters["beams"] = beams;
    state.counters["iterations"] = static_cast<double>(solver.sweeps()) / solves;
    state.counters["factorised"] = static_cast<double>(solver.system().factorisations()) / solves;
  }
};

/// 40 m, 76 beams; a 6 t truck crosses at 5 m/s, again and again.
void Span40mTruckCrossing(benchmark::State& state) {
  Spans s;
  s.Add(trusskit::PrattTruss(20));
  s.Settle();
  float x = 0;
  for (auto _ : state) {
    s.PushDeck(0, 20, x, 6000 * 9.81f);
    s.physics->FixedStep(kStep);
    x = x + 5 * kStep > 40 ? 0 : x + 5 * kStep;
  }
  s.Count(state, 76);
}

/// The 300 beams of physics_truss.cpp (25 twelve-beam trusses side by side); each truss's
/// mid-span node carries 0 to 3 t, changing every step.
void Beams300ChangingLoad(benchmark::State& state) {
  Spans s;
  for (int t = 0; t < 25; ++t) s.Add(trusskit::TwelveBeamTruss({0, 0, 3.0f * t}));
  s.Settle();
  int step = 0;
  for (auto _ : state) {
    const float weight = 3000 * 9.81f * 0.5f * (1 + std::sin(0.7f * static_cast<float>(step++)));
    for (size_t t = 0; t < s.built.size(); ++t) s.built[t].nodes[2].kanan->AddForce({0, -weight, 0});
    s.physics->FixedStep(kStep);
  }
  s.Count(state, 300);
}

/// One Pratt span of about `beams` beams under its own weight and a 6 t truck crossing;
/// the factor is made afresh every step (the cost of a structure that keeps moving).
void PrattSpanCostPerBeam(benchmark::State& state) {
  const int panels = static_cast<int>(state.range(0) + 4) / 4;
  Spans s;
  s.Add(trusskit::PrattTruss(panels));
  s.Settle();
  s.physics->impl()->solver->reuseFactor = false;
  const float span = 2.0f * static_cast<float>(panels);
  float x = 0;
  for (auto _ : state) {
    s.PushDeck(0, panels, x, 6000 * 9.81f);
    s.physics->FixedStep(kStep);
    x = x + 5 * kStep > span ? 0 : x + 5 * kStep;
  }
  const double beams = static_cast<double>(s.plans[0].beams.size());
  s.Count(state, beams);
  state.counters["us_per_beam"] = benchmark::Counter(beams, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(Span40mTruckCrossing)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(Beams300ChangingLoad)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(PrattSpanCostPerBeam)->Arg(52)->Arg(100)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
}  // namespace tw

BENCHMARK_MAIN();
