#include "platform/sdl/graphics/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace YMB {
namespace {

SDL_Surface* DecodeSurface(PictureFormat format, const void* data, std::size_t size) {
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (stream == nullptr) return nullptr;
  SDL_Surface* loaded = format == PictureFormat::kPng ? IMG_LoadPNG_RW(stream) : IMG_LoadBMP_RW(stream);
  SDL_RWclose(stream);
  return loaded;
}

}  // namespace

std::optional<RgbaImage> DecodeImage(const void* data, std::size_t size, int maxSide) {
  if (data == nullptr || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return std::nullopt;
  const PictureClaim claimed = ReadPictureClaim(static_cast<const std::uint8_t*>(data), size);
  if (claimed.format == PictureFormat::kUnknown || !ClaimFitsLimits(claimed.width, claimed.height, maxSide))
    return std::nullopt;
  SDL_Surface* loaded = DecodeSurface(claimed.format, data, size);
  if (loaded == nullptr) return std::nullopt;
  // The decoder's own reading of the header must agree with the limits too.
  if (!ClaimFitsLimits(loaded->w, loaded->h, maxSide)) {
    SDL_FreeSurface(loaded);
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return std::nullopt;
  RgbaImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  image.pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch, rowBytes);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

void MirrorHorizontally(RgbaImage& image) {
  auto* pixels = reinterpret_cast<std::uint32_t*>(image.pixels.data());
  for (int y = 0; y < image.height; ++y) {
    std::uint32_t* row = pixels + static_cast<std::size_t>(y) * image.width;
    std::reverse(row, row + image.width);
  }
}

}  // namespace YMB
