#include "platform/math/Outline.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace tw {
namespace {

/// Twice the signed area of the triangle o a b: positive when o → a → b turns left.
double Turn(Vec2 o, Vec2 a, Vec2 b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

int SignOf(double v) { return (v > 0) - (v < 0); }

/// p lies on the segment ab, given that the three are in one line.
bool Within(Vec2 p, Vec2 a, Vec2 b) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  int abc = SignOf(Turn(a, b, c)), abd = SignOf(Turn(a, b, d));
  int cda = SignOf(Turn(c, d, a)), cdb = SignOf(Turn(c, d, b));
  if (abc * abd < 0 && cda * cdb < 0) return true;
  return (abc == 0 && Within(c, a, b)) || (abd == 0 && Within(d, a, b)) || (cda == 0 && Within(a, c, d)) ||
         (cdb == 0 && Within(b, c, d));
}

/// The corner prev → cur → next of the remaining outline can be cut off: it turns the
/// outline's way and no other remaining point lies in or on it, or it runs straight on
/// (cutting it takes no area).
bool IsEar(const std::vector<Vec2>& outline, const std::vector<int>& left, size_t at, double winding) {
  size_t m = left.size();
  Vec2 a = outline[left[(at + m - 1) % m]], b = outline[left[at]], c = outline[left[(at + 1) % m]];
  double turn = winding * Turn(a, b, c);
  if (turn <= 0) return turn == 0;
  for (size_t k = 0; k < m; ++k) {
    Vec2 p = outline[left[k]];
    if (k == at || p == a || p == b || p == c) continue;
    if (winding * Turn(a, b, p) >= 0 && winding * Turn(b, c, p) >= 0 && winding * Turn(c, a, p) >= 0) return false;
  }
  return true;
}

/// Keeps only triangles with area: a flat one has no face normal for the collider or the light.
void AddTriangle(const std::vector<Vec2>& outline, std::vector<int>& triangles, int a, int b, int c) {
  if (Turn(outline[a], outline[b], outline[c]) != 0) triangles.insert(triangles.end(), {a, b, c});
}

}  // namespace

float Outline::SignedArea(const std::vector<Vec2>& outline) {
  double twice = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(twice / 2);
}

bool Outline::CrossesItself(const std::vector<Vec2>& points) {
  // A point listed twice in a row is an edge of no length, not a crossing.
  std::vector<Vec2> outline;
  for (Vec2 p : points)
    if (outline.empty() || !(outline.back() == p)) outline.push_back(p);
  while (outline.size() > 1 && outline.back() == outline.front()) outline.pop_back();
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours across the closing edge
      if (SegmentsMeet(outline[i], outline[(i + 1) % n], outline[j], outline[(j + 1) % n])) return true;
    }
  return false;
}

std::vector<int> Outline::Triangulate(const std::vector<Vec2>& outline) {
  std::vector<int> triangles;
  if (outline.size() < 3) return triangles;
  const double winding = SignedArea(outline) >= 0 ? 1 : -1;
  std::vector<int> left(outline.size());
  std::iota(left.begin(), left.end(), 0);
  triangles.reserve(3 * (outline.size() - 2));
  // Trying the corner at point 1 first, and again at the same place after each cut, is what
  // makes a convex outline come out as the fan from point 0.
  size_t at = 1, misses = 0;
  while (left.size() > 3) {
    size_t m = left.size();
    at %= m;
    // An outline that crosses itself can run out of ears: cut anyway, so this always ends.
    if (misses < m && !IsEar(outline, left, at, winding)) {
      ++at, ++misses;
      continue;
    }
    AddTriangle(outline, triangles, left[(at + m - 1) % m], left[at], left[(at + 1) % m]);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
    misses = 0;
  }
  AddTriangle(outline, triangles, left[0], left[1], left[2]);
  return triangles;
}

}  // namespace tw
