/*
 * Collects quads as plain triangles in a CPU array and draws them in the order they were added.
 * Neighbouring quads with one texture form a run, and Draw uploads the whole array and issues one
 * call per run.
 */
#include "platform/render/QuadBatch.h"

#include <cstddef>

namespace tw {

QuadBatch::QuadBatch() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::AddQuad(GLuint texture, const Vec3 p[4], const Vec2 uv[4], Color c0, Color c1) {
  // Only the last run can grow, since draw order must hold: textures A, A, B, A give three runs.
  if (draws_.empty() || draws_.back().texture != texture)
    draws_.push_back({texture, static_cast<GLint>(vertices_.size()), 0});
  static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
  for (int k : kOrder) {
    // Corners 0 and 1 take c0, 2 and 3 take c1, so the colour blends from the first edge to the
    // opposite one.
    const Color& c = k < 2 ? c0 : c1;
    vertices_.push_back({p[k].x, p[k].y, p[k].z, uv[k].x, uv[k].y, c.r, c.g, c.b, c.a});
  }
  draws_.back().count += 6;
}

int QuadBatch::Draw() {
  if (vertices_.empty()) return 0;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const Run& r : draws_) {
    glBindTexture(GL_TEXTURE_2D, r.texture);
    glDrawArrays(GL_TRIANGLES, r.first, r.count);
  }
  glBindVertexArray(0);
  return static_cast<int>(draws_.size());
}

}  // namespace tw
