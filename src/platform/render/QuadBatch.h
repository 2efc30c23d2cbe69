#pragma once
#include <epoxy/gl.h>

#include <vector>

#include "platform/math/Color.h"
#include "platform/render/FrameSignature.h"
#include "platform/math/Vec3.h"

namespace tw {

/// Textured, coloured triangles collected on the CPU and drawn in as few calls as there are
/// texture changes: sprites, 3D text, particles, ropes and the screen overlay.
class QuadBatch {
 public:
  struct Vertex {
    float x, y, z, u, v, r, g, b, a;
  };
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  void Clear() {
    vertices_.clear();
    draws_.clear();
  }
  /// A quad from four corners (bottom-left, bottom-right, top-right, top-left) and their UVs.
  void AddQuad(GLuint texture, const Vec3 p[4], const Vec2 uv[4], Color c) {
    AddQuad(texture, p, uv, c, c);
  }
  /// Same, with `c0` at the first two corners and `c1` at the last two.
  void AddQuad(GLuint texture, const Vec3 p[4], const Vec2 uv[4], Color c0, Color c1);
  bool empty() const { return vertices_.empty(); }
  size_t vertexCount() const { return vertices_.size(); }
  /// Adds the vertices and texture runs to a frame's signature.
  void Sign(FrameSignature& s) const {
    s.AddBytes(vertices_.data(), vertices_.size() * sizeof(Vertex));
    for (const Run& r : draws_) {
      s.Add(r.texture);
      s.Add(r.first);
      s.Add(r.count);
    }
  }
  /// Uploads and draws with the bound program; returns the number of draw calls.
  int Draw();

 private:
  struct Run {
    GLuint texture;
    GLint first;
    GLsizei count;
  };
  std::vector<Vertex> vertices_;
  std::vector<Run> draws_;
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace tw
