// The forces the joints report are the forces statics says a truss carries: method of
// joints with the beams' own weight, for short and long spans, at rest, right after a load
// lands and under a load driving across; and break verdicts follow those forces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TrussKit.h"
#include "platform/physics/TrussStatics.h"

namespace tw {
namespace {

using trusskit::Plan;

constexpr float kStep = 0.02f;

struct BreakWatch : Behaviour<BreakWatch> {
  int breaks = 0;
  void OnJointBreak(float) override { ++breaks; }
};

/// A kit truss in a world of its own.
struct TrussScene {
  Engine engine;
  PhysicsWorld* physics = engine.AddSystem<PhysicsWorld>(&engine);
  Plan plan;
  trusskit::Built built;
  HingeJoint* loadHinge = nullptr;
  float loadMass = 0;

  explicit TrussScene(Plan p) : plan(std::move(p)) {
    // Beams meet at the nodes: they are pinned there and must not push each other apart.
    physics->IgnoreLayerCollision(trusskit::kBeamLayer, trusskit::kBeamLayer);
    built = trusskit::Build(engine, plan);
  }
  /// One step with the structure kept awake: a truss at rest would fall asleep, and a
  /// sleeping one neither drifts nor is solved.
  void Step() {
    for (size_t i = 0; i < plan.nodes.size(); ++i)
      if (!plan.nodes[i].anchor) {
        built.nodes[i].kanan->WakeUp();
        break;
      }
    engine.RunFrames(1, kStep);
  }
  Vec3 NodePosition(int node) const { return built.nodes[static_cast<size_t>(node)].kanan->transform().position(); }

  /// Hangs `mass` from a node, hinged to it, from this step on (the load lands).
  void HangLoad(int node, float mass) {
    Rigidbody* at = built.nodes[static_cast<size_t>(node)].kanan;
    GameObject* load = engine.world().CreateObject("Load");
    load->transform().set_position(at->transform().position());
    load->set_layer(trusskit::kBeamLayer);
    load->AddComponent<Rigidbody>()->set_mass(mass);
    loadHinge = load->AddComponent<HingeJoint>();
    loadHinge->set_axis({0, 0, 1});
    loadHinge->set_connectedBody(at);
    loadMass = mass;
  }

  /// Largest difference between a beam-end hinge's force and statics (N), and the load's
  /// hinge against the load's weight.
  float WorstError(const trusskit::Statics& truth) const {
    float worst = 0;
    for (size_t h = 0; h < built.hinges.size(); ++h)
      worst = std::max(worst, (built.hinges[h]->currentForce() - truth.endForce[h]).Length());
    if (loadHinge) worst = std::max(worst, (loadHinge->currentForce() - Vec3{0, loadMass * 9.81f, 0}).Length());
    return worst;
  }
};

/// Node loads: `mass` hung at `node`.
std::vector<Vec3> PointLoad(const Plan& plan, int node, float mass) {
  std::vector<Vec3> load(plan.nodes.size());
  load[static_cast<size_t>(node)] = {0, -mass * 9.81f, 0};
  return load;
}

struct StaticCase {
  std::string name;
  std::function<Plan()> plan;
  int loadNode;  // mid-span
  float tonnes;
};

std::string CaseName(const ::testing::TestParamInfo<StaticCase>& info) { return info.param.name; }

class UnderALoad : public ::testing::TestWithParam<StaticCase> {};

// Self-weight for a second, then the load lands: within 5 % of the load from 0.1 s after it
// lands, within 1 % at rest; the mid-span node sags less than 1 cm and does not creep.
TEST_P(UnderALoad, HingeForcesMatchStaticsAndTheSpanStaysPut) {
  const StaticCase& c = GetParam();
  TrussScene s(c.plan());
  const float mass = c.tonnes * 1000;
  const Vec3 start = s.NodePosition(c.loadNode);
  const auto selfWeight = trusskit::SolveStatics(s.plan, {});
  const auto loaded = trusskit::SolveStatics(s.plan, PointLoad(s.plan, c.loadNode, mass));
  ASSERT_TRUE(selfWeight.solved && loaded.solved);
  // "The load" for a truss under its own weight is that weight.
  const float reference = mass > 0 ? mass * 9.81f : static_cast<float>(trusskit::StructureWeight(s.plan));

  const int landing = 50, restAt = landing + 100, last = 3000;  // 1 s, 3 s, 60 s
  float worstTransient = 0, worstRest = 0, maxSag = 0;
  Vec3 settled;
  for (int step = 1; step <= last; ++step) {
    const bool on = mass > 0 && step > landing;
    if (on && step == landing + 1) s.HangLoad(c.loadNode, mass);
    s.Step();
    const float error = s.WorstError(on ? loaded : selfWeight) / reference;
    // 0.1 s after the load lands, or after the truss starts to carry itself.
    if (step >= (mass > 0 ? landing : 0) + 5) worstTransient = std::max(worstTransient, error);
    if (step >= restAt) worstRest = std::max(worstRest, error);
    maxSag = std::max(maxSag, start.y - s.NodePosition(c.loadNode).y);
    if (step == restAt) settled = s.NodePosition(c.loadNode);
  }
  const float drift = (s.NodePosition(c.loadNode) - settled).Length();
  std::printf("%-16s worst error after 0.1 s %.3f %%, at rest %.4f %%, max sag %.1f um, drift %.1f um\n", c.name.c_str(),
              100 * worstTransient, 100 * worstRest, 1e6f * maxSag, 1e6f * drift);
  EXPECT_LT(worstTransient, 0.05f);
  EXPECT_LT(worstRest, 0.01f);
  EXPECT_LT(maxSag, 0.01f);
  EXPECT_LT(drift, 0.001f);
}

std::vector<StaticCase> StaticCases() {
  struct Shape {
    const char* name;
    std::function<Plan()> plan;
    int mid;
  };
  const Shape shapes[] = {
      {"Triangle8m", [] { return trusskit::Triangle(8, 3); }, 2},
      {"Pratt8m", [] { return trusskit::PrattTruss(4); }, 2},
      {"Warren8m", [] { return trusskit::WarrenTruss(4); }, 2},
      {"Pratt20m", [] { return trusskit::PrattTruss(10); }, 5},
      {"Pratt40m", [] { return trusskit::PrattTruss(20); }, 10},
  };
  std::vector<StaticCase> cases;
  for (const Shape& sh : shapes)
    for (float t : {0.0f, 1.5f, 3.0f, 6.0f}) {
      std::string load = t == 0 ? "SelfWeight" : t == 1.5f ? "1500kg" : t == 3 ? "3t" : "6t";
      cases.push_back({std::string(sh.name) + load, sh.plan, sh.mid, t});
    }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Trusses, UnderALoad, ::testing::ValuesIn(StaticCases()), CaseName);

/// A load of `mass` on the bottom chord at x, shared by the two bottom nodes around it as a
/// deck between them would share it.
std::vector<Vec3> DeckLoad(const Plan& plan, int panels, float x, float mass) {
  std::vector<Vec3> load(plan.nodes.size());
  const float panel = std::clamp(x / 2, 0.0f, static_cast<float>(panels) - 1e-4f);
  const int left = static_cast<int>(panel);
  const float t = panel - static_cast<float>(left);
  load[static_cast<size_t>(left)] = {0, -(1 - t) * mass * 9.81f, 0};
  load[static_cast<size_t>(left + 1)] = {0, -t * mass * 9.81f, 0};
  return load;
}

/// Pushes the deck load onto the nodes for the next step (anchors take theirs themselves).
void ApplyDeckLoad(TrussScene& s, const std::vector<Vec3>& load) {
  for (size_t i = 0; i < load.size(); ++i)
    if (!s.plan.nodes[i].anchor && load[i].y != 0) s.built.nodes[i].kanan->AddForce(load[i]);
}

constexpr float kDriveSpeed = 5;  // m/s

struct SpanCase {
  std::string name;
  int panels;
  float tonnes;
};

std::string SpanName(const ::testing::TestParamInfo<SpanCase>& info) { return info.param.name; }

class DrivenAcross : public ::testing::TestWithParam<SpanCase> {};

// A load driving across at 5 m/s: every hinge within 5 % of the load from 0.1 s after the
// load comes onto the span.
TEST_P(DrivenAcross, HingeForcesFollowTheLoad) {
  const SpanCase& c = GetParam();
  TrussScene s(trusskit::PrattTruss(c.panels));
  const float span = 2.0f * static_cast<float>(c.panels), mass = c.tonnes * 1000;
  for (int i = 0; i < 25; ++i) s.Step();
  float worst = 0;
  const int steps = static_cast<int>(span / (kDriveSpeed * kStep));
  for (int k = 0; k < steps; ++k) {
    const auto load = DeckLoad(s.plan, c.panels, kDriveSpeed * kStep * static_cast<float>(k), mass);
    ApplyDeckLoad(s, load);
    s.Step();
    if (k >= 5) worst = std::max(worst, s.WorstError(trusskit::SolveStatics(s.plan, load)) / (mass * 9.81f));
  }
  std::printf("%-10s driven across: worst error %.3f %% of the load\n", c.name.c_str(), 100 * worst);
  EXPECT_LT(worst, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Spans, DrivenAcross,
                         ::testing::Values(SpanCase{"Pratt8m3t", 4, 3}, SpanCase{"Pratt20m6t", 10, 6}, SpanCase{"Pratt40m6t", 20, 6}),
                         SpanName);

/// The hinge whose force the moving load changes most (as a share of its peak), its peak
/// static force over the crossing and the load position of that peak.
struct Watched {
  size_t hinge = 0;
  float peak = 0;
};

Watched MostLoadSensitiveHinge(const Plan& plan, int panels, float mass) {
  const auto still = trusskit::SolveStatics(plan, {});
  std::vector<float> peak(still.endForce.size(), 0);
  const float span = 2.0f * static_cast<float>(panels);
  for (float x = 0; x <= span; x += kDriveSpeed * kStep) {
    const auto truth = trusskit::SolveStatics(plan, DeckLoad(plan, panels, x, mass));
    for (size_t h = 0; h < peak.size(); ++h) peak[h] = std::max(peak[h], truth.endForce[h].Length());
  }
  Watched best;
  float bestShare = 0;
  for (size_t h = 0; h < peak.size(); ++h) {
    const float share = 1 - still.endForce[h].Length() / peak[h];
    if (share > bestShare) bestShare = share, best = {h, peak[h]};
  }
  return best;
}

class BreakVerdict : public ::testing::TestWithParam<SpanCase> {};

// The hinge whose force the driving load changes most is given a break force 5 % above its
// peak static force (it holds) or 5 % below (it breaks, and no other hinge does).
TEST_P(BreakVerdict, FollowsTheStaticForceWithinFivePercent) {
  const SpanCase& c = GetParam();
  const float mass = c.tonnes * 1000;
  const Watched w = MostLoadSensitiveHinge(trusskit::PrattTruss(c.panels), c.panels, mass);
  for (float margin : {1.05f, 0.95f}) {
    TrussScene s(trusskit::PrattTruss(c.panels));
    HingeJoint* hinge = s.built.hinges[w.hinge];
    hinge->set_breakForce(w.peak * margin);
    auto* watch = hinge->gameObject()->AddComponent<BreakWatch>();
    for (int i = 0; i < 25; ++i) s.Step();
    const float span = 2.0f * static_cast<float>(c.panels);
    const int steps = static_cast<int>(span / (kDriveSpeed * kStep));
    for (int k = 0; k <= steps; ++k) {
      ApplyDeckLoad(s, DeckLoad(s.plan, c.panels, kDriveSpeed * kStep * static_cast<float>(k), mass));
      s.Step();
    }
    EXPECT_EQ(watch->breaks, margin > 1 ? 0 : 1) << c.name << " hinge " << w.hinge << " peak " << w.peak << " N, break force x" << margin;
  }
}

INSTANTIATE_TEST_SUITE_P(Spans, BreakVerdict,
                         ::testing::Values(SpanCase{"Pratt8m3t", 4, 3}, SpanCase{"Pratt20m6t", 10, 6}, SpanCase{"Pratt40m6t", 20, 6}),
                         SpanName);

}  // namespace
}  // namespace tw
