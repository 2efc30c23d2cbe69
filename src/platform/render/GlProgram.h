#pragma once
#include <epoxy/gl.h>

#include <string>

#include "platform/render/Mat4.h"

namespace tw {

/// A linked GLSL program with uniform setters. Compile errors go to the log, and the
/// program then draws nothing rather than stopping the game.
class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& o) noexcept : id_(o.id_) { o.id_ = 0; }
  GlProgram& operator=(GlProgram&& o) noexcept {
    std::swap(id_, o.id_);
    return *this;
  }

  bool ok() const { return id_ != 0; }
  void Use() const { glUseProgram(id_); }
  GLint Loc(const char* name) const { return glGetUniformLocation(id_, name); }
  void Set(const char* name, int v) const { glUniform1i(Loc(name), v); }
  void Set(const char* name, float v) const { glUniform1f(Loc(name), v); }
  void Set(const char* name, Vec3 v) const { glUniform3f(Loc(name), v.x, v.y, v.z); }
  void Set(const char* name, float x, float y, float z, float w) const { glUniform4f(Loc(name), x, y, z, w); }
  void Set(const char* name, const Mat4& m) const { glUniformMatrix4fv(Loc(name), 1, GL_FALSE, m.m); }

 private:
  GLuint id_ = 0;
};

}  // namespace tw
