#pragma once
// Cell painting shared by the steps that lay out a sample stage's map.
#include <cstdint>
#include <vector>

#include "figures/ChipTexture.h"
#include "world/map/StageFileWriter.h"

namespace sample {

// A block of cells of one collision code (layer 0) and chip (layer 1).
inline void Solid(YMB::StageFile::Image& image, int column0, int row0, int columns, int rows, std::int32_t code,
                  std::int32_t chip) {
  for (int row = row0; row < row0 + rows; ++row) {
    for (int column = column0; column < column0 + columns; ++column) {
      image.at(0, column, row) = code;
      image.at(1, column, row) = chip;
    }
  }
}

// A wall torch (a light that moves with the world, kinds 4990 to 5019) at a
// cell: the light centres on the cell's top-left corner and its flames rise
// just below it, so the sconce hangs in the two cells under that corner.
inline void HangTorch(YMB::StageFile::Image& image, int column, int row, std::int32_t kind) {
  image.at(3, column, row) = kind;
  image.at(1, column - 1, row + 1) = kSconceLeftChip;
  image.at(1, column, row + 1) = kSconceRightChip;
}

// A torch out of doors: hung as above, its sconce on a post down to the
// floor whose top row is `floorRow`.
inline void StandTorch(YMB::StageFile::Image& image, int column, int row, std::int32_t kind, int floorRow) {
  HangTorch(image, column, row, kind);
  for (int post = row + 2; post < floorRow; ++post) {
    const bool foot = post == floorRow - 1;
    image.at(1, column - 1, post) = foot ? kPostFootLeftChip : kPostLeftChip;
    image.at(1, column, post) = foot ? kPostFootRightChip : kPostRightChip;
  }
}

// A 16 x 8 chip sheet's transparent-chip table with every chip opaque.
inline std::vector<std::uint8_t> OpaqueChipTable() {
  std::vector<std::int32_t> words = {16, 8};
  words.resize(2 + 16 * 8, 0);
  std::vector<std::uint8_t> bytes;
  for (std::int32_t word : words)
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(word >> shift));
  return bytes;
}

}  // namespace sample
