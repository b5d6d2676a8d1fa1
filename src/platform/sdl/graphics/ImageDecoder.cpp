/*
 * Turns the bytes of a picture into tightly packed RGBA rows. The header's claim is checked first,
 * then the format it names picks the SDL2_image loader, and the decoded size is checked again
 * before the pixels are converted and copied out. Each refusal goes through one helper that fills
 * the caller's reason, if wanted, and returns nothing.
 */
#include "platform/sdl/graphics/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace YMB {
namespace {

// The stream reads the caller's memory without copying it, so data must outlive this call. The
// returned surface belongs to the caller.
SDL_Surface* DecodeSurface(PictureFormat format, const void* data, std::size_t size) {
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (stream == nullptr) return nullptr;
  SDL_Surface* loaded = format == PictureFormat::kPng ? IMG_LoadPNG_RW(stream) : IMG_LoadBMP_RW(stream);
  SDL_RWclose(stream);
  return loaded;
}

}  // namespace

std::optional<RgbaImage> DecodeImage(const void* data, std::size_t size, int maxSide, std::string* why) {
  const auto refuse = [why](std::string reason) -> std::optional<RgbaImage> {
    if (why != nullptr) *why = std::move(reason);
    return std::nullopt;
  };
  if (data == nullptr || size == 0) return refuse("no bytes");
  // SDL takes the size as an int, so a larger one would not survive the cast in DecodeSurface.
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) return refuse("larger than 2 GB");
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (std::string refusal = PictureClaimRefusal(bytes, size, maxSide); !refusal.empty()) return refuse(refusal);
  const PictureClaim claimed = ReadPictureClaim(bytes, size);
  SDL_Surface* loaded = DecodeSurface(claimed.format, data, size);
  if (loaded == nullptr) return refuse(std::string("damaged: ") + SDL_GetError());
  // The decoder's own reading of the header must agree with the limits too.
  if (!ClaimFitsLimits(loaded->w, loaded->h, maxSide)) {
    // The text is built before the surface is freed because it reads the size from it.
    const std::string reason = "it decodes to " + std::to_string(loaded->w) + " x " + std::to_string(loaded->h) +
                               " pixels, beyond a picture's limits";
    SDL_FreeSurface(loaded);
    return refuse(reason);
  }
  // SDL names this format by its packed value; on a little-endian machine its bytes lie in memory
  // as R, G, B, A.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return refuse(std::string("its pixels could not be converted: ") + SDL_GetError());
  RgbaImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  image.pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  // Copied row by row, since a surface's pitch may be larger than its width times 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch, rowBytes);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

void MirrorHorizontally(RgbaImage& image) {
  // Works on whole 4-byte pixels, so the channel order within each stays as it was.
  auto* pixels = reinterpret_cast<std::uint32_t*>(image.pixels.data());
  for (int y = 0; y < image.height; ++y) {
    std::uint32_t* row = pixels + static_cast<std::size_t>(y) * image.width;
    std::reverse(row, row + image.width);
  }
}

}  // namespace YMB
