#pragma once
// What a picture file's first bytes claim: its format (BMP or PNG, the only
// ones the game's pictures come in) and its size. The real kit checks the
// claim before it decodes a picture and the simulator, which decodes none,
// answers a picture's size from it, so both refuse the same pictures and
// agree on the size of the rest.

#include <cstddef>
#include <cstdint>
#include <string>

namespace YMB {

// The widest and tallest picture decoded at all; the renderer may hold less.
inline constexpr int kMaxImageSide = 16384;
// Pixels of one picture at most: 256 MiB of RGBA, far beyond any picture of the
// game, yet small enough that the copies made while decoding fit in memory.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{8192} * 8192;

enum class PictureFormat { kUnknown, kBmp, kPng };

struct PictureClaim {
  PictureFormat format = PictureFormat::kUnknown;
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// PNG: the 8-byte signature, then the IHDR chunk (length, type, width and
// height big-endian at 16 and 20).
// BMP: "BM", the 12-byte file header, then the info header whose size (at 14)
// tells its kind: 12 for the old core header (16-bit width and height at 18
// and 20), else 32-bit width at 18 and height at 22, negative for top-down rows.
PictureClaim ReadPictureClaim(const std::uint8_t* bytes, std::size_t size);

// A known format and a size within `maxSide` (and kMaxImageSide) on each side
// and kMaxImagePixels in all.
bool ClaimFitsLimits(std::int64_t width, std::int64_t height, int maxSide = kMaxImageSide);

// Why a picture with these first bytes is refused before it is decoded, for
// the log: "not a BMP or PNG picture", or the size it claims against the
// limits; empty when the claim is one a decoder may try.
std::string PictureClaimRefusal(const std::uint8_t* bytes, std::size_t size, int maxSide = kMaxImageSide);

// The bytes read from a picture's start that hold every field above.
inline constexpr std::size_t kPictureClaimBytes = 26;

}  // namespace YMB
