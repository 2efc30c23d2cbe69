#include "construction/BeamMeshes.h"

#include <cmath>
#include <string>

#include "platform/math/Quat.h"

namespace tw {
namespace {

/// Adds a box of `size` centred on `centre`, turned `degrees` about z.
void AddBox(Mesh& m, Vec3 centre, Vec3 size, float degrees = 0) {
  Quat turn = Quat::Euler(0, 0, degrees);
  Vec3 h = size * 0.5f;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // Two axes spanning the face, so that (u × v) points along n: corners counter-clockwise.
    Vec3 u = std::fabs(n.x) > 0 ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 v = Vec3::Cross(n, u);
    auto corner = [&](float a, float b) {
      Vec3 local{n.x * h.x + (u.x * a + v.x * b) * h.x, n.y * h.y + (u.y * a + v.y * b) * h.y,
                 n.z * h.z + (u.z * a + v.z * b) * h.z};
      return Mesh::Vertex{centre + turn * local, turn * n, {(a + 1) * 0.5f, (b + 1) * 0.5f}};
    };
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

/// A bar between two points of the x-y plane at depth z.
void AddBar(Mesh& m, Vec2 a, Vec2 b, float z, float thickness, float depth) {
  Vec2 d = b - a;
  float length = std::sqrt(d.x * d.x + d.y * d.y);
  float degrees = std::atan2(d.y, d.x) * 57.29578f;
  AddBox(m, {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, z}, {length, thickness, depth}, degrees);
}

MeshPtr Finish(Mesh&& m, std::string name) {
  m.name = std::move(name);
  m.RecalculateBounds();
  return std::make_shared<const Mesh>(std::move(m));
}

}  // namespace

MeshPtr BeamMeshes::Deck(int bays, bool modern) {
  Mesh m;
  // Slightly larger than the flat look it stands over, so the two never fight for a pixel.
  AddBox(m, {0, 0, 0}, {1.06f, 1.0f, 1.02f});
  const float step = 1.0f / static_cast<float>(bays);
  for (float side : {-0.47f, 0.47f}) {
    if (modern) {
      AddBox(m, {2.2f, 0, side}, {0.5f, 1.0f, 0.012f});  // the rail, 0.15 m above the deck
      for (int i = 0; i <= bays; ++i) AddBox(m, {1.3f, -0.5f + step * static_cast<float>(i), side}, {1.6f, 0.02f, 0.012f});
    } else {
      for (int i = 0; i <= bays; ++i) AddBox(m, {1.5f, -0.5f + step * static_cast<float>(i), side}, {2.0f, 0.04f, 0.03f});
      AddBox(m, {2.4f, 0, side}, {0.4f, 1.0f, 0.02f});
      AddBox(m, {1.4f, 0, side}, {0.3f, 1.0f, 0.015f});
    }
  }
  return Finish(std::move(m), "Deck" + std::to_string(bays) + (modern ? "Modern" : "Classic"));
}

MeshPtr BeamMeshes::GirderFrame(int bays, bool modern, bool heavy) {
  Mesh m;
  const float chord = heavy ? 0.26f : 0.2f;  // of the girder's depth across
  const float step = 1.0f / static_cast<float>(bays);
  for (float x : {-0.5f + chord * 0.5f, 0.5f - chord * 0.5f}) AddBox(m, {x, 0, 0}, {chord, 1.0f, 1.04f});
  if (modern) {
    AddBox(m, {0, 0, 0}, {1.0f - 2 * chord, 1.0f, 0.3f});  // the web
    for (int i = 0; i <= bays; ++i) AddBox(m, {0, -0.5f + step * static_cast<float>(i), 0}, {1.0f, 0.03f, 1.0f});
  } else {
    const float inner = 0.5f - chord;
    for (int i = 0; i < bays; ++i) {
      float y0 = -0.5f + step * static_cast<float>(i), y1 = y0 + step * 0.5f, y2 = y0 + step;
      AddBar(m, {-inner, y0}, {inner, y1}, 0, 0.03f, 0.5f);
      AddBar(m, {inner, y1}, {-inner, y2}, 0, 0.03f, 0.5f);
    }
  }
  return Finish(std::move(m), std::string("Girder") + std::to_string(bays) + (modern ? "Modern" : "Classic") +
                                  (heavy ? "Heavy" : ""));
}

MeshPtr BeamMeshes::GirderPlates() {
  Mesh m;
  for (float y : {-0.49f, 0.49f}) AddBox(m, {0, y, 0}, {1.1f, 0.02f, 1.1f});
  return Finish(std::move(m), "GirderPlates");
}

}  // namespace tw
