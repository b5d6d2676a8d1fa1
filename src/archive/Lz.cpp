/*
 * Decodes one LZ block in a single pass: the header's sizes are checked against both buffers, then
 * literal runs and back-references are written front to back. Earlier output serves as the
 * dictionary, so a reference may only reach bytes already written. A check that fails returns -1,
 * and the output may then be partly filled.
 */
#include "archive/Lz.h"

#include <algorithm>
#include <cstring>

#include "archive/LittleEndian.h"

namespace YMB::Archive {

bool ReadLzHeader(std::span<const std::uint8_t> block, LzHeader& header) {
  if (block.size() < kLzHeaderSize) return false;
  header.decompressedSize = LoadU32(block.data());
  header.packedSize = LoadU32(block.data() + 4);
  header.escape = block[8];
  return true;
}

std::int64_t Decompress(std::span<const std::uint8_t> block, std::span<std::uint8_t> output) {
  LzHeader header;
  if (!ReadLzHeader(block, header)) return -1;
  // The lower bound keeps inEnd from falling before in; bytes of the block past packedSize are
  // ignored.
  if (header.packedSize < kLzHeaderSize || header.packedSize > block.size()) return -1;
  if (header.decompressedSize > output.size()) return -1;
  const std::uint8_t escape = header.escape;
  const std::uint8_t* in = block.data() + kLzHeaderSize;
  const std::uint8_t* const inEnd = block.data() + header.packedSize;
  std::uint8_t* const outBegin = output.data();
  std::uint8_t* out = outBegin;
  std::uint8_t* const outEnd = outBegin + header.decompressedSize;

  while (in < inEnd) {
    if (*in != escape) {
      // A run of literals up to the next escape byte, copied at once.
      const auto* next = static_cast<const std::uint8_t*>(std::memchr(in, escape, static_cast<std::size_t>(inEnd - in)));
      const std::uint8_t* runEnd = next ? next : inEnd;
      const auto run = static_cast<std::size_t>(runEnd - in);
      if (run > static_cast<std::size_t>(outEnd - out)) return -1;
      std::memcpy(out, in, run);
      out += run;
      in = runEnd;
      continue;
    }
    if (inEnd - in < 2) return -1;
    std::uint8_t code = in[1];
    in += 2;
    if (code == escape) {
      if (out == outEnd) return -1;
      *out++ = escape;
      continue;
    }
    // Undoes the encoder's step over the escape: with escape 0x10, a stored 0x11 becomes 0x10,
    // meaning length (0x10 >> 3) + 4 = 6 and a one-byte distance.
    if (code > escape) --code;
    const int width = code & 3;
    if (width == 3) return -1;
    std::size_t length = code >> 3;
    if (code & 4) {
      if (in == inEnd) return -1;
      // The extra byte supplies the bits from 5 up: code 0x0C followed by 2 gives 1 | 64 = 65, so
      // a length of 69.
      length |= static_cast<std::size_t>(*in++) << 5;
    }
    length += 4;
    if (inEnd - in < width + 1) return -1;
    std::size_t distance = in[0];
    if (width >= 1) distance |= static_cast<std::size_t>(in[1]) << 8;
    if (width >= 2) distance |= static_cast<std::size_t>(in[2]) << 16;
    distance += 1;
    in += width + 1;
    if (distance > static_cast<std::size_t>(out - outBegin)) return -1;
    if (length > static_cast<std::size_t>(outEnd - out)) return -1;

    const std::uint8_t* from = out - distance;
    if (distance >= length) {
      std::memcpy(out, from, length);
      out += length;
    } else {
      // An overlapping copy repeats the last `distance` bytes; copying chunks
      // that double in size gives the same bytes as a byte-by-byte copy.
      std::size_t left = length;
      std::size_t chunk = distance;
      // from stays put while out advances, so the gap between them equals chunk at each copy and
      // memcpy's ranges do not overlap: distance 3 and length 10 copy 3, 6, then 1.
      while (left > 0) {
        const std::size_t step = std::min(chunk, left);
        std::memcpy(out, from, step);
        out += step;
        left -= step;
        chunk *= 2;
      }
    }
  }
  if (out != outEnd) return -1;
  return header.decompressedSize;
}

}  // namespace YMB::Archive
