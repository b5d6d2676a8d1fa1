/*
 * Decodes and checks a stage file from a source the caller has opened, and fills layer storage the
 * caller has already sized. ReadHeader has to run first, because it consumes the 40 header bytes
 * and leaves the source at layer 0. ReadLayers then takes the layers in file order, with the
 * source's position as the only state carried along. The start point helpers are plain arithmetic,
 * done in 64 bits and clamped at the end.
 */
#include "world/map/StageFile.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

namespace YMB::StageFile {
namespace {

// Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more never shifts
// into a sign bit, and the host's byte order does not matter.
std::int32_t LoadI32(const std::uint8_t* at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
                                   static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24);
}

std::int32_t HoldInInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

std::string SideReason(const char* field, std::int32_t value) {
  return std::string(field) + " " + std::to_string(value) + " outside 1.." + std::to_string(kMaxSide);
}

}  // namespace

std::int64_t ExpectedSize(const Header& header) {
  // The 64-bit 4 leads the product so that all of it is computed wide: 10000 x 10000 cells take
  // 3,200,000,000 bytes, more than an int holds.
  return kHeaderBytes + std::int64_t{4} * kLayerCount * header.width * header.height;
}

Header DecodeHeader(const std::uint8_t* bytes) {
  Header header;
  header.width = LoadI32(bytes);
  header.height = LoadI32(bytes + 4);
  header.startX = LoadI32(bytes + 8);
  header.startY = LoadI32(bytes + 12);
  header.word4 = LoadI32(bytes + 16);
  header.chipSet = LoadI32(bytes + 20);
  return header;
}

// The first failed test gives the reason. Both sides are bounded before ExpectedSize multiplies
// them. A 20 x 15 map needs 40 + 32 x 300 = 9640 bytes: 9639 are refused, 9641 accepted with
// trailingBytes set.
Verdict CheckHeader(const Header& header, std::int64_t fileSize) {
  Verdict verdict;
  if (fileSize < kHeaderBytes) {
    verdict.reason = "file size " + std::to_string(fileSize) + " below the " + std::to_string(kHeaderBytes) +
                     "-byte header";
  } else if (header.width < 1 || header.width > kMaxSide) {
    verdict.reason = SideReason("width", header.width);
  } else if (header.height < 1 || header.height > kMaxSide) {
    verdict.reason = SideReason("height", header.height);
  } else if (header.chipSet < 0) {
    verdict.reason = "chip set " + std::to_string(header.chipSet) + " below 0";
  } else if (fileSize < ExpectedSize(header)) {
    verdict.reason = "file size " + std::to_string(fileSize) + " below the " + std::to_string(ExpectedSize(header)) +
                     " bytes of a " + std::to_string(header.width) + " x " + std::to_string(header.height) + " map";
  } else {
    verdict.trailingBytes = fileSize > ExpectedSize(header);
  }
  return verdict;
}

Verdict ReadHeader(MapData::ByteSource& source, Header& header) {
  std::uint8_t bytes[kHeaderBytes] = {};
  const std::size_t got = source.read(bytes, sizeof bytes);
  header = DecodeHeader(bytes);
  // A source whose size is unknown or disagrees with what it gives is judged by
  // what it gave.
  std::int64_t size = source.size();
  if (got < sizeof bytes) size = std::min<std::int64_t>(size, static_cast<std::int64_t>(got));
  return CheckHeader(header, size);
}

bool ReadLayer(MapData::ByteSource& source, const Header& header, std::int32_t* cells) {
  const std::size_t count = static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height);
  const std::size_t bytes = count * sizeof(std::int32_t);
  const std::size_t got = source.read(cells, bytes);
  // The count is in bytes, so the fill may start inside a cell. It comes before the swap, which
  // lets a cut cell keep its low bytes on either byte order.
  if (got < bytes) std::memset(reinterpret_cast<std::uint8_t*>(cells) + got, 0, bytes - got);
  if constexpr (std::endian::native == std::endian::big) {
    for (std::size_t i = 0; i < count; ++i) cells[i] = static_cast<std::int32_t>(__builtin_bswap32(static_cast<std::uint32_t>(cells[i])));
  }
  return got == bytes;
}

bool ReadLayers(MapData::ByteSource& source, const Header& header, StageMapMemory& memory,
                const std::function<void(int layer)>& afterLayer) {
  if (!memory.valid() || memory.rows() != header.height || memory.columns() != header.width) return false;
  bool complete = true;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    // ReadLayer stands left of the && so that it still runs after a short layer and zeroes the
    // layers that follow.
    complete = ReadLayer(source, header, memory.layerData(layer)) && complete;
    if (afterLayer) afterLayer(layer);
  }
  return complete;
}

std::int32_t AlignStartX(std::int32_t x) { return HoldInInt32(std::int64_t{x} / kCellPixels * kCellPixels); }

// 100 becomes 96 - 32 = 64, and 10 becomes -32. The clamp matters at the lowest int32, where one
// cell up would wrap.
std::int32_t AlignStartY(std::int32_t y) {
  return HoldInInt32(std::int64_t{y} / kCellPixels * kCellPixels - kCellPixels);
}

// Points count downward from -1: -1 gives pixel 0, -4 gives 96.
std::int32_t ShortcutPixel(std::int32_t point) { return HoldInInt32((std::int64_t{-1} - point) * kCellPixels); }

}  // namespace YMB::StageFile
