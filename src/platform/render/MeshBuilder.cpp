/*
 * Builds the procedural meshes on the CPU and hands each out as a shared const Mesh. A shape fills
 * a local Mesh with vertices and 32-bit indices, through the quad, surface-of-revolution and disc
 * helpers or in its own loops, and then goes through Finish, which names it, measures its bounds
 * and freezes it. The appending helpers read the current vertex count first and offset their
 * indices by it, so one shape can call several in turn. Surfaces that meet at a hard edge get
 * separate vertices, because a vertex holds a single normal.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/math/Outline.h"

namespace tw {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

using V = Mesh::Vertex;

void AddQuad(Mesh& m, V a, V b, V c, V d) {  // a b c d counter-clockwise seen from outside
  // Taken before the insert, so it is the index of `a`. With 8 vertices already present the
  // triangles are 8 9 10 and 8 10 11, sharing the diagonal from `a` to `c`.
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {a, b, c, d});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshPtr Finish(Mesh&& m, const char* name) {
  m.name = name;
  // Must come after the last vertex change, since the mesh is const from the next line on. An
  // empty mesh keeps its zero bounds.
  m.RecalculateBounds();
  return std::make_shared<const Mesh>(std::move(m));
}

/// Surface of revolution around y: `profile` gives (radius, y, normal radial part, normal y) rows.
struct RingPoint {
  // The normal is given apart from the position, so a row can have any slope and a sphere's pole
  // still has a usable normal where r is about zero. `v` is the texture coordinate along the
  // profile; AddLathe makes u from the angle.
  float r, y, nr, ny, v;
};
// Turns each profile row into a ring of sides + 1 vertices and joins neighbouring rings with two
// triangles per side. The last vertex repeats the first one's place with u = 1 instead of 0, so a
// texture closes at the seam. `sides` is a divisor and must be above zero.
void AddLathe(Mesh& m, const std::vector<RingPoint>& rows, int sides) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (const RingPoint& p : rows)
    for (int s = 0; s <= sides; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
      float c = std::cos(a), sn = std::sin(a);
      m.vertices.push_back({{p.r * c, p.y, p.r * sn}, Vec3{p.nr * c, p.ny, p.nr * sn}.Normalized(),
                            {static_cast<float>(s) / static_cast<float>(sides), p.v}});
    }
  auto stride = static_cast<std::uint32_t>(sides + 1);
  // Written as r + 1 < size because the size is unsigned: size - 1 would wrap round for an empty
  // profile.
  for (std::uint32_t r = 0; r + 1 < rows.size(); ++r)
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sides); ++s) {
      // With 4 sides the stride is 5, so the first cell above `base` uses corners 0, 1, 5 and 6.
      std::uint32_t i0 = base + r * stride + s, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
      m.indices.insert(m.indices.end(), {i0, i2, i1, i1, i2, i3});
    }
}

// A fan around a centre vertex, with its own rim vertices so that the flat cap does not share the
// side wall's normals. The sign of `ny` picks both the normal and the order of the triangle
// corners.
void AddDisc(Mesh& m, float radius, float y, float ny, int sides) {
  auto centre = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
  for (int s = 0; s <= sides; ++s) {
    float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
    m.vertices.push_back(
        {{radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0}, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sides); ++s) {
    std::uint32_t a = centre + 1 + s, b = a + 1;
    if (ny > 0)
      m.indices.insert(m.indices.end(), {centre, b, a});
    else
      m.indices.insert(m.indices.end(), {centre, a, b});
  }
}

/// Rotates y-axis shapes so that their axis becomes z (wheels turn about their axle).
void YToZ(Mesh& m) {
  for (V& v : m.vertices) {
    // A quarter turn about x, not a mirror: (0, 1, 0) becomes (0, 0, 1), and triangles keep their
    // orientation. Normals take the same turn.
    v.position = {v.position.x, -v.position.z, v.position.y};
    v.normal = {v.normal.x, -v.normal.z, v.normal.y};
  }
}
}  // namespace

MeshPtr MeshBuilder::Box(Vec3 size) {
  Mesh m;
  Vec3 h = size * 0.5f;
  struct Face {
    Vec3 n, u, v;
  };
  // In each row u × v = -n, which gives AddQuad the corner order it expects; a changed or added
  // face must keep that.
  const Face faces[] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  for (const Face& f : faces) {
    Vec3 c = Vec3::Scale(f.n, h), du = Vec3::Scale(f.u, h), dv = Vec3::Scale(f.v, h);
    AddQuad(m, {c - du - dv, f.n, {0, 0}}, {c + du - dv, f.n, {1, 0}}, {c + du + dv, f.n, {1, 1}},
            {c - du + dv, f.n, {0, 1}});
  }
  return Finish(std::move(m), "Box");
}

MeshPtr MeshBuilder::Cylinder(float radius, float height, int sides) {
  Mesh m;
  float h = height * 0.5f;
  AddLathe(m, {{radius, -h, 1, 0, 0}, {radius, h, 1, 0, 1}}, sides);
  AddDisc(m, radius, h, 1, sides);
  AddDisc(m, radius, -h, -1, sides);
  return Finish(std::move(m), "Cylinder");
}

MeshPtr MeshBuilder::Sphere(float radius, int segments, int rings) {
  Mesh m;
  std::vector<RingPoint> rows;
  for (int r = 0; r <= rings; ++r) {
    // phi climbs from the south pole to the north pole. For a sphere the unit normal is the
    // position divided by the radius, hence the same sine and cosine.
    float phi = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(rings);
    rows.push_back({radius * std::cos(phi), radius * std::sin(phi), std::cos(phi), std::sin(phi),
                    static_cast<float>(r) / static_cast<float>(rings)});
  }
  AddLathe(m, rows, segments);
  return Finish(std::move(m), "Sphere");
}

MeshPtr MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
  Mesh m;
  // Half the straight part. Radius 0.5 and height 2 give 0.5; a height below two radii gives 0,
  // which leaves a sphere.
  float half = std::max(0.0f, height * 0.5f - radius);
  std::vector<RingPoint> rows;
  int cap = std::max(2, rings / 2);
  for (int r = 0; r <= cap; ++r) {  // bottom hemisphere
    float phi = -kPi / 2 + (kPi / 2) * static_cast<float>(r) / static_cast<float>(cap);
    rows.push_back({radius * std::cos(phi), -half + radius * std::sin(phi), std::cos(phi), std::sin(phi), 0});
  }
  // Starts at the equator again, now at +half. The strip between the two equator rows is the
  // capsule's straight wall.
  for (int r = 0; r <= cap; ++r) {  // top hemisphere
    float phi = (kPi / 2) * static_cast<float>(r) / static_cast<float>(cap);
    rows.push_back({radius * std::cos(phi), half + radius * std::sin(phi), std::cos(phi), std::sin(phi), 0});
  }
  float total = 2 * (half + radius);
  // v follows height, so the texture is not squeezed at the caps. With radius 0.5 and height 2,
  // the lower equator at y = -0.5 gets 0.25.
  for (auto& p : rows) p.v = total > 0 ? (p.y + half + radius) / total : 0;
  AddLathe(m, rows, segments);
  return Finish(std::move(m), "Capsule");
}

MeshPtr MeshBuilder::Plane(float width, float depth, int cellsX, int cellsZ) {
  Mesh m;
  cellsX = std::max(1, cellsX);
  cellsZ = std::max(1, cellsZ);
  for (int z = 0; z <= cellsZ; ++z)
    for (int x = 0; x <= cellsX; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(cellsX), v = static_cast<float>(z) / static_cast<float>(cellsZ);
      m.vertices.push_back({{(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v}});
    }
  auto stride = static_cast<std::uint32_t>(cellsX + 1);
  for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cellsZ); ++z)
    for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cellsX); ++x) {
      std::uint32_t i0 = z * stride + x, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
      m.indices.insert(m.indices.end(), {i0, i2, i1, i1, i2, i3});
    }
  return Finish(std::move(m), "Plane");
}

MeshPtr MeshBuilder::TerrainProfile(const std::vector<Vec2>& profile, float bottomY, float depth) {
  if (profile.size() < 2) return Finish(Mesh{}, "Terrain");
  std::vector<Vec2> outline = profile;
  // Lower right, then lower left: the profile runs left to right, so this order closes the outline
  // without crossing itself.
  outline.push_back({profile.back().x, bottomY});
  outline.push_back({profile.front().x, bottomY});
  return TerrainSlab(outline, depth);
}

MeshPtr MeshBuilder::TerrainSlab(const std::vector<Vec2>& outline, float depth) {
  Mesh m;
  const size_t n = outline.size();
  if (n < 3) return Finish(std::move(m), "Terrain");
  const float zf = -depth * 0.5f, zb = depth * 0.5f;  // front faces the camera (which looks along +z)
  // Walls: one quad per edge with its own (flat) outward normal: the low-poly look.
  const float outward = Outline::SignedArea(outline) >= 0 ? 1.0f : -1.0f;
  float u = 0;
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = outline[i], b = outline[(i + 1) % n];
    Vec2 along = b - a;
    float len = along.Length();
    // A repeated point gives an edge without direction, so it gets no wall. The point itself stays
    // in the outline, which the triangle indices below refer to.
    if (len <= 0) continue;
    // (y, -x) points out of a counter-clockwise outline, and `outward` flips it for a clockwise
    // one. The edge (0,0) to (4,0) gives (0, -1, 0), straight down.
    Vec3 normal = Vec3{along.y, -along.x, 0}.Normalized() * outward;
    AddQuad(m, {{a.x, a.y, zb}, normal, {u, 1}}, {{b.x, b.y, zb}, normal, {u + len, 1}},
            {{b.x, b.y, zf}, normal, {u + len, 0}}, {{a.x, a.y, zf}, normal, {u, 0}});
    u += len;
  }
  // Front and back faces: the outline's own triangles, so a concave bank fills exactly.
  std::vector<int> triangles = Outline::Triangulate(outline);
  for (int side = 0; side < 2; ++side) {
    float z = side == 0 ? zf : zb;
    Vec3 normal{0, 0, side == 0 ? -1.0f : 1.0f};
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (Vec2 p : outline) m.vertices.push_back({{p.x, p.y, z}, normal, {p.x, p.y}});
    for (int t : triangles) m.indices.push_back(base + static_cast<std::uint32_t>(t));
  }
  return Finish(std::move(m), "Terrain");
}

MeshPtr MeshBuilder::Wheel(float radius, float width, int sides) {
  Mesh m;
  float h = width * 0.5f, hub = radius * 0.55f, hubOut = h * 1.15f;
  // Tyre: outer tread with rounded shoulders, flat side walls down to the hub.
  AddLathe(m, {{radius * 0.92f, -h, 0.5f, -0.8f, 0}, {radius, -h * 0.7f, 1, -0.2f, 0.2f}, {radius, h * 0.7f, 1, 0.2f, 0.8f},
               {radius * 0.92f, h, 0.5f, 0.8f, 1}},
           sides);
  // Side walls and hub are separate lathes, so their flat normals do not blend with the rounded
  // shoulders.
  AddLathe(m, {{radius * 0.92f, h, 0, 1, 0}, {hub, h, 0, 1, 1}}, sides);
  AddLathe(m, {{hub, -h, 0, -1, 0}, {radius * 0.92f, -h, 0, -1, 1}}, sides);
  // Hub: a short cylinder standing out of both side walls.
  AddLathe(m, {{hub, -hubOut, 1, 0, 0}, {hub, hubOut, 1, 0, 1}}, sides);
  AddDisc(m, hub, hubOut, 1, sides);
  AddDisc(m, hub, -hubOut, -1, sides);
  // Before Finish, so that the bounds are those of the turned wheel.
  YToZ(m);
  return Finish(std::move(m), "Wheel");
}

}  // namespace tw
