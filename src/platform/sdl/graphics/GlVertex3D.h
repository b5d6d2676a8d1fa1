#pragma once
// The vertex of every 3D draw: position, normal, colour, texture coordinate.

#include <cstdint>

namespace YMB {

struct GlVertex3D {
  float x, y, z;
  float nx, ny, nz;
  std::uint8_t r, g, b, a;
  float u, v;
};

// Describes GlVertex3D to the bound vertex array and buffer.
void SetGlVertex3DLayout();

// Splits 0xAARRGGBB into the vertex colour.
void SetGlVertex3DColor(GlVertex3D& vertex, std::uint32_t argb);

}  // namespace YMB
