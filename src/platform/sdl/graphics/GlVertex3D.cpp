/*
 * Ties the 3D vertex struct to shader inputs 0 to 3 and fills its colour bytes.
 */
#include "platform/sdl/graphics/GlVertex3D.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace YMB {

// The pointers are offsets into the buffer bound to GL_ARRAY_BUFFER at the time of the call, so
// bind the vertex array and buffer first.
void SetGlVertex3DLayout() {
  const GLsizei stride = sizeof(GlVertex3D);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex3D, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex3D, nx)));
  glEnableVertexAttribArray(2);
  // Normalized: a byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GlVertex3D, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex3D, u)));
}

// 0x80FF4020 gives a 128, r 255, g 64 and b 32.
void SetGlVertex3DColor(GlVertex3D& vertex, std::uint32_t argb) {
  vertex.a = static_cast<std::uint8_t>(argb >> 24);
  vertex.r = static_cast<std::uint8_t>(argb >> 16);
  vertex.g = static_cast<std::uint8_t>(argb >> 8);
  vertex.b = static_cast<std::uint8_t>(argb);
}

}  // namespace YMB
