// The sample stage: "stage001.dat", 60 x 16 cells in three 20 x 16 rooms that
// use most attribute codes (walls, O_ edges, a ladder, needles, a pit under
// magma, water, ice, sand, shutters, a boss door), items and enemies, two
// background commands and an event cell; its variants for characters 1 and 2
// (other start points); the chip sheet "mapchip001.bmp" (16 x 8 chips), its
// transparent-chip table and the stage's capsule table.
#include <string>
#include <vector>

#include "BackgroundSamples.h"
#include "SampleStep.h"
#include "world/map/StageFileWriter.h"

namespace sample {
namespace {

using YMB::StageFile::Image;

constexpr int kWidth = 60;
constexpr int kHeight = 16;
constexpr int kSheetColumns = 16;
constexpr int kSheetRows = 8;

// Attribute codes as the map stores them.
enum Code : std::int32_t {
  kSpace = 0, kWall = 1, kNeedle = 2, kLadder = 3, kLadderTop = 4, kFallPit = 5, kShutterTop = 6, kShutter = 7,
  kBoss = 8, kWater = 9, kIce = 20, kDamageNeedle = 21, kMagma = 22, kWaterUp = 23, kSand = 24,
  kOSpace = 100, kOWall = 101,
};

// Chips of the sheet (row x 10000 + column) by use.
constexpr std::int32_t kWallChip = 1;
constexpr std::int32_t kLadderChip = 10002;
constexpr std::int32_t kNeedleChip = 10003;
constexpr std::int32_t kIceChip = 20004;
constexpr std::int32_t kSandChip = 20005;
constexpr std::int32_t kMagmaChip = 30006;
constexpr std::int32_t kShutterChip = 30007;
constexpr std::int32_t kBossChip = 40008;
constexpr std::int32_t kGrassChip = 50009;  // a front chip with transparent parts
constexpr std::int32_t kAnimatedWater = -100000;  // animated group 10 (water)

void Fill(Image& image, int layer, int column0, int row0, int columns, int rows, std::int32_t value) {
  for (int row = row0; row < row0 + rows; ++row) {
    for (int column = column0; column < column0 + columns; ++column) image.at(layer, column, row) = value;
  }
}

// A cell's attribute and its back chip together.
void Solid(Image& image, int column0, int row0, int columns, int rows, std::int32_t code, std::int32_t chip) {
  Fill(image, 0, column0, row0, columns, rows, code);
  Fill(image, 1, column0, row0, columns, rows, chip);
}

Image SampleStage(int startX, int startY) {
  Image image = Image::Blank(kWidth, kHeight);
  image.startX = startX;
  image.startY = startY;
  image.chipSet = 1;

  // Floor and ceiling everywhere; O_ walls where the view stops scrolling.
  Solid(image, 0, 13, kWidth, 3, kWall, kWallChip);
  Solid(image, 0, 0, kWidth, 1, kWall, kWallChip);
  Solid(image, 0, 1, 1, 12, kOWall, kWallChip);
  Solid(image, kWidth - 1, 1, 1, 12, kOWall, kWallChip);
  Fill(image, 0, 40, 1, 1, 3, kOSpace);

  // Room 0: a platform reached by a ladder, needles on the floor, a shutter.
  Solid(image, 5, 5, 7, 1, kWall, kWallChip);
  Solid(image, 8, 5, 1, 1, kLadderTop, kLadderChip);
  Solid(image, 8, 6, 1, 7, kLadder, kLadderChip);
  Solid(image, 14, 12, 2, 1, kNeedle, kNeedleChip);
  Solid(image, 19, 10, 1, 1, kShutterTop, kShutterChip);
  Solid(image, 19, 11, 1, 2, kShutter, kShutterChip);
  Fill(image, 2, 3, 12, 3, 1, kGrassChip);

  // Room 1: a pit under magma, a pool with its surface, an ice floor.
  Solid(image, 24, 13, 3, 1, kSpace, 0);
  Solid(image, 24, 14, 3, 1, kMagma, kMagmaChip);
  Solid(image, 24, 15, 3, 1, kFallPit, kMagmaChip);
  Fill(image, 0, 28, 9, 6, 1, kWaterUp);
  Fill(image, 0, 28, 10, 6, 3, kWater);
  Fill(image, 4, 28, 9, 6, 4, kAnimatedWater);
  Solid(image, 34, 13, 4, 1, kIce, kIceChip);

  // Room 2: sand on the floor, a damage needle, the boss door.
  Solid(image, 42, 11, 4, 2, kSand, kSandChip);
  Solid(image, 48, 12, 1, 1, kDamageNeedle, kNeedleChip);
  Solid(image, 58, 10, 1, 3, kBoss, kBossChip);

  // Objects: items in view and in a room, built-in and scripted enemies.
  image.at(3, 10, 12) = 5;
  image.at(3, 30, 8) = -150;
  image.at(3, 16, 12) = 1905;
  image.at(3, 18, 12) = 2105;
  image.at(3, 45, 10) = 30013;
  image.at(3, 52, 12) = -210;

  // Background commands over every room, one event cell.
  FillBackgroundLayers(image);
  image.at(7, 50, 12) = 3000;
  return image;
}

std::uint32_t ChipColor(int row, int column) {
  return static_cast<std::uint32_t>(0x30 + column * 12) << 16 | static_cast<std::uint32_t>(0x40 + row * 24) << 8 |
         static_cast<std::uint32_t>(0x80 + (row * kSheetColumns + column) % 128);
}

// Every chip of an odd column has a transparent (black) hole.
bool HasHole(int column) { return column % 2 == 1; }

std::vector<std::uint8_t> TransChipTable() {
  std::vector<std::int32_t> words = {kSheetColumns, kSheetRows};
  for (int column = 0; column < kSheetColumns; ++column) {
    for (int row = 0; row < kSheetRows; ++row) words.push_back(HasHole(column) ? 1 : 0);
  }
  std::vector<std::uint8_t> bytes;
  for (std::int32_t word : words) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(word >> shift));
  }
  return bytes;
}

Picture ChipSheet() {
  Picture sheet(kSheetColumns * 32, kSheetRows * 32);
  for (int row = 0; row < kSheetRows; ++row) {
    for (int column = 0; column < kSheetColumns; ++column) {
      sheet.fillRect(column * 32, row * 32, 32, 32, ChipColor(row, column));
      sheet.fillRect(column * 32, row * 32, 32, 2, 0xF0F0F0);  // a light top edge
      if (HasHole(column)) sheet.fillRect(column * 32 + 8, row * 32 + 8, 16, 16, 0x000000);
    }
  }
  return sheet;
}

void WriteStageSamples(const Context& context) {
  WriteFile(context, "data/common/stage/stage001.dat", YMB::StageFile::Encode(SampleStage(64, 384)));
  WriteFile(context, "data/stage_p/stage001.dat", YMB::StageFile::Encode(SampleStage(96, 352)));
  WriteFile(context, "data/stage/stage001.dat", YMB::StageFile::Encode(SampleStage(128, 384)));
  WriteFile(context, "data/common/graphic/mapchip/mapchip001.bmp", EncodeBmp(ChipSheet()));
  WriteFile(context, "data/graphic/mapchip/transchip001.dat", TransChipTable());
  WriteText(context, "data/stage/capsel001.ini",
            "[capsule0]\nroom_x = 1\nroom_y = 0\ncell_x = 2\ncell_y = 3\nmode = 0\n"
            "[capsule1]\nroom_x = -1\nroom_y = 0\ncell_x = 5\ncell_y = 4\nmode = 2\n");
}

YMB_SAMPLE_STEP("stage", WriteStageSamples);

}  // namespace
}  // namespace sample
