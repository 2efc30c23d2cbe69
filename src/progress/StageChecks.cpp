#include "progress/StageChecks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/Outline.h"
#include "progress/StageLimits.h"
#include "shared/JsonFields.h"

namespace tw {
namespace {

using JsonFields::At;
using JsonFields::Show;

bool OnSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float cross = ab.x * ap.y - ab.y * ap.x;
  float dot = ab.x * ap.x + ab.y * ap.y;
  return std::abs(cross) <= 1e-4f * std::max(1.0f, ab.Length()) && dot >= 0 && dot <= ab.x * ab.x + ab.y * ab.y;
}

/// Strictly inside the outline: a point on its edge stands on the ground, not under it.
bool Buried(Vec2 p, const std::vector<Vec2>& outline) {
  bool inside = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    Vec2 a = outline[i], b = outline[j];
    if (OnSegment(p, a, b)) return false;
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

bool Contains(const PlaneBox& box, Vec2 p) {
  return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y;
}

bool Overlap(const PlaneBox& a, const PlaneBox& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

void CheckBanks(const StageData& s) {
  for (size_t i = 0; i < s.banks.size(); ++i) {
    if (std::abs(Outline::SignedArea(s.banks[i])) < StageLimits::kMinOutlineArea)
      throw FieldError{At("landscape.banks", i), "encloses no ground (its outline has no area)"};
    // A crossing outline has no single inside to fill, draw or collide with.
    if (Outline::CrossesItself(s.banks[i]))
      throw FieldError{At("landscape.banks", i), "crosses itself (two of its edges meet): list the points once around the bank"};
  }
}

void CheckSnapAreas(const StageData& s) {
  // A beam end that leaves one area counts as outside even inside another: overlapping
  // areas would make the same point both allowed and refused.
  for (size_t i = 0; i < s.snapAreas.size(); ++i)
    for (size_t j = i + 1; j < s.snapAreas.size(); ++j)
      if (Overlap(s.snapAreas[i], s.snapAreas[j]))
        throw FieldError{At("snapAreas", j), "overlaps " + At("snapAreas", i)};
  for (size_t k = 0; k < s.anchors.size(); ++k) {
    Vec2 p = s.anchors[k].position;
    if (std::none_of(s.snapAreas.begin(), s.snapAreas.end(), [&](const PlaneBox& b) { return Contains(b, p); }))
      throw FieldError{At("anchors", k) + ".position", "lies in no snap area, so no beam can end on it"};
  }
}

void CheckWithinLandscape(const StageData& s) {
  float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
  for (const auto& bank : s.banks)
    for (Vec2 p : bank) left = std::min(left, p.x), right = std::max(right, p.x);
  std::string extent = "the landscape spans x " + Show(left) + " … " + Show(right);
  for (size_t i = 0; i < s.vehicles.size(); ++i) {
    float x = s.vehicles[i].position.x;
    if (x < left || x > right) throw FieldError{At("vehicles", i) + ".position", "lies outside the landscape (" + extent + ")"};
  }
  if (s.finish.max.x < left || s.finish.min.x > right) throw FieldError{"finish", "lies outside the landscape (" + extent + ")"};
}

void CheckNodes(const StageData& s) {
  auto buried = [&](Vec2 p) {
    return std::any_of(s.banks.begin(), s.banks.end(), [&](const auto& bank) { return Buried(p, bank); });
  };
  for (size_t i = 0; i < s.nodes.size(); ++i)
    if (buried(s.nodes[i])) throw FieldError{At("grid.nodes", i), "lies under the terrain"};
  // The block is laid out whole and most of it may sit in the banks; what matters is a node
  // a beam could rest on, inside a snap area, buried in the ground.
  for (int r = -s.gridHeight; r <= s.gridHeight; ++r)
    for (int c = -s.gridWidth; c <= s.gridWidth; ++c) {
      Vec2 p{static_cast<float>(c), static_cast<float>(r)};
      bool usable = std::any_of(s.snapAreas.begin(), s.snapAreas.end(), [&](const PlaneBox& b) { return Contains(b, p); });
      if (usable && buried(p))
        throw FieldError{"grid", "puts the node [" + Show(p.x) + ", " + Show(p.y) + "] of a snap area under the terrain"};
    }
}

}  // namespace

void CheckStageLayout(const StageData& stage) {
  CheckBanks(stage);
  CheckSnapAreas(stage);
  CheckWithinLandscape(stage);
  CheckNodes(stage);
}

}  // namespace tw
