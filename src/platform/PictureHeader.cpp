/*
 * Reads a picture's format and size from its first bytes and decides whether decoding may be
 * tried. ReadPictureClaim only extracts the numbers, ClaimFitsLimits judges them, and
 * PictureClaimRefusal runs one after the other and words the outcome.
 */
#include "platform/PictureHeader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace YMB {
namespace {

std::uint32_t BigEndian32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
         static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}
std::uint32_t LittleEndian32(const std::uint8_t* at) {
  return at[0] | static_cast<std::uint32_t>(at[1]) << 8 | static_cast<std::uint32_t>(at[2]) << 16 |
         static_cast<std::uint32_t>(at[3]) << 24;
}
std::uint16_t LittleEndian16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

}  // namespace

PictureClaim ReadPictureClaim(const std::uint8_t* bytes, std::size_t size) {
  static constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PictureClaim claimed;
  if (bytes == nullptr) return claimed;
  // The length is tested before any field is read: the PNG height ends at byte 24, the BMP height
  // at byte 26.
  if (size >= 24 && std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0 &&
      std::memcmp(bytes + 12, "IHDR", 4) == 0) {
    claimed.format = PictureFormat::kPng;
    claimed.width = BigEndian32(bytes + 16);
    claimed.height = BigEndian32(bytes + 20);
  } else if (size >= 26 && bytes[0] == 'B' && bytes[1] == 'M') {
    claimed.format = PictureFormat::kBmp;
    if (LittleEndian32(bytes + 14) == 12) {
      claimed.width = LittleEndian16(bytes + 18);
      claimed.height = LittleEndian16(bytes + 20);
    } else {
      // The cast to signed 32 bits must come before widening: a stored height of 0xFFFFFFFE
      // becomes -2, then 2. The negation is done in 64 bits, so it cannot overflow. A negative
      // width is kept and fails the limits later.
      claimed.width = static_cast<std::int32_t>(LittleEndian32(bytes + 18));
      claimed.height = static_cast<std::int32_t>(LittleEndian32(bytes + 22));
      if (claimed.height < 0) claimed.height = -claimed.height;
    }
  }
  return claimed;
}

bool ClaimFitsLimits(std::int64_t width, std::int64_t height, int maxSide) {
  const std::int64_t side = std::min(maxSide, kMaxImageSide);
  // The side checks run first and keep the product small. 16384 x 4096 is exactly the pixel limit
  // and passes; 16384 x 4097 does not.
  return width > 0 && height > 0 && width <= side && height <= side && width * height <= kMaxImagePixels;
}

std::string PictureClaimRefusal(const std::uint8_t* bytes, std::size_t size, int maxSide) {
  const PictureClaim claimed = ReadPictureClaim(bytes, size);
  if (claimed.format == PictureFormat::kUnknown) return "not a BMP or PNG picture";
  if (ClaimFitsLimits(claimed.width, claimed.height, maxSide)) return {};
  char text[160];
  std::snprintf(text, sizeof text, "its header claims %lld x %lld pixels; a picture has 1 to %d a side, %lld in all",
                static_cast<long long>(claimed.width), static_cast<long long>(claimed.height),
                std::min(maxSide, kMaxImageSide), static_cast<long long>(kMaxImagePixels));
  return text;
}

}  // namespace YMB
