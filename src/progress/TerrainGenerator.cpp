/*
 * Samples a default skyline and turns a height profile into one child mesh placed behind the
 * stage, with Generate also registered by name in the method table.
 */
#include "progress/TerrainGenerator.h"

#include <cmath>

#include "platform/engine/World.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace tw {

const MethodTable* TerrainGenerator::Methods() const {
  static const MethodTable table = MakeMethods<TerrainGenerator>({{"Generate", &TerrainGenerator::Generate}});
  return &table;
}

std::vector<Vec2> TerrainGenerator::DefaultProfile() {
  // Two rolling swells, low enough to stay behind the banks' horizon at the sides.
  std::vector<Vec2> p;
  // 41 points, 3 m apart, from x = -60 to 60; heights stay between -0.3 and 6.3.
  for (int i = 0; i <= 40; ++i) {
    float x = -60 + 3.0f * static_cast<float>(i);
    p.push_back({x, 3.0f + 2.2f * std::sin(x * 0.09f) + 1.1f * std::sin(x * 0.23f + 1.3f)});
  }
  return p;
}

void TerrainGenerator::Generate() {
  // A profile too short to form a segment leaves generated false, so a later call can still build.
  if (generated || profile.size() < 2) return;
  generated = true;
  GameObject* hills = gameObject()->world().CreateObject("Hills", &transform());
  hills->transform().set_localPosition({0, 0, distance});
  auto* look = hills->AddComponent<MeshRenderer>(MeshBuilder::TerrainProfile(profile, baseY, depth), std::make_shared<Material>(color));
  look->castShadows = false;
}

}  // namespace tw
