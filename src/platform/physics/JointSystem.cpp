#include "platform/physics/JointSystem.h"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace tw {
namespace {

using Matrix = Eigen::SparseMatrix<double>;
// The matrix is stored already permuted into its fill-reducing order, upper triangle only,
// so that the factorisation reads it in place instead of permuting a copy every step.
using Factor = Eigen::SimplicialLDLT<Matrix, Eigen::Upper, Eigen::NaturalOrdering<int>>;

/// Columns of a sparse matrix (compressed columns, rows in order) taken in groups that share
/// their pattern apart from a dense triangle, so a solve can copy the rows a group touches
/// into one short dense vector and walk every column of the group with a plain loop over
/// consecutive entries, instead of looking up each entry's row. A joint's rows touch the
/// same bodies, so they sit side by side in the fill-reducing order and make such groups.
struct Groups {
  struct Group {
    int column, size;  // first column, columns
    int rows;          // first of its rows in `rows`
    int outside;       // how many of them are outside the group
  };
  std::vector<Group> groups;
  std::vector<int> rows;  // per group, the rows its columns touch, in the dense vector's order
  int widest = 0;         // most rows of a group

  /// The factor's L (strictly lower): column c + 1 of a group has the rows of column c but
  /// its first, which is c + 1. A group's rows are its own columns, then the rows below it
  /// that all its columns have; column c + t's entries are rows t + 1 on of the group's.
  void MakeLower(int n, const int* start, const int* index) {
    Clear();
    for (int c = 0; c < n;) {
      int size = 1;
      for (int last = c; last + 1 < n; ++last, ++size) {
        const int count = start[last + 1] - start[last];
        const bool nested = count > 0 && index[start[last]] == last + 1 && start[last + 2] - start[last + 1] == count - 1 &&
                            std::equal(index + start[last] + 1, index + start[last + 1], index + start[last + 1]);
        if (!nested) break;
      }
      const int last = c + size - 1;
      Add(c, size, index + start[last], index + start[last + 1], false);
      c += size;
    }
  }

  /// The stored upper triangle of K, every column ending with its diagonal entry (Assemble
  /// puts the floor on every diagonal): column
  /// c + 1 of a group has the rows of column c and c + 1. A group's rows are the rows above
  /// it that all its columns have, then its own columns; column c + t's entries are the
  /// group's first outside + t + 1 rows.
  void MakeUpper(int n, const int* start, const int* index) {
    Clear();
    for (int c = 0; c < n;) {
      const int count = start[c + 1] - start[c];
      int size = 1;
      while (c + size < n && start[c + size + 1] - start[c + size] == count + size &&
             std::equal(index + start[c], index + start[c + 1], index + start[c + size]) &&
             index[start[c + size + 1] - 1] == c + size)
        ++size;
      Add(c, size, index + start[c], index + start[c + 1] - 1, true);
      c += size;
    }
  }

 private:
  void Clear() {
    groups.clear();
    rows.clear();
    widest = 0;
  }
  void Add(int column, int size, const int* begin, const int* end, bool outsideFirst) {
    const int outside = static_cast<int>(end - begin);
    groups.push_back({column, size, static_cast<int>(rows.size()), outside});
    if (outsideFirst) rows.insert(rows.end(), begin, end);
    for (int t = 0; t < size; ++t) rows.push_back(column + t);
    if (!outsideFirst) rows.insert(rows.end(), begin, end);
    widest = std::max(widest, size + outside);
  }
};

using Pair = JointLanes;

bool AllZero(double v) { return v == 0.0; }
bool AnyZero(double v) { return v == 0.0; }
bool AllZero(Pair v) { return v[0] == 0.0 && v[1] == 0.0; }
bool AnyZero(Pair v) { return v[0] == 0.0 || v[1] == 0.0; }
/// x - xi l, except in lanes where xi is zero, which keep x.
double LessUnlessZero(double x, double xi, double l) { return xi == 0.0 ? x : x - xi * l; }
Pair LessUnlessZero(Pair x, Pair xi, Pair l) {
  const Pair less = x - xi * l;
  return Pair{xi[0] == 0.0 ? x[0] : less[0], xi[1] == 0.0 ? x[1] : less[1]};
}

/// One block graph's ordering, matrix pattern and analysed factor. Islands are solved in
/// batches that change as bodies fall asleep and wake, so a few graphs are kept.
struct Analysed {
  std::vector<std::int32_t> key;  // the graph: per block its bodies, row count and moving sides
  std::vector<int> position;      // each unknown's place in the fill-reducing order
  std::vector<int> slot;          // each assembled entry's place in k's values
  Matrix k;                       // permuted, upper triangle
  Groups kGroups;
  Factor factor;
  Groups lGroups;                 // of the factor's L
  std::vector<double> floor;      // the numerical floor on each unknown's diagonal entry, in the fill-reducing order
  Eigen::VectorXd pivots;         // the factor's D (Eigen hands it out by value)
  // L's and k's values each in both lanes of a Pair, for the two-lane solve (a value taken
  // as it is beats one spread across lanes at every use).
  std::vector<Pair> lPairs, kPairs;
  bool factorised = false;
  long long lastUsed = 0;

  template <typename Lane>
  static const Lane* Values(const double* values, const std::vector<Pair>& pairs) {
    if constexpr (std::is_same_v<Lane, double>)
      return values;
    else
      return pairs.data();
  }

  /// Solves (K + S + floor) x = b in place, b and x in the fill-reducing order: L D Lᵀ x = b.
  /// Written out over the factor's arrays: the same operations in the same order as
  /// Eigen's triangular solves, so the same result, for one right-hand side (Lane = double)
  /// or two side by side (Lane = Pair, each lane as if alone). `dense` holds lGroups.widest
  /// lanes. Every step solves two or three times.
  template <typename Lane>
  void Solve(Lane* x, Lane* dense) const {
    const Factor::MatrixL lower = factor.matrixL();
    const Lane* values = Values<Lane>(lower.nestedExpression().valuePtr(), lPairs);  // strictly lower: no unit diagonal
    const int* start = lower.nestedExpression().outerIndexPtr();
    const int n = static_cast<int>(pivots.size());
    // L y = b, column by column: each column's value times its entries leaves the rows
    // below. A zero value is skipped, not subtracted: x - 0 * l is not x when x is -0. Two
    // columns at a time where neither has a zero: each row below takes the first's share,
    // then the second's, as it would column by column.
    for (const Groups::Group& g : lGroups.groups) {
      const int* rows = lGroups.rows.data() + g.rows;
      const int m = g.size + g.outside;
      for (int k = 0; k < m; ++k) dense[k] = x[rows[k]];
      for (int t = 0; t < g.size; ++t) {
        const Lane x0 = dense[t];
        if (AllZero(x0)) continue;
        const Lane* v0 = values + start[g.column + t];
        if (AnyZero(x0)) {
          for (int e = t + 1; e < m; ++e) dense[e] = LessUnlessZero(dense[e], x0, v0[e - t - 1]);
          continue;
        }
        int e = t + 1;
        if (t + 1 < g.size) {
          dense[t + 1] -= x0 * v0[0];
          const Lane x1 = dense[t + 1];
          const Lane* v1 = values + start[g.column + t + 1];
          e = t + 2;
          if (!AnyZero(x1)) {
            for (; e < m; ++e) dense[e] = dense[e] - x0 * v0[e - t - 1] - x1 * v1[e - t - 2];
            ++t;
            continue;
          }
        }
        // The rest of the column alone (the next one, if any, has a zero: its turn comes).
        for (; e < m; ++e) dense[e] -= x0 * v0[e - t - 1];
      }
      for (int k = 0; k < m; ++k) x[rows[k]] = dense[k];
    }
    const double* d = pivots.data();
    for (int i = 0; i < n; ++i) x[i] /= d[i];
    // Lᵀ x = y, last column first: each is its value less its entries times the rows below.
    for (size_t gi = lGroups.groups.size(); gi-- > 0;) {
      const Groups::Group& g = lGroups.groups[gi];
      const int* rows = lGroups.rows.data() + g.rows;
      const int m = g.size + g.outside;
      for (int k = g.size; k < m; ++k) dense[k] = x[rows[k]];
      for (int t = g.size - 1; t >= 0; --t) {
        Lane xi = x[g.column + t];
        const Lane* v = values + start[g.column + t];  // rows t + 1 on of the group's
        const Lane* below = dense + t + 1;
        const int count = m - t - 1;
        int e = 0;
        for (; e + 1 < count; e += 2) {
          xi -= v[e] * below[e];
          xi -= v[e + 1] * below[e + 1];
        }
        if (e < count) xi -= v[e] * below[e];
        dense[t] = xi;
        x[g.column + t] = xi;
      }
    }
  }

  /// v = F^-1 (K + S) F^-1 v with F = K + S + floor, not F^-1 v (see the header), with
  /// room for the product and a group's rows.
  template <typename Lane>
  void SolveIn(std::vector<Lane>& v, std::vector<Lane>& y, std::vector<Lane>& dense) const {
    y.resize(v.size());
    dense.resize(static_cast<size_t>(std::max(lGroups.widest, 2 * kGroups.widest)));
    Solve(v.data(), dense.data());
    MultiplyWithoutFloor(v.data(), y.data(), dense.data());
    Solve(y.data(), dense.data());
    v.swap(y);
  }

  /// y = (K + S) x = (K + S + floor) x - floor x from the stored upper triangle, in the
  /// order Eigen's self-adjoint product takes: column by column, each column's entries
  /// above the diagonal summed into one row total in row order, then its diagonal entry.
  /// Two columns at a time: their row totals are separate chains, and each row above takes
  /// the first's share, then the second's. `dense` holds 2 kGroups.widest lanes.
  template <typename Lane>
  void MultiplyWithoutFloor(const Lane* x, Lane* y, Lane* dense) const {
    const Lane* values = Values<Lane>(k.valuePtr(), kPairs);
    const int* start = k.outerIndexPtr();
    const int n = static_cast<int>(k.cols());
    std::fill(y, y + n, Lane{});
    Lane* xs = dense;
    Lane* ys = dense + kGroups.widest;
    for (const Groups::Group& g : kGroups.groups) {
      const int* rows = kGroups.rows.data() + g.rows;
      const int m = g.size + g.outside;
      for (int k = 0; k < m; ++k) xs[k] = x[rows[k]], ys[k] = y[rows[k]];
      for (int t = 0; t < g.size; t += 2) {
        const int above = g.outside + t;  // column c + t's entries above its diagonal
        const Lane* v0 = values + start[g.column + t];
        const Lane x0 = xs[above];
        Lane sum0{};
        if (t + 1 == g.size) {
          for (int e = 0; e < above; ++e) sum0 += v0[e] * xs[e];
          for (int e = 0; e < above; ++e) ys[e] += v0[e] * x0;
          ys[above] += sum0;
          ys[above] += v0[above] * x0;
          break;
        }
        const Lane* v1 = values + start[g.column + t + 1];
        const Lane x1 = xs[above + 1];
        Lane sum1{};
        for (int e = 0; e < above; ++e) {
          sum0 += v0[e] * xs[e];
          sum1 += v1[e] * xs[e];
          ys[e] = ys[e] + v0[e] * x0 + v1[e] * x1;
        }
        ys[above] += sum0;
        ys[above] += v0[above] * x0;
        sum1 += v1[above] * xs[above];
        ys[above] += v1[above] * x1;
        ys[above + 1] += sum1;
        ys[above + 1] += v1[above + 1] * x1;
      }
      for (int k = 0; k < m; ++k) y[rows[k]] = ys[k];
    }
    for (int i = 0; i < n; ++i) y[i] -= floor[static_cast<size_t>(i)] * x[i];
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
  std::vector<double> y;      // the solve's second right-hand side
  std::vector<double> dense;  // a group's rows (see Groups)
  std::vector<Pair> yPairs, densePairs;  // the same for two right-hand sides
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
  g.kGroups.MakeUpper(n, g.k.outerIndexPtr(), g.k.innerIndexPtr());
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
  g->floor.resize(m.floor.size());
  for (size_t i = 0; i < m.floor.size(); ++i) g->floor[static_cast<size_t>(g->position[i])] = m.floor[i];
  g->factorised = g->factor.info() == Eigen::Success;
  if (!g->factorised) return false;
  g->pivots = g->factor.vectorD();
  // L's pattern is the same for every factorisation of the graph, but Eigen fills it in
  // with the values.
  const Factor::MatrixL lower = g->factor.matrixL();
  const Matrix& l = lower.nestedExpression();
  g->lGroups.MakeLower(m.n, l.outerIndexPtr(), l.innerIndexPtr());
  g->lPairs.resize(static_cast<size_t>(l.nonZeros()));
  for (size_t e = 0; e < g->lPairs.size(); ++e) g->lPairs[e] = Pair{l.valuePtr()[e], l.valuePtr()[e]};
  g->kPairs.resize(static_cast<size_t>(g->k.nonZeros()));
  for (size_t e = 0; e < g->kPairs.size(); ++e) g->kPairs[e] = Pair{g->k.valuePtr()[e], g->k.valuePtr()[e]};
  m.current = g;
  return true;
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


const std::vector<int>& JointSystem::order() const { return impl_->current->position; }

void JointSystem::Solve(std::vector<double>& v) const { impl_->current->SolveIn(v, impl_->y, impl_->dense); }

void JointSystem::Solve(std::vector<JointLanes>& v) const { impl_->current->SolveIn(v, impl_->yPairs, impl_->densePairs); }

}  // namespace tw
