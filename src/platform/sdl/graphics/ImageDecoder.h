#pragma once
// Decodes BMP and PNG files (through SDL2_image) into RGBA bytes, top row first.
// The game's pictures are BMP, some PNG; any other format is refused before a
// decoder sees it, and so is a picture whose header claims a size the renderer
// cannot hold (its texture limit is passed in), before its pixels are decoded
// (PictureHeader.h).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/PictureHeader.h"

namespace YMB {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A
};

// Nothing for bytes that are not a whole BMP or PNG picture, or whose width or
// height is above `maxSide` (and kMaxImageSide) or whose pixels are above
// kMaxImagePixels. When `why` is given, a refusal says there why.
std::optional<RgbaImage> DecodeImage(const void* data, std::size_t size, int maxSide = kMaxImageSide,
                                     std::string* why = nullptr);

// Mirrors the picture left to right.
void MirrorHorizontally(RgbaImage& image);

}  // namespace YMB
