#pragma once
// The transparent-chip table of a chip set: how many columns (A) and rows (B)
// the chip sheet has and which sheet cells are wholly opaque.
//
// File "data/graphic/mapchip/transchip%03d.dat" (chip-set number), all values
// little-endian signed 32-bit:
//   offset 0  A      sheet columns
//   offset 4  B      sheet rows
//   offset 8  A x B  flags, column by column: for column j = 0..A-1 the flags of
//                    rows k = 0..B-1; 0 = the sheet cell is opaque, anything
//                    else = it has transparent parts
// Flags land in a 100 x 100 table [row][column], preset to 1 (transparent);
// flags of cells beyond row or column 99 are read and dropped. Reading stops
// at the end of the file. A negative A or B means no table.

#include <array>
#include <cstdint>

#include "world/map/ByteSource.h"

namespace YMB {

class TransChipTable {
 public:
  static constexpr int kSide = 100;

  // Loads the table of a chip set. A missing file leaves A = B = 0 and the
  // flags as they were.
  void load(int chipSet);
  // Reads a table from bytes laid out as above.
  void read(MapData::ByteSource& source);

  int columns() const { return columns_; }  // A
  int rows() const { return rows_; }        // B
  // The flags, [row][column]. The drawing reads the table with the map, as
  // Draw::MapCells: a chip value names a sheet cell or is an animated group
  // (negative), every value with no table; a valid front chip whose flag is 0
  // hides the back chip.
  const std::array<std::array<std::int32_t, kSide>, kSide>& flags() const { return flags_; }

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::array<std::array<std::int32_t, kSide>, kSide> flags_{};
};

}  // namespace YMB
