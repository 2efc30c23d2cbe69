#pragma once
#include <vector>

#include "platform/math/Vec3.h"

namespace tw {

/// A closed outline in a plane: points in order, the last joined back to the first
/// (x right, y up, metres). Either winding.
struct Outline {
  /// Enclosed area, positive for a counter-clockwise outline (m²).
  static float SignedArea(const std::vector<Vec2>& outline);

  /// True when two edges that are not neighbours touch or cross: such an outline encloses
  /// no single region, so it cannot be filled.
  static bool CrossesItself(const std::vector<Vec2>& outline);

  /// Triangles that fill a simple outline exactly (ear clipping), concave or convex: three
  /// indices into `outline` per triangle, each in the outline's own turning order, none
  /// flat (so at most n - 2). A convex outline comes out as the fan from its first point.
  /// An outline that crosses itself gets triangles too, but they cannot match it.
  static std::vector<int> Triangulate(const std::vector<Vec2>& outline);
};

}  // namespace tw
