#pragma once
// The stage file: a 40-byte header and eight layers of one value per cell.
// Every value is a little-endian signed 32-bit int.
//
//   offset  field      meaning
//   0       width      map width in cells, 1..10000
//   4       height     map height in cells, 1..10000
//   8       start x    player start x in pixels
//   12      start y    player start y in pixels
//   16      word 4     kept with the others; the world gives it no meaning
//   20      chip set   number of the chip sheet, its transparent-chip table and
//                      its extras; 0 or more
//   24      4 words    read and ignored
//   40      layers     layer 0 first, each width x height values, row 0 first,
//                      each row from column 0
//
// So a file is 40 + 32 x width x height bytes. A shorter file is refused; a
// longer one loads with a warning. Both sides stop at 10000 cells because a
// map cell id is column + row x 10000.
//
// One reader serves the stage loader, the ymb-stage tool and the fuzz target:
// it checks the header before anything is allocated and reads the layers from
// a source the caller opened.

#include <cstddef>
#include <cstdint>
#include <string>

#include <functional>

#include "world/map/ByteSource.h"
#include "world/map/StageMapMemory.h"

namespace YMB::StageFile {

inline constexpr int kHeaderBytes = 40;
inline constexpr int kLayerCount = 8;
inline constexpr int kMaxSide = 10000;  // cell id = column + row x 10000
inline constexpr int kCellPixels = 32;

// The six header words the world keeps, in file order.
struct Header {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t startX = 0;
  std::int32_t startY = 0;
  std::int32_t word4 = 0;
  std::int32_t chipSet = 0;
  bool operator==(const Header&) const = default;
};

// 40 + 32 x width x height, for a header that passed the checks.
std::int64_t ExpectedSize(const Header& header);

// What the header check found. `reason` names the field, its value and the
// range it must lie in; it is empty when the header is accepted.
struct Verdict {
  std::string reason;
  bool trailingBytes = false;  // longer than announced: loads, with one warning
  bool accepted() const { return reason.empty(); }
};

// Decodes the first 40 bytes.
Header DecodeHeader(const std::uint8_t* bytes);
// Checks a header against the size of its file.
Verdict CheckHeader(const Header& header, std::int64_t fileSize);

// Reads and checks the header: the source's size must be known.
Verdict ReadHeader(MapData::ByteSource& source, Header& header);
// Reads one layer of width x height values into `cells` (already sized).
// False when the source ended early (the header check makes that rare).
bool ReadLayer(MapData::ByteSource& source, const Header& header, std::int32_t* cells);

// Reads the eight layers into storage allocated as rows = height, columns =
// width; `afterLayer`(layer) runs after each layer and may throw to abandon the
// read. Nothing is read while the storage is invalid or of another size.
// False when nothing could be read or the source ended early.
bool ReadLayers(MapData::ByteSource& source, const Header& header, StageMapMemory& memory,
                const std::function<void(int layer)>& afterLayer);

// The start point as the loader stores it: x and y truncated to the cell
// (toward zero), y then one cell up. Computed wide and held within int32.
std::int32_t AlignStartX(std::int32_t x);
std::int32_t AlignStartY(std::int32_t y);
// A start shortcut point (pointX, pointY) as pixels: (-1 - point) x 32, held
// within int32.
std::int32_t ShortcutPixel(std::int32_t point);

}  // namespace YMB::StageFile
