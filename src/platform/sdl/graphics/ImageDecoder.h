#pragma once
// Decodes BMP and PNG files (through SDL2_image) into RGBA bytes, top row first.
// The game's pictures are BMP, some PNG; any other format is refused before a
// decoder sees it, and so is a picture whose header claims a size the renderer
// cannot hold, before its pixels are decoded.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace YMB {

// The widest and tallest picture decoded at all; the renderer may hold less
// (its texture limit is passed in).
inline constexpr int kMaxImageSide = 16384;
// Pixels of one picture at most: 256 MiB of RGBA, far beyond any picture of the
// game, yet small enough that the copies made while decoding fit in memory.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{8192} * 8192;

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A
};

// Nothing for bytes that are not a whole BMP or PNG picture, or whose width or
// height is above `maxSide` (and kMaxImageSide) or whose pixels are above
// kMaxImagePixels.
std::optional<RgbaImage> DecodeImage(const void* data, std::size_t size, int maxSide = kMaxImageSide);

// Mirrors the picture left to right.
void MirrorHorizontally(RgbaImage& image);

}  // namespace YMB
