// A stage whose banks are not convex: the ground a vehicle meets (the terrain collider) and
// the ground the player sees (the bank's mesh) are both exactly the bank's outline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "shared/Layers.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

/// The left bank's lip overhangs the water; the right bank steps up to a plateau.
const std::vector<std::vector<Vec2>> kBanks = {
    {{-24, -12}, {-10, -12}, {-10, -3}, {-7, -1}, {-7, 0}, {-24, 0}},
    {{1, -12}, {24, -12}, {24, 2}, {12, 2}, {12, 0}, {1, 0}},
};

bool InOutline(const std::vector<Vec2>& outline, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    Vec2 a = outline[i], b = outline[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

bool InTriangle(Vec2 p, Vec3 a, Vec3 b, Vec3 c) {
  auto side = [&](Vec3 u, Vec3 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
  float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
  return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);  // on a shared diagonal counts
}

class ConcaveBank : public test::StageFixture {
 protected:
  void SetUp() override {
    Open("1B", [](StageData& s) { s.banks = kBanks; });
  }

  /// The terrain collider meets a ray along +z through p, from in front of the banks.
  bool Collides(Vec2 p) {
    RaycastHit hit;
    return PhysicsWorld::Of(engine())->Raycast(Ray{{p.x, p.y, -10}, {0, 0, 1}}, hit, 20, 1u << Layers::kTerrain);
  }

  /// The bank's front face (the one the camera sees) covers p.
  static bool Drawn(const Mesh& mesh, Vec2 p) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const auto& a = mesh.vertices[mesh.indices[i]];
      if (a.normal.z > -0.5f) continue;
      if (InTriangle(p, a.position, mesh.vertices[mesh.indices[i + 1]].position, mesh.vertices[mesh.indices[i + 2]].position))
        return true;
    }
    return false;
  }
};

TEST_F(ConcaveBank, ColliderAndLookAreTheOutline) {
  std::vector<const Mesh*> looks;
  for (size_t b = 0; b < kBanks.size(); ++b) {
    GameObject* bank = world().Find("Terrain (" + std::to_string(b) + ")");
    ASSERT_NE(bank, nullptr);
    looks.push_back(bank->GetComponent<MeshRenderer>()->mesh.get());
  }
  int ground = 0, air = 0;
  // Every half metre, a quarter metre off the whole metres so no sample lies on an edge.
  for (float x = -25.75f; x < 25; x += 0.5f)
    for (float y = -12.75f; y < 3; y += 0.5f) {
      Vec2 p{x, y};
      bool anyIn = false;
      for (size_t b = 0; b < kBanks.size(); ++b) {
        bool in = InOutline(kBanks[b], p);
        anyIn = anyIn || in;
        EXPECT_EQ(Drawn(*looks[b], p), in) << "bank " << b << " drawn wrong at " << x << ", " << y;
      }
      EXPECT_EQ(Collides(p), anyIn) << "the collider disagrees with the outline at " << x << ", " << y;
      (anyIn ? ground : air)++;
    }
  EXPECT_GT(ground, 500);
  EXPECT_GT(air, 500);
}

}  // namespace
}  // namespace tw
