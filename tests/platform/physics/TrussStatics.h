#pragma once
// Textbook statics of a TrussKit plan, to hold the simulated joint forces against: the
// method of joints with each beam's own weight shared by its two ends, the nodes' weights
// and given loads at the nodes. Exact for the kit's rigid, pin-jointed, statically
// determinate trusses, whose beams are uniform rigid bodies (a beam's weight splits half
// and half between its ends whatever its slope; its axial force follows from the nodes).
#include <cmath>
#include <vector>

#include "platform/physics/TrussKit.h"

namespace tw::trusskit {

constexpr double kGravity = 9.81;

inline double BeamMass(const Plan& plan, const Plan::Beam& b) {
  Vec3 d = plan.nodes[static_cast<size_t>(b.b)].position - plan.nodes[static_cast<size_t>(b.a)].position;
  return (2 * kEndMassPerMetre + kSpanMassPerMetre) * static_cast<double>(d.Length());
}

/// The kit's structure weight (N): beams and free nodes.
inline double StructureWeight(const Plan& plan) {
  double m = 0;
  for (auto& b : plan.beams) m += BeamMass(plan, b);
  for (auto& n : plan.nodes) m += n.anchor ? 0 : 2 * kNodeMass;
  return m * kGravity;
}

struct Statics {
  bool solved = false;
  std::vector<double> tension;   // per beam (N, pulling its ends together when positive)
  std::vector<Vec3> endForce;    // per beam, the force its node puts on its end at a, then b (N)
};

/// Solves the truss under gravity plus `load[i]` (N, world vector) at node i.
inline Statics SolveStatics(const Plan& plan, const std::vector<Vec3>& load) {
  const size_t beams = plan.beams.size();
  std::vector<int> equation(plan.nodes.size(), -1);  // first equation (x) of each free node
  int rows = 0;
  for (size_t i = 0; i < plan.nodes.size(); ++i)
    if (!plan.nodes[i].anchor) equation[i] = (rows += 2) - 2;
  Statics out;
  if (static_cast<size_t>(rows) != beams) return out;  // not determinate
  // Node equilibrium: sum over its beams of N u (u towards the beam's other end) equals the
  // weights its beam ends hang on it plus its own weight, less the loads.
  std::vector<std::vector<double>> a(beams, std::vector<double>(beams + 1, 0.0));
  auto unit = [&](int from, int to) {
    Vec3 d = plan.nodes[static_cast<size_t>(to)].position - plan.nodes[static_cast<size_t>(from)].position;
    return d * (1 / d.Length());
  };
  for (size_t m = 0; m < beams; ++m) {
    const auto& b = plan.beams[m];
    const double half = BeamMass(plan, b) * kGravity / 2;
    for (auto [at, other] : {std::pair{b.a, b.b}, std::pair{b.b, b.a}}) {
      const int e = equation[static_cast<size_t>(at)];
      if (e < 0) continue;
      Vec3 u = unit(at, other);
      a[static_cast<size_t>(e)][m] += u.x;
      a[static_cast<size_t>(e + 1)][m] += u.y;
      a[static_cast<size_t>(e + 1)][beams] -= half;  // the beam end hangs on the node
    }
  }
  for (size_t i = 0; i < plan.nodes.size(); ++i) {
    const int e = equation[i];
    if (e < 0) continue;
    a[static_cast<size_t>(e + 1)][beams] -= 2 * kNodeMass * kGravity;
    a[static_cast<size_t>(e)][beams] += i < load.size() ? load[i].x : 0;
    a[static_cast<size_t>(e + 1)][beams] += i < load.size() ? load[i].y : 0;
  }
  // Sum N u + loads = 0 as written above: move the loads to the right-hand side.
  for (auto& row : a) row[beams] = -row[beams];
  // Gaussian elimination with partial pivoting.
  for (size_t c = 0; c < beams; ++c) {
    size_t best = c;
    for (size_t r = c + 1; r < beams; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[best][c])) best = r;
    if (std::fabs(a[best][c]) < 1e-9) return out;  // a mechanism
    std::swap(a[c], a[best]);
    for (size_t r = 0; r < beams; ++r) {
      if (r == c || a[r][c] == 0) continue;
      const double f = a[r][c] / a[c][c];
      for (size_t k = c; k <= beams; ++k) a[r][k] -= f * a[c][k];
    }
  }
  out.solved = true;
  for (size_t m = 0; m < beams; ++m) {
    const auto& b = plan.beams[m];
    const double n = a[m][beams] / a[m][m];
    const double half = BeamMass(plan, b) * kGravity / 2;
    out.tension.push_back(n);
    // The node pulls a tensioned beam's end away from the beam and holds up half its weight.
    out.endForce.push_back(unit(b.a, b.b) * static_cast<float>(-n) + Vec3{0, static_cast<float>(half), 0});
    out.endForce.push_back(unit(b.b, b.a) * static_cast<float>(-n) + Vec3{0, static_cast<float>(half), 0});
  }
  return out;
}

}  // namespace tw::trusskit
