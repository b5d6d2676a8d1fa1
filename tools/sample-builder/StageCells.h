#pragma once
// Cell painting shared by the steps that lay out a sample stage's map.
#include <cstdint>
#include <vector>

#include "figures/ChipTexture.h"
#include "stage-file-writer/StageFileWriter.h"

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

// A trial stage of rooms hollowed out of rock: chip set 1, every cell a wall,
// the view at the map's left edge and the player dropping in at its middle.
inline YMB::StageFile::Image RockStage(int columns, int rows) {
  constexpr std::int32_t kWall = 1;
  constexpr std::int32_t kWallChip = 1;
  YMB::StageFile::Image image = YMB::StageFile::Image::Blank(columns, rows);
  image.chipSet = 1;
  image.startX = 0;
  image.startY = 32;
  Solid(image, 0, 0, columns, rows, kWall, kWallChip);
  return image;
}

// A room hollowed out of that rock from the second row down to the floor
// row, with a scroll stop in the top row beside each end to hold the view
// on it.
inline void HollowRoom(YMB::StageFile::Image& image, int column, int columns, int floorRow) {
  constexpr std::int32_t kScrollStop = 101;
  Solid(image, column, 1, columns, floorRow - 1, 0, 0);
  image.at(0, column - 1, 0) = kScrollStop;
  image.at(0, column + columns, 0) = kScrollStop;
}

// Trial stages of one-screen rooms side by side behind rock: each room 20
// columns wide, a room every 40 columns from the map's second column.
inline constexpr int kTrialRoomColumns = 20;
inline constexpr int kTrialRoomPitch = 40;
inline constexpr int TrialRoomColumn(int room) { return 1 + kTrialRoomPitch * room; }

// Those rooms hollowed out of the stage's rock, each down to `floorRow`.
inline void HollowTrialRooms(YMB::StageFile::Image& image, int rooms, int floorRow) {
  for (int room = 0; room < rooms; ++room) HollowRoom(image, TrialRoomColumn(room), kTrialRoomColumns, floorRow);
}

}  // namespace sample
