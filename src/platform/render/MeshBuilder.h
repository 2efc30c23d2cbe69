#pragma once
#include <vector>

#include "platform/render/Mesh.h"

namespace tw {

/// The game's procedural shapes. All are centred on the origin unless said otherwise,
/// in metres, with outward normals and UVs (u along the long side where there is one).
class MeshBuilder {
 public:
  /// Box of `size`, flat-shaded faces.
  static MeshPtr Box(Vec3 size = {1, 1, 1});
  /// Cylinder along y, `height` tall.
  static MeshPtr Cylinder(float radius = 0.5f, float height = 1, int sides = 16);
  static MeshPtr Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
  /// Capsule along y, total height `height` (at least 2 × radius).
  static MeshPtr Capsule(float radius = 0.5f, float height = 2, int segments = 16, int rings = 8);
  /// Flat plane in x-z facing +y.
  static MeshPtr Plane(float width = 10, float depth = 10, int cellsX = 1, int cellsZ = 1);
  /// A landscape slab under a height profile: `profile` (x, y points along the top surface,
  /// left to right) filled down to `bottomY`; a TerrainSlab of that outline.
  static MeshPtr TerrainProfile(const std::vector<Vec2>& profile, float bottomY, float depth);
  /// A landscape slab: the closed 2D `outline` (x, y; either winding, concave allowed)
  /// extruded along z from -depth/2 to +depth/2: one flat-shaded wall per outline edge, and
  /// the front and back faces filled by Outline::Triangulate.
  static MeshPtr TerrainSlab(const std::vector<Vec2>& outline, float depth);
  /// A wheel: a tyre (cylinder along z, the axle) with a narrower hub.
  static MeshPtr Wheel(float radius = 0.4f, float width = 0.25f, int sides = 20);
};

}  // namespace tw
