// The stage gimmicks' sample data: stage 7, "stage007.dat", and the pictures
// and sounds its gimmicks use. Its rooms, in one band:
// - the gimmick room (two screens): conveyor cells and a breakable block on
//   the way, and above the way a shelf of moving platforms, falling and
//   blinking blocks, a laser, a flame vent, a drop and the collapsing ladder;
//   torches, candles, stars and the eye in the background;
// - the capsule room: capsule 1900 opens and carries the player to the ship
//   room; capsule 1901 waits for a boss not yet fought and stays shut;
// - the ship room (two screens, reached only by the capsule): the docked
//   flying ship and its guardian, four blocks that crumble once it is down,
//   and a wall too high to jump that the ship carries the player over;
// - the clock room, with its time limit, and the boss room.
#include <string>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "StageBackdrops.h"
#include "StageLayout.h"
#include "figures/Canvas.h"
#include "figures/ChipTexture.h"
#include "stage-file-writer/StageFileWriter.h"

namespace sample {

namespace {

using YMB::StageFile::Image;

// The rooms, and a column of rock past the boss room holding its far scroll
// stop, so the view never follows the player past the room's end.
constexpr int kWidth = 141;
// The rooms' band is 16 rows; under it, rock down to where the lowest view
// (the boss room's, held a few rows down since the ship) ends, so the rooms
// stand on a foundation instead of a floor slab over the backdrop.
constexpr int kBandRows = 16;
constexpr int kHeight = kBandRows + 5;
constexpr int kFloor = 13;
constexpr std::int32_t kWall = 1;
constexpr std::int32_t kBoss = 8;
constexpr std::int32_t kOWall = 101;
// The digit of ten-thousands marks a cell as a fall chip: the vertical
// scroll the flying ship switches on stops at it.
constexpr std::int32_t kFallMark = 10000;
constexpr std::int32_t kWallChip = 1;
constexpr std::int32_t kBossChip = 40008;
constexpr std::int32_t kCheckpoint = 190;
constexpr std::int32_t kBossEnemy = 30900;

struct Room {
  int column;
  int columns;
};
constexpr Room kGimmicks{0, 40};
constexpr Room kCapsules{40, 20};
constexpr Room kShip{60, 40};
constexpr Room kClock{100, 20};
constexpr Room kBossRoom{120, 20};

void Solid(Image& image, int column0, int row0, int columns, int rows, std::int32_t code, std::int32_t chip) {
  for (int row = row0; row < row0 + rows; ++row) {
    for (int column = column0; column < column0 + columns; ++column) {
      image.at(0, column, row) = code;
      image.at(1, column, row) = chip;
    }
  }
}

void Place(Image& image, int column, int row, std::int32_t kind) { image.at(3, column, row) = kind; }

// Rock, the rooms hollowed out between the ceiling row and the floor, and
// the scroll stops beside each room in the top row. The ship room is walled
// off on its left and cut by a high wall: only the capsule leads in, only the
// ship over the wall.
void Carve(Image& image) {
  Solid(image, 0, 0, kWidth, kHeight, kWall, kWallChip);
  for (const Room& room : {kGimmicks, kCapsules, kShip, kClock, kBossRoom}) {
    Solid(image, room.column, 1, room.columns, kFloor - 1, 0, 0);
    if (room.column > 0) Solid(image, room.column - 1, 0, 1, 1, kOWall, kWallChip);
    if (room.column + room.columns < kWidth) Solid(image, room.column + room.columns, 0, 1, 1, kOWall, kWallChip);
  }
  Solid(image, kShip.column, 1, 1, kFloor - 1, kWall, kWallChip);
  // The band's top and bottom rows bound the vertical scroll, so the view
  // keeps to the band and still meets the scroll stops of row 0.
  for (int column = 0; column < kWidth; ++column) {
    image.at(0, column, 0) += kFallMark;
    image.at(0, column, kBandRows - 1) += kFallMark;
  }
  // A wall across the ship room, too high to jump: the ship carries the
  // player over it, and beyond it the way goes on to the clock room.
  Solid(image, kShip.column + 28, 8, 1, kFloor - 8, kWall, kWallChip);
  // Further on, a wall hanging from the ceiling knocks the rider off the
  // rising ship before it reaches the ceiling.
  Solid(image, kShip.column + 34, 1, 1, 4, kWall, kWallChip);
}

void GimmickRoom(Image& image) {
  const int c = kGimmicks.column;
  // On the way: two conveyor cells over the floor, a breakable block.
  Place(image, c + 12, kFloor - 1, 900);
  Place(image, c + 13, kFloor - 1, 900);
  Place(image, c + 30, kFloor - 1, 700);
  Place(image, c + 22, kFloor - 2, kCheckpoint);
  // The shelf above the way (the player enters left of it) and what moves
  // over it.
  Solid(image, c + 12, 6, 26, 1, kWall, kWallChip);
  Place(image, c + 13, 5, 9000);
  Place(image, c + 15, 5, 9010);
  Place(image, c + 17, 5, 800);
  Place(image, c + 19, 5, 8350);
  Place(image, c + 21, 2, 710);
  Place(image, c + 23, 3, 90300);
  Place(image, c + 25, 4, 204331);
  Place(image, c + 28, 3, 401321);
  Place(image, c + 31, 3, 512020);
  Place(image, c + 34, 4, 902105);
  Place(image, c + 36, 4, 70010);
  // Behind the start, a ledge with the ladder that collapses under a climber.
  Solid(image, c + 1, 6, 3, 1, kWall, kWallChip);
  Place(image, c + 4, 6, 890);
  // The background: torches, candles, stars and the eye.
  Place(image, c + 2, 8, 5000);
  // The torch's sconce, in the two cells under the light's corner.
  image.at(1, c + 1, 9) = kSconceLeftChip;
  image.at(1, c + 2, 9) = kSconceRightChip;
  Place(image, c + 18, 8, 5020);
  Place(image, c + 26, 9, 5061);
  Place(image, c + 27, 9, 5062);
  for (int star = 0; star < 4; ++star) Place(image, c + 3 + 9 * star, 1, 6300 + star);
  Place(image, c + 16, 9, 6000);
}

// A capsule's frame reaches a cell into the floor, so a player standing on
// the floor is wholly inside its hit box.
void CapsuleRoom(Image& image) {
  const int c = kCapsules.column;
  Place(image, c + 6, kFloor - 3, 1901);
  Place(image, c + 12, kFloor - 3, 1900);
}

void ShipRoom(Image& image) {
  const int c = kShip.column;
  // The ship's frame reaches below the floor; its guardian's core is at the
  // height of a standing player's shots.
  Place(image, c + 8, 9, 2000);
  for (int block = 0; block < 4; ++block) Place(image, c + 24 + 3 * block, kFloor - 4, 2020);
}

void ClockRoom(Image& image) { Place(image, kClock.column + 2, 3, 6100 + 1); }

// The boss door lets the player in and not back out; the room's far wall
// ends the stage.
void BossRoom(Image& image) {
  const int c = kBossRoom.column;
  Place(image, c + 14, kFloor - 4, -kBossEnemy);
  Solid(image, c, 1, 1, kFloor - 1, kBoss, kBossChip);
  Solid(image, c + kBossRoom.columns - 1, 1, 1, kFloor - 1, kWall, kWallChip);
}

Image Stage7() {
  Image image = Image::Blank(kWidth, kHeight);
  image.startX = 0;
  image.startY = 32;
  image.chipSet = 7;  // stage 1's chips in the stage's tint (TintedChipSamples.cpp)
  Carve(image);
  GimmickRoom(image);
  CapsuleRoom(image);
  ShipRoom(image);
  ClockRoom(image);
  BossRoom(image);
  FillStageBackdrop(image, 7);
  return image;
}

// A record moves the view by whole rooms and the player by cells from where
// it stands. Capsule 0 (kind 1900) leads one room right, into the ship room
// near its left wall; capsule 1 (kind 1901) waits for the boss of stage 3.
std::string CapsuleTable() {
  return "[capsule0]\nroom_x = 1\nroom_y = 0\ncell_x = -9\ncell_y = 0\nmode = 0\n"
         "[capsule1]\nroom_x = 1\nroom_y = 0\ncell_x = 0\ncell_y = 0\nmode = 3\n";
}

struct Sheet {
  const char* path;  // under "data/common/graphic/"
  int cellWidth;
  int cellHeight;
  int rows;
  int columns;
  std::uint32_t colour;
  // A part drawn in every cell in its own colour: the guardian's core, the
  // ship's deck (left, top, width, height; none when 0 wide).
  int markX = 0;
  int markY = 0;
  int markWidth = 0;
  int markHeight = 0;
  std::uint32_t markColour = 0;
  // Rows left transparent at each cell's top: the overlay drawn over the
  // ship's rider shows only the hull below the deck.
  int clearRows = 0;
};

// The flying ship's deck lies 138 rows down its picture (its hit box's top,
// 126, less the picture's shift of -12); the ship flies right, its picture
// mirrored, so the deck's 60 pixels (hit box 128 to 188 less the shift of
// 32) are columns 164 to 223 of the picture as stored.
constexpr int kDeckRow = 138;

constexpr Sheet kSheets[] = {
    {"enemy/e2000.bmp", 384, 320, 3, 1, 0x6070A0, 118, 76, 22, 22, 0xF03030},
    {"enemy/e2000_damage.bmp", 384, 320, 3, 1, 0xF0F0F0, 118, 76, 22, 22, 0xF0F030},
    {"enemy/e2000_dock.bmp", 384, 320, 3, 1, 0x505868, 160, 126, 60, 8, 0xD0D0D0},
    {"enemy/e2000_fly.bmp", 320, 320, 3, 1, 0x7080B0, 164, kDeckRow - 8, 60, 8, 0xD0D0D0},
    {"enemy/e2001.bmp", 320, 320, 3, 1, 0x303850, 40, 230, 240, 40, 0x404868, kDeckRow},
    {"effect/boss_marker.bmp", 96, 96, 1, 1, 0xE04040},
    {"mapchip/block_016.bmp", 32, 128, 1, 3, 0x907050},  // the capsule: CapsuleSamples.cpp
    {"mapchip/floor.bmp", 32, 32, 1, 4, 0x708090},       {"mapchip/block.bmp", 32, 32, 1, 4, 0x8090A0},
    // Two cells side by side: a circling platform turns its frame (the
    // column) every 20 frames.
    {"mapchip/block_4x4.bmp", 128, 128, 1, 2, 0x6080A0}, {"enemy/e700.bmp", 32, 32, 1, 4, 0xA08060},
    {"mapchip/floor_large.bmp", 256, 256, 1, 2, 0x587090},
    {"enemy/e8000.bmp", 32, 32, 2, 4, 0xE07030},         {"enemy/e90000.bmp", 32, 32, 2, 4, 0xF03030},
    {"effect/peye_body.bmp", 64, 32, 1, 2, 0xC0A0A0},    {"effect/peye_eye.bmp", 32, 32, 1, 1, 0x302020},
    {"effect/peye_white.bmp", 64, 32, 1, 1, 0xF0F0F0},    {"effect/erec_spark.bmp", 32, 32, 1, 4, 0xF0E060},
};

// The flying ship's sheets are a hull with portholes, the rest riveted
// plates with lit top edges; the mark goes over either.
void Plate(Canvas& cell, const Sheet& sheet, bool hull) {
  const double w = cell.width();
  const double h = cell.height();
  if (hull) {
    cell.polygon({{w * 0.02, h * 0.35}, {w * 0.98, h * 0.35}, {w * 0.85, h * 0.8}, {w * 0.15, h * 0.8}}, sheet.colour);
    cell.polygon({{w * 0.3, h * 0.35}, {w * 0.4, h * 0.12}, {w * 0.65, h * 0.12}, {w * 0.72, h * 0.35}},
                 Shade(sheet.colour, 0.8));
    for (double x = 0.2; x < 0.85; x += 0.12) cell.disc({w * x, h * 0.55}, h * 0.035, 0xF0E080);
  } else {
    cell.rect(1, 1, w - 2, h - 2, sheet.colour);
    cell.rect(1, 1, w - 2, 2, Shade(sheet.colour, 1.35));
    cell.rect(1, h - 3, w - 2, 2, Shade(sheet.colour, 0.55));
    if (w >= 16 && h >= 16) {
      for (double x : {4.0, w - 6.0})
        for (double y : {5.0, h - 7.0}) cell.rect(x, y, 2, 2, Shade(sheet.colour, 0.6));
    }
  }
  cell.shadeDrawn(0.4, sheet.colour & 0xFF);
  if (sheet.markWidth > 0) cell.rect(sheet.markX, sheet.markY, sheet.markWidth, sheet.markHeight, sheet.markColour);
  cell.outline(0x141018);
}

Picture Cells(const Sheet& sheet) {
  Picture picture(sheet.cellWidth * sheet.columns, sheet.cellHeight * sheet.rows, kTransparent);
  const bool hull = std::string(sheet.path).rfind("enemy/e200", 0) == 0;
  for (int row = 0; row < sheet.rows; ++row) {
    for (int column = 0; column < sheet.columns; ++column) {
      Canvas cell(picture, column * sheet.cellWidth, row * sheet.cellHeight, sheet.cellWidth, sheet.cellHeight);
      Plate(cell, sheet, hull);
      if (sheet.clearRows > 0) {
        picture.fillRect(column * sheet.cellWidth, row * sheet.cellHeight, sheet.cellWidth, sheet.clearRows,
                         kTransparent);
        // The hull's cut edge along the deck.
        cell.rect(sheet.cellWidth * 0.05, sheet.clearRows, sheet.cellWidth * 0.9, 2, Shade(sheet.colour, 1.6));
      }
    }
  }
  return picture;
}

struct Tone {
  const char* name;
  double seconds;
  double fromHz;
  double toHz;
  bool square;
};

constexpr Tone kTones[] = {{"wing", 0.10, 220.0, 160.0, false}, {"time", 0.15, 880.0, 880.0, true},
                           {"hurry", 0.10, 600.0, 300.0, true}, {"laser", 0.20, 1500.0, 1400.0, true},
                           {"erec", 0.20, 900.0, 400.0, true}, {"candle", 0.12, 700.0, 1100.0, false},
                           // The blinking blocks' appearing sound.
                           {"block01", 0.08, 500.0, 750.0, true}};

void WriteStage7Samples(const Context& context) {
  for (const Sheet& sheet : kSheets)
    WriteFile(context, std::string("data/common/graphic/") + sheet.path, EncodeBmp(Cells(sheet)));
  for (const Tone& tone : kTones) {
    WriteFile(context, std::string("data/common/sound/") + tone.name + ".wav",
              EncodeWav(Blip(tone.seconds, tone.fromHz, tone.toHz, tone.square), 1, 22050));
  }
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(Stage7());
  WriteStageFile(context, "stage007.dat", stage);
  WriteStageBackdrop(context, 7);
  WriteText(context, "data/stage/capsel007.ini", CapsuleTable());
}

}  // namespace

// p1 the gimmick room, p2 the capsule room, p3 the clock room, pb the boss
// room (each the view's first column less one, and the top row).
std::string Stage7Points() {
  return "7,gimmicks,-1,-1," + std::to_string(kCapsules.column - 1) + ",-1," + std::to_string(kClock.column - 1) +
         ",-1," + std::to_string(kBossRoom.column - 1) + ",3\n";
}

YMB_SAMPLE_STEP("stage7-gimmicks", WriteStage7Samples);

}  // namespace sample
