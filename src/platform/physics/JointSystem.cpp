#include "platform/physics/JointSystem.h"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace tw {
namespace {

using Matrix = Eigen::SparseMatrix<double>;
// The matrix is stored already permuted into its fill-reducing order, upper triangle only,
// so that the factorisation reads it in place instead of permuting a copy every step.
using Factor = Eigen::SimplicialLDLT<Matrix, Eigen::Upper, Eigen::NaturalOrdering<int>>;

/// One block graph's ordering, matrix pattern and analysed factor. Islands are solved in
/// batches that change as bodies fall asleep and wake, so a few graphs are kept.
struct Analysed {
  std::vector<std::int32_t> key;  // the graph: per block its bodies, row count and moving sides
  std::vector<int> position;      // each unknown's place in the fill-reducing order
  std::vector<int> slot;          // each assembled entry's place in k's values
  Matrix k;                       // permuted, upper triangle
  Factor factor;
  std::vector<double> floor;      // the numerical floor on each unknown's diagonal entry
  Eigen::VectorXd pivots;         // the factor's D (Eigen hands it out by value)
  bool factorised = false;
  long long lastUsed = 0;

  /// Solves (K + S + floor) x = b in place, b and x in the fill-reducing order: L D Lᵀ x = b.
  /// Written out over the factor's arrays (the same operations in the same order as
  /// Eigen's triangular solves, so the same result), without the iterator checks those do
  /// for every entry: every step solves two or three times.
  void Solve(Eigen::VectorXd& v) const {
    const Factor::MatrixL lower = factor.matrixL();
    const Matrix& l = lower.nestedExpression();  // strictly lower: the unit diagonal is left out
    const int* start = l.outerIndexPtr();
    const int* rows = l.innerIndexPtr();
    const double* values = l.valuePtr();
    const double* d = pivots.data();
    double* x = v.data();
    const int n = static_cast<int>(v.size());
    for (int i = 0; i < n; ++i) {
      const double xi = x[i];
      // A zero is skipped, not subtracted: x - 0 * l is not x when x is -0.
      if (xi != 0.0)
        for (int e = start[i]; e < start[i + 1]; ++e) x[rows[e]] -= xi * values[e];
    }
    for (int i = 0; i < n; ++i) x[i] /= d[i];
    for (int i = n - 1; i >= 0; --i) {
      double xi = x[i];
      for (int e = start[i]; e < start[i + 1]; ++e) xi -= values[e] * x[rows[e]];
      x[i] = xi;
    }
  }

  /// y = (K + S + floor) x from the stored upper triangle (columns in order, each with its
  /// diagonal entry last), in the order Eigen's self-adjoint product takes.
  void Multiply(const Eigen::VectorXd& xv, Eigen::VectorXd& yv) const {
    const int* start = k.outerIndexPtr();
    const int* rows = k.innerIndexPtr();
    const double* values = k.valuePtr();
    const double* x = xv.data();
    const int n = static_cast<int>(xv.size());
    yv.setZero(n);
    double* y = yv.data();
    for (int j = 0; j < n; ++j) {
      const double xj = x[j];
      double sum = 0;
      int e = start[j];
      const int end = start[j + 1];
      for (; e < end && rows[e] < j; ++e) {
        sum += values[e] * x[rows[e]];
        y[rows[e]] += values[e] * xj;
      }
      y[j] += sum;
      if (e < end && rows[e] == j) y[j] += values[e] * xj;
    }
  }
};

constexpr size_t kKeptGraphs = 8;

/// Row i of block p times column j of block q, on one side (0: body A, 1: body B) of each.
double Coupling(const JointBlock& p, int i, int sideP, const JointBlock& q, int j, int sideQ) {
  const double* jac = p.jacobian[i] + 6 * sideP;
  const double* res = q.response[j] + 6 * sideQ;
  double s = 0;
  for (int e = 0; e < 6; ++e) s += jac[e] * res[e];
  return s;
}

}  // namespace

struct JointSystem::Impl {
  std::vector<int> offset;                 // first unknown of each block
  std::vector<std::pair<int, int>> sides;  // (body, block * 2 + side) of every moving side
  // K's lower triangle as entries in a fixed order for a given graph (duplicates add up);
  // the coordinates are only needed when a graph is analysed.
  std::vector<double> values;
  std::vector<std::pair<int, int>> coordinates;
  std::vector<double> diagonal, floor;  // of the last assembly: K's diagonal, the floor on it
  std::vector<std::int32_t> key;
  std::vector<std::unique_ptr<Analysed>> graphs;
  Analysed* current = nullptr;
  Eigen::VectorXd x, y;
  long long clock = 0;
  int n = 0;

  void MakeKey(const std::vector<JointBlock>& blocks);
  void Assemble(const std::vector<JointBlock>& blocks, bool withCoordinates);
  Analysed* Find();
  void Analyse(Analysed& g);
};

void JointSystem::Impl::MakeKey(const std::vector<JointBlock>& blocks) {
  offset.resize(blocks.size());
  key.clear();
  key.push_back(static_cast<std::int32_t>(blocks.size()));
  n = 0;
  for (size_t p = 0; p < blocks.size(); ++p) {
    const JointBlock& b = blocks[p];
    offset[p] = n;
    n += b.rows;
    key.insert(key.end(), {b.bodyA, b.bodyB, b.rows | (b.movesA ? 16 : 0) | (b.movesB ? 32 : 0)});
  }
}

void JointSystem::Impl::Assemble(const std::vector<JointBlock>& blocks, bool withCoordinates) {
  sides.clear();
  for (size_t p = 0; p < blocks.size(); ++p) {
    const int index = static_cast<int>(p);
    if (blocks[p].movesA) sides.emplace_back(blocks[p].bodyA, index * 2);
    if (blocks[p].movesB) sides.emplace_back(blocks[p].bodyB, index * 2 + 1);
  }
  // Sides grouped by body; every pair of sides on one body couples their blocks' rows.
  std::sort(sides.begin(), sides.end());
  values.clear();
  coordinates.clear();
  diagonal.assign(static_cast<size_t>(n), 0.0);
  floor.resize(static_cast<size_t>(n));
  for (size_t first = 0; first < sides.size();) {
    size_t last = first;
    while (last < sides.size() && sides[last].first == sides[first].first) ++last;
    for (size_t u = first; u < last; ++u)
      for (size_t w = first; w <= u; ++w) {
        // Sides are sorted by block within a body, so u's block comes at or after w's: the
        // entries fall in the lower triangle.
        const int p = sides[u].second / 2, sp = sides[u].second % 2;
        const int q = sides[w].second / 2, sq = sides[w].second % 2;
        const JointBlock& bp = blocks[static_cast<size_t>(p)];
        const JointBlock& bq = blocks[static_cast<size_t>(q)];
        const int rowP = offset[static_cast<size_t>(p)], rowQ = offset[static_cast<size_t>(q)];
        for (int i = 0; i < bp.rows; ++i)
          for (int j = 0; j < bq.rows && (p != q || j <= i); ++j) {
            const double v = Coupling(bp, i, sp, bq, j, sq);
            values.push_back(v);
            if (withCoordinates) coordinates.emplace_back(rowP + i, rowQ + j);
            if (p == q && i == j) diagonal[static_cast<size_t>(rowP + i)] += v;
          }
      }
    first = last;
  }
  for (size_t p = 0, i = 0; p < blocks.size(); ++p)
    for (int r = 0; r < blocks[p].rows; ++r, ++i) {
      // A row no moving body feels cannot be a block's; should one come, it stays finite.
      floor[i] = kNumericalSoftness * (diagonal[i] > 0 ? diagonal[i] : 1);
      values.push_back(blocks[p].softness[r] + floor[i]);
      if (withCoordinates) coordinates.emplace_back(static_cast<int>(i), static_cast<int>(i));
    }
}

Analysed* JointSystem::Impl::Find() {
  ++clock;
  for (auto& g : graphs)
    if (g->key == key) {
      g->lastUsed = clock;
      return g.get();
    }
  return nullptr;
}

void JointSystem::Impl::Analyse(Analysed& g) {
  g.key = key;
  g.lastUsed = clock;
  // Fill-reducing order of the full symmetric pattern.
  std::vector<Eigen::Triplet<double>> entries;
  entries.reserve(coordinates.size() * 2);
  for (auto [r, c] : coordinates) {
    entries.emplace_back(r, c, 1.0);
    if (r != c) entries.emplace_back(c, r, 1.0);
  }
  Matrix full(n, n);
  full.setFromTriplets(entries.begin(), entries.end());
  Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int> inverse;
  Eigen::AMDOrdering<int>()(full, inverse);
  g.position.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) g.position[static_cast<size_t>(i)] = i;
  if (inverse.size() == n) {
    const Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int> order = inverse.inverse();
    for (int i = 0; i < n; ++i) g.position[static_cast<size_t>(i)] = order.indices()[i];
  }
  // The permuted upper triangle's pattern, and where each entry lands in its values.
  entries.clear();
  std::vector<std::pair<int, int>> placed;
  placed.reserve(coordinates.size());
  for (auto [r, c] : coordinates) {
    int a = g.position[static_cast<size_t>(r)], b = g.position[static_cast<size_t>(c)];
    if (a > b) std::swap(a, b);
    placed.emplace_back(a, b);
    entries.emplace_back(a, b, 1.0);
  }
  g.k.resize(n, n);
  g.k.setFromTriplets(entries.begin(), entries.end());
  g.k.makeCompressed();
  g.slot.resize(placed.size());
  for (size_t e = 0; e < placed.size(); ++e) {
    auto [row, col] = placed[e];
    const int* begin = g.k.innerIndexPtr() + g.k.outerIndexPtr()[col];
    const int* end = g.k.innerIndexPtr() + g.k.outerIndexPtr()[col + 1];
    g.slot[e] = static_cast<int>(std::lower_bound(begin, end, row) - g.k.innerIndexPtr());
  }
  g.factor.analyzePattern(g.k);
}

JointSystem::JointSystem() : impl_(std::make_unique<Impl>()) {}
JointSystem::~JointSystem() = default;

bool JointSystem::Factorise(const std::vector<JointBlock>& blocks) {
  Impl& m = *impl_;
  m.current = nullptr;
  m.MakeKey(blocks);
  if (m.n == 0) return false;
  Analysed* g = m.Find();
  m.Assemble(blocks, g == nullptr);
  if (!g) {
    if (m.graphs.size() >= kKeptGraphs) {
      auto oldest = std::min_element(m.graphs.begin(), m.graphs.end(), [](auto& a, auto& b) { return a->lastUsed < b->lastUsed; });
      m.graphs.erase(oldest);
    }
    m.graphs.push_back(std::make_unique<Analysed>());
    g = m.graphs.back().get();
    m.Analyse(*g);
    ++analyses_;
  }
  double* k = g->k.valuePtr();
  std::fill(k, k + g->k.nonZeros(), 0.0);
  for (size_t e = 0; e < m.values.size(); ++e) k[g->slot[e]] += m.values[e];
  g->factor.factorize(g->k);
  ++factorisations_;
  g->floor.swap(m.floor);
  g->factorised = g->factor.info() == Eigen::Success;
  if (g->factorised) g->pivots = g->factor.vectorD();
  if (g->factorised) m.current = g;
  return g->factorised;
}

bool JointSystem::Reuse(const std::vector<JointBlock>& blocks) {
  Impl& m = *impl_;
  m.current = nullptr;
  m.MakeKey(blocks);
  Analysed* g = m.n > 0 ? m.Find() : nullptr;
  if (g && g->factorised) m.current = g;
  return m.current != nullptr;
}

int JointSystem::size() const { return impl_->n; }


void JointSystem::Solve(std::vector<double>& rhs) const {
  Impl& m = *impl_;
  const Analysed& g = *m.current;
  m.x.resize(m.n);
  for (int i = 0; i < m.n; ++i) m.x[g.position[static_cast<size_t>(i)]] = rhs[static_cast<size_t>(i)];
  // x = F^-1 (K + S) F^-1 rhs with F = K + S + floor, not F^-1 rhs: see the header.
  g.Solve(m.x);
  g.Multiply(m.x, m.y);
  for (int i = 0; i < m.n; ++i) {
    const int at = g.position[static_cast<size_t>(i)];
    m.y[at] -= g.floor[static_cast<size_t>(i)] * m.x[at];
  }
  m.x = m.y;
  g.Solve(m.x);
  for (int i = 0; i < m.n; ++i) rhs[static_cast<size_t>(i)] = m.x[g.position[static_cast<size_t>(i)]];
}

}  // namespace tw
