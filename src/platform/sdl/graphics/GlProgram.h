#pragma once
// A linked GLSL program, owned.

#include <epoxy/gl.h>

#include <string>

namespace YMB {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram() { reset(); }
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; false with the compiler's message in error.
  bool build(const char* vertexSource, const char* fragmentSource, std::string* error);
  void reset();
  GLuint id() const { return id_; }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace YMB
