/*
 * Turns an encoded picture in memory into tightly packed RGBA rows, or nullopt when a step fails,
 * and mirrors such a picture in place.
 */
#include "platform/sdl/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace YMB {

std::optional<RgbaImage> DecodeImage(const void* data, std::size_t size) {
  if (data == nullptr || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return std::nullopt;
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (stream == nullptr) return std::nullopt;
  // The 1 hands the stream to SDL_image, which closes it on failure too.
  SDL_Surface* loaded = IMG_Load_RW(stream, 1);
  if (loaded == nullptr) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return std::nullopt;
  RgbaImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  image.pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  // Rows are copied one by one because a surface's pitch may be larger than width * 4, while the
  // image has no padding.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch, rowBytes);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  if (image.width <= 0 || image.height <= 0) return std::nullopt;
  return image;
}

void MirrorHorizontally(RgbaImage& image) {
  auto* pixels = reinterpret_cast<std::uint32_t*>(image.pixels.data());
  for (int y = 0; y < image.height; ++y) {
    std::uint32_t* row = pixels + static_cast<std::size_t>(y) * image.width;
    // Swapping whole 32-bit pixels keeps the R, G, B, A order inside each: a row 1 2 3 becomes 3 2
    // 1.
    std::reverse(row, row + image.width);
  }
}

}  // namespace YMB
