#pragma once
// The archives' LZ blocks (all numbers little-endian):
//   u32 decompressed size, u32 packed size (the whole block, these 9 header
//   bytes included), u8 escape byte E, then the code stream.
// In the code stream a byte other than E is a literal; E E is the literal E;
// E C (C != E; C > E stands for C - 1) is a back-reference: length
// (C >> 3) + 4, or ((C >> 3) | X << 5) + 4 when bit 2 of C says a byte X
// follows; C & 3 is the width (1 to 3 bytes) of the distance field after it,
// distance = field + 1. A width code of 3 never occurs.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace YMB::Archive {

inline constexpr std::size_t kLzHeaderSize = 9;

struct LzHeader {
  std::uint32_t decompressedSize = 0;
  std::uint32_t packedSize = 0;
  std::uint8_t escape = 0;
};

// The header of a block, or false when the block is shorter than a header.
bool ReadLzHeader(std::span<const std::uint8_t> block, LzHeader& header);

// Decodes the block into output, which must hold the header's decompressed
// size. Returns that size, or -1 for a block whose sizes do not fit the
// buffers, whose code stream is malformed or ends before the output is full.
std::int64_t Decompress(std::span<const std::uint8_t> block, std::span<std::uint8_t> output);

// Encodes data as one block the decoder reads back.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data);

}  // namespace YMB::Archive
