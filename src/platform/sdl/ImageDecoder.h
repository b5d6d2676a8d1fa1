#pragma once
// Decodes BMP and PNG files (through SDL2_image) into RGBA bytes, top row first.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace YMB {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A
};

std::optional<RgbaImage> DecodeImage(const void* data, std::size_t size);

// Mirrors the picture left to right.
void MirrorHorizontally(RgbaImage& image);

}  // namespace YMB
