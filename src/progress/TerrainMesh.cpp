#include "progress/TerrainMesh.h"

#include "platform/math/Outline.h"
#include "platform/render/MeshBuilder.h"

namespace tw {

TerrainMesh TerrainMesh::Extrude(const std::vector<Vec2>& outline, float depth) {
  TerrainMesh m;
  const int n = static_cast<int>(outline.size());
  float h = depth * 0.5f;
  for (const Vec2& p : outline) m.vertices.push_back({p.x, p.y, -h});
  for (const Vec2& p : outline) m.vertices.push_back({p.x, p.y, h});
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    m.triangles.insert(m.triangles.end(), {i, j, n + j, i, n + j, n + i});
  }
  // The caps from the same triangles the bank is drawn with, so a concave bank collides
  // where it is seen (a convex one keeps the fan from its first point it always had).
  std::vector<int> caps = Outline::Triangulate(outline);
  for (size_t t = 0; t + 2 < caps.size(); t += 3) {
    int a = caps[t], b = caps[t + 1], c = caps[t + 2];
    m.triangles.insert(m.triangles.end(), {a, c, b});
    m.triangles.insert(m.triangles.end(), {n + a, n + b, n + c});
  }
  return m;
}

MeshPtr TerrainMesh::Look(const std::vector<Vec2>& outline, float depth) { return MeshBuilder::TerrainSlab(outline, depth); }

}  // namespace tw
