/*
 * Compiles a vertex and a fragment shader and links them into a program that the object owns. A
 * build drops the previous program first, so after any failure id_ is 0 and the compiler's or
 * linker's log is in the caller's string, which must not be null.
 */
#include "platform/sdl/graphics/GlProgram.h"

namespace YMB {
namespace {

GLuint Compile(GLenum type, const char* source, std::string* error) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
  *error = log;
  glDeleteShader(shader);
  return 0;
}

}  // namespace

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string* error) {
  reset();
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (vertex == 0) return false;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (fragment == 0) {
    glDeleteShader(vertex);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vertex);
  glAttachShader(id_, fragment);
  glLinkProgram(id_);
  // Attached shaders are only marked here; GL frees them when the program itself is deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  char log[1024] = {};
  glGetProgramInfoLog(id_, sizeof log - 1, nullptr, log);
  *error = log;
  reset();
  return false;
}

void GlProgram::reset() {
  if (id_ != 0) glDeleteProgram(id_);
  id_ = 0;
}

}  // namespace YMB
