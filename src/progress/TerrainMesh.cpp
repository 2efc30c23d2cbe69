#include "progress/TerrainMesh.h"

#include <algorithm>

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
  for (int i = 1; i + 1 < n; ++i) {
    m.triangles.insert(m.triangles.end(), {0, i + 1, i});
    m.triangles.insert(m.triangles.end(), {n, n + i, n + i + 1});
  }
  return m;
}

MeshPtr TerrainMesh::Look(const std::vector<Vec2>& outline, float depth) {
  float bottom = outline.front().y;
  for (const Vec2& p : outline) bottom = std::min(bottom, p.y);
  std::vector<Vec2> top;
  for (const Vec2& p : outline)
    if (p.y > bottom) top.push_back(p);
  std::sort(top.begin(), top.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
  if (top.size() < 2) top = {outline.front(), outline.back()};
  return MeshBuilder::TerrainProfile(top, bottom, depth);
}

}  // namespace tw
