/*
 * Compiles a vertex and a fragment shader and links them into one program. A failure in either
 * step is logged and leaves id_ at 0, which ok() reports as false.
 */
#include "platform/render/GlProgram.h"

#include "platform/log/Log.h"

namespace tw {
namespace {
GLuint Compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("Shader compile failed: ") + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::GlProgram(const char* vs, const char* fs) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  if (!v || !f) return;
  id_ = glCreateProgram();
  glAttachShader(id_, v);
  glAttachShader(id_, f);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion here; GL frees them along with the program, so
  // their ids need not be kept.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    Log::Error(std::string("Shader link failed: ") + log);
    glDeleteProgram(id_);
    id_ = 0;
  }
}

GlProgram::~GlProgram() {
  // A program that was moved from holds 0 and has nothing to delete.
  if (id_) glDeleteProgram(id_);
}

}  // namespace tw
