#include "platform/sdl/graphics/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace YMB {
namespace {

enum class ImageFormat { kUnknown, kBmp, kPng };

// The size a picture's header claims, read before any decoder runs.
struct ClaimedSize {
  ImageFormat format = ImageFormat::kUnknown;
  std::int64_t width = 0;
  std::int64_t height = 0;
};

std::uint32_t BigEndian32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
         static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}
std::uint32_t LittleEndian32(const std::uint8_t* at) {
  return at[0] | static_cast<std::uint32_t>(at[1]) << 8 | static_cast<std::uint32_t>(at[2]) << 16 |
         static_cast<std::uint32_t>(at[3]) << 24;
}
std::uint16_t LittleEndian16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

// PNG: the 8-byte signature, then the IHDR chunk (length, type, width and
// height big-endian at 16 and 20).
// BMP: "BM", the 12-byte file header, then the info header whose size (at 14)
// tells its kind: 12 for the old core header (16-bit width and height at 18
// and 20), else 32-bit width at 18 and height at 22, negative for top-down rows.
ClaimedSize ReadClaimedSize(const std::uint8_t* bytes, std::size_t size) {
  static constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ClaimedSize claimed;
  if (size >= 24 && std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0 &&
      std::memcmp(bytes + 12, "IHDR", 4) == 0) {
    claimed.format = ImageFormat::kPng;
    claimed.width = BigEndian32(bytes + 16);
    claimed.height = BigEndian32(bytes + 20);
  } else if (size >= 26 && bytes[0] == 'B' && bytes[1] == 'M') {
    claimed.format = ImageFormat::kBmp;
    if (LittleEndian32(bytes + 14) == 12) {
      claimed.width = LittleEndian16(bytes + 18);
      claimed.height = LittleEndian16(bytes + 20);
    } else {
      claimed.width = static_cast<std::int32_t>(LittleEndian32(bytes + 18));
      claimed.height = static_cast<std::int32_t>(LittleEndian32(bytes + 22));
      if (claimed.height < 0) claimed.height = -claimed.height;
    }
  }
  return claimed;
}

bool FitsLimits(std::int64_t width, std::int64_t height, int maxSide) {
  const std::int64_t side = std::min(maxSide, kMaxImageSide);
  return width > 0 && height > 0 && width <= side && height <= side && width * height <= kMaxImagePixels;
}

SDL_Surface* DecodeSurface(ImageFormat format, const void* data, std::size_t size) {
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (stream == nullptr) return nullptr;
  SDL_Surface* loaded = format == ImageFormat::kPng ? IMG_LoadPNG_RW(stream) : IMG_LoadBMP_RW(stream);
  SDL_RWclose(stream);
  return loaded;
}

}  // namespace

std::optional<RgbaImage> DecodeImage(const void* data, std::size_t size, int maxSide) {
  if (data == nullptr || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return std::nullopt;
  const ClaimedSize claimed = ReadClaimedSize(static_cast<const std::uint8_t*>(data), size);
  if (claimed.format == ImageFormat::kUnknown || !FitsLimits(claimed.width, claimed.height, maxSide))
    return std::nullopt;
  SDL_Surface* loaded = DecodeSurface(claimed.format, data, size);
  if (loaded == nullptr) return std::nullopt;
  // The decoder's own reading of the header must agree with the limits too.
  if (!FitsLimits(loaded->w, loaded->h, maxSide)) {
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
