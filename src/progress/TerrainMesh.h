#pragma once
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/render/Mesh.h"

namespace tw {

/// A bank of the landscape: a closed outline in the building plane extruded along z.
struct TerrainMesh {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;

  /// Side walls of the outline from z = -depth/2 to +depth/2, and both caps (fan from the
  /// first point, so outlines should be convex toward it or simple "table" shapes).
  static TerrainMesh Extrude(const std::vector<Vec2>& outline, float depth);
  /// The bank's render mesh: its top edge (the outline's points above its lowest y, left to
  /// right) filled down to the lowest y.
  static MeshPtr Look(const std::vector<Vec2>& outline, float depth);
};

}  // namespace tw
