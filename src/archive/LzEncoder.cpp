// The encoder of the archives' LZ blocks: greedy matching over hash chains.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "archive/LittleEndian.h"
#include "archive/Lz.h"

namespace YMB::Archive {
namespace {

constexpr std::size_t kMinMatch = 4;
constexpr std::size_t kMaxMatch = 8195;
constexpr std::size_t kMaxDistance = std::size_t{1} << 24;
constexpr int kHashBits = 16;
constexpr int kChainDepth = 32;

std::uint32_t HashAt(const std::uint8_t* at) {
  std::uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return (value * 2654435761u) >> (32 - kHashBits);
}

// The rarest byte costs least as the escape, since its literals take two bytes.
std::uint8_t RarestByte(std::span<const std::uint8_t> data) {
  std::array<std::size_t, 256> counts{};
  for (std::uint8_t byte : data) ++counts[byte];
  return static_cast<std::uint8_t>(std::min_element(counts.begin(), counts.end()) - counts.begin());
}

// How many of the first `limit` bytes at `a` and `b` agree, eight at a time.
std::size_t MatchLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit) {
  std::size_t length = 0;
  while (length + 8 <= limit) {
    std::uint64_t x;
    std::uint64_t y;
    std::memcpy(&x, a + length, 8);
    std::memcpy(&y, b + length, 8);
    if (x != y) {
      // The first differing byte is the lowest one in memory order.
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(x ^ y) : std::countl_zero(x ^ y);
      return length + static_cast<std::size_t>(bit / 8);
    }
    length += 8;
  }
  while (length < limit && a[length] == b[length]) ++length;
  return length;
}

int DistanceWidth(std::size_t distance) {
  const std::size_t field = distance - 1;
  return field < 0x100 ? 0 : field < 0x10000 ? 1 : 2;
}

std::size_t MatchCost(std::size_t length, std::size_t distance) {
  return 2 + (length - kMinMatch > 31 ? 1 : 0) + static_cast<std::size_t>(DistanceWidth(distance)) + 1;
}

void EmitMatch(std::vector<std::uint8_t>& out, std::uint8_t escape, std::size_t length, std::size_t distance) {
  const std::size_t lengthField = length - kMinMatch;
  const int width = DistanceWidth(distance);
  const bool extra = lengthField > 31;
  std::uint8_t code = static_cast<std::uint8_t>((lengthField & 31) << 3 | (extra ? 4 : 0) | width);
  // Codes from the escape on are stored one higher, so none equals it.
  if (code >= escape) ++code;
  out.push_back(escape);
  out.push_back(code);
  if (extra) out.push_back(static_cast<std::uint8_t>(lengthField >> 5));
  const std::size_t field = distance - 1;
  for (int i = 0; i <= width; ++i) out.push_back(static_cast<std::uint8_t>(field >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data) {
  const std::uint8_t escape = RarestByte(data);
  std::vector<std::uint8_t> out;
  out.reserve(kLzHeaderSize + data.size() + data.size() / 8 + 16);
  AppendU32(out, static_cast<std::uint32_t>(data.size()));
  AppendU32(out, 0);  // packed size, known at the end
  out.push_back(escape);

  // Entries are at most 4 GiB, so 32-bit positions suffice.
  constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  std::vector<std::uint32_t> head(std::size_t{1} << kHashBits, kNone);
  std::vector<std::uint32_t> previous(data.size(), kNone);
  const std::size_t size = data.size();
  auto insert = [&](std::size_t at) {
    if (at + kMinMatch > size) return;
    const std::uint32_t hash = HashAt(data.data() + at);
    previous[at] = head[hash];
    head[hash] = static_cast<std::uint32_t>(at);
  };

  std::size_t at = 0;
  while (at < size) {
    std::size_t bestLength = 0;
    std::size_t bestDistance = 0;
    if (at + kMinMatch <= size) {
      const std::size_t limit = std::min(kMaxMatch, size - at);
      std::uint32_t candidate = head[HashAt(data.data() + at)];
      for (int depth = 0; candidate != kNone && depth < kChainDepth; ++depth) {
        const std::size_t from = candidate;
        const std::size_t distance = at - from;
        if (distance > kMaxDistance) break;
        // Only a candidate that also matches at the best length so far can
        // beat it: most are turned away on that one byte.
        if (bestLength > 0 && data[from + bestLength] != data[at + bestLength]) {
          candidate = previous[from];
          continue;
        }
        const std::size_t length = MatchLength(data.data() + from, data.data() + at, limit);
        if (length > bestLength) {
          bestLength = length;
          bestDistance = distance;
          if (length == limit) break;
        }
        candidate = previous[from];
      }
    }
    if (bestLength >= kMinMatch && MatchCost(bestLength, bestDistance) < bestLength) {
      EmitMatch(out, escape, bestLength, bestDistance);
      for (std::size_t i = 0; i < bestLength; ++i) insert(at + i);
      at += bestLength;
    } else {
      out.push_back(data[at]);
      if (data[at] == escape) out.push_back(escape);
      insert(at);
      ++at;
    }
  }
  StoreU32(out.data() + 4, static_cast<std::uint32_t>(out.size()));
  return out;
}

}  // namespace YMB::Archive
