#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vec3.h"

namespace tw {

/// Triangle mesh data made by our code (see MeshBuilder). Immutable once shared with
/// renderers: to change a shape, build a new Mesh. The renderer uploads each Mesh once.
struct Mesh {
  struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
  };
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  ///< triangles, three per face
  Vec3 boundsMin{}, boundsMax{};       ///< local axis-aligned bounds

  void RecalculateBounds() {
    if (vertices.empty()) return;
    boundsMin = boundsMax = vertices[0].position;
    for (auto& v : vertices) {
      boundsMin = {std::fmin(boundsMin.x, v.position.x), std::fmin(boundsMin.y, v.position.y),
                   std::fmin(boundsMin.z, v.position.z)};
      boundsMax = {std::fmax(boundsMax.x, v.position.x), std::fmax(boundsMax.y, v.position.y),
                   std::fmax(boundsMax.z, v.position.z)};
    }
  }
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace tw
