#pragma once
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/render/Mesh.h"

namespace tw {

/// A bank of the landscape: a closed outline in the building plane extruded along z.
struct TerrainMesh {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;

  /// The collider: side walls of the outline from z = -depth/2 to +depth/2, and both caps
  /// filled exactly (concave outlines too).
  static TerrainMesh Extrude(const std::vector<Vec2>& outline, float depth);
  /// The bank's render mesh: the same outline and depth, flat-shaded.
  static MeshPtr Look(const std::vector<Vec2>& outline, float depth);
};

}  // namespace tw
