// Stage 2 of the sample game, the stage of the built-in enemy framework:
// "stage002.dat", three rooms in a row and the pictures of its scripted
// pieces (sample/data/script/enemy/Enemy_s32*.moss).
//
// The start room (two screens): a pen at the far left where a built-in
// indestructible walker paces, and a sunk pool where a swimmer leaps; a pod
// that always drops an item; a strong guard pacing a ledge overhead, which
// shrugs off the default shot; then a pit crossed on a one-way platform that
// carries its rider over and drifts back. The shaft room (two screens): a
// column of water that bobs over the floor, a lift in a well of the floor
// that carries its rider to the top of a high block, and a crusher over the
// block's top. The boss room, entered at floor level past the block, as
// stage 1's is.
#include <cmath>
#include <string>
#include <vector>

#include "SampleStep.h"
#include "StageBackdrops.h"
#include "StageLayout.h"
#include "figures/Creatures.h"
#include "figures/StageBosses.h"
#include "stage-file-writer/StageFileWriter.h"
#include "StageCells.h"

namespace sample {

namespace {

using YMB::StageFile::Image;

constexpr int kFloor = 13;  // rows 13 to 15 are floor
constexpr std::int32_t kSpace = 0;
constexpr std::int32_t kWall = 1;
constexpr std::int32_t kFallPit = 5;
constexpr std::int32_t kWater = 9;
constexpr std::int32_t kOWall = 101;
constexpr std::int32_t kWallChip = 1;
constexpr std::int32_t kBossChip = 40008;
constexpr std::int32_t kLedgeChip = 30006;
constexpr std::int32_t kAnimatedWater = -100000;

// Built-in kinds, placed by kind + facing (0 left, 1 right).
constexpr int kIndestructibleWalker = 220;
// Scripted pieces by script number.
enum Scripted : std::int32_t {
  kSwimmer = 32100, kItemPod = 32200, kStrongGuard = 32300, kDriftingPlatform = 32400, kWaterColumn = 32500,
  kLift = 32600, kCrusher = 32700, kBoss = 32900,
};

StageLayout MakeStage2Layout() {
  StageLayout layout;
  layout.width = 101;  // and the rock past the boss room, holding its far scroll stop
  layout.height = 16;
  layout.startX = 0;
  layout.startY = 32;
  layout.rooms = {
      {"start", 0, 0, 40, 16, "", "shaft", "", ""},
      {"shaft", 40, 0, 40, 16, "start", "boss", "", ""},
      {"boss", 80, 0, 20, 16, "shaft", "", "", ""},
  };
  return layout;
}

const StageLayout& Stage2Layout() {
  static const StageLayout layout = MakeStage2Layout();
  return layout;
}

// Rock everywhere, each room hollowed out above its floor, and the scroll
// stops beside each room in the top row.
void CarveRooms(Image& image, const StageLayout& layout) {
  Solid(image, 0, 0, layout.width, layout.height, kWall, kWallChip);
  for (const StageRoom& room : layout.rooms) {
    Solid(image, room.column, room.row + 1, room.columns, kFloor - 1, kSpace, 0);
    if (room.column > 0) Solid(image, room.column - 1, room.row, 1, 1, kOWall, kWallChip);
    if (room.column + room.columns < layout.width) Solid(image, room.column + room.columns, room.row, 1, 1, kOWall, kWallChip);
  }
}

void StartRoom(Image& image, const StageRoom& room) {
  const int c = room.column;
  // The pen: the walker cannot leave it, and the player never comes back to it.
  Solid(image, c + 3, kFloor - 2, 1, 2, kWall, kWallChip);
  image.at(3, c + 1, kFloor - 1) = kIndestructibleWalker + 1;
  // The pool, sunk two rows into the floor, with the swimmer in it.
  Solid(image, c + 4, kFloor, 4, 2, kWater, 0);
  for (int row = kFloor; row < kFloor + 2; ++row)
    for (int column = c + 4; column < c + 8; ++column) image.at(4, column, row) = kAnimatedWater;
  image.at(3, c + 5, kFloor) = kSwimmer;
  // The pod (64 pixels tall) stands on the floor ahead of where the player lands.
  image.at(3, c + 15, kFloor - 2) = kItemPod;
  // The guard's ledge, high over the floor.
  Solid(image, c + 20, kFloor - 5, 5, 1, kWall, kLedgeChip);
  image.at(3, c + 21, kFloor - 7) = kStrongGuard;
  // The pit, and the platform that drifts over it from its left edge.
  Solid(image, c + 28, kFloor, 8, 3, kFallPit, 0);
  image.at(3, c + 28, kFloor) = kDriftingPlatform;
}

// The lift's well (one row deep) at the block's foot; the block's top is the
// crusher's floor, and the block ends well before the boss room, so the
// player comes down to the floor and walks in.
constexpr int kBlockTop = kFloor - 7;

void ShaftRoom(Image& image, const StageRoom& room) {
  const int c = room.column;
  image.at(3, c + 3, kFloor - 10) = kWaterColumn;
  Solid(image, c + 9, kFloor, 3, 1, kSpace, 0);
  image.at(3, c + 9, kFloor) = kLift;
  Solid(image, c + 12, kBlockTop, 16, kFloor - kBlockTop, kWall, kWallChip);
  image.at(3, c + 18, 1) = kCrusher;
}

// The boss waits at the room's far side, made when the room has been entered
// (a negative value); the boss door is drawn on the rock at the far end (a
// door column there would hold a player who walked into it).
void BossRoom(Image& image, const StageRoom& room) {
  const int c = room.column;
  image.at(3, c + 14, kFloor - 4) = -kBoss;  // 128 pixels tall
  Solid(image, c + room.columns - 2, 1, 1, kFloor - 1, kSpace, kBossChip);
  Solid(image, c + room.columns - 1, 1, 1, kFloor - 1, kWall, kWallChip);
}

Image Stage2() {
  const StageLayout& layout = Stage2Layout();
  Image image = Image::Blank(layout.width, layout.height);
  image.startX = layout.startX;
  image.startY = layout.startY;
  image.chipSet = 1;
  CarveRooms(image, layout);
  StartRoom(image, layout.room("start"));
  ShaftRoom(image, layout.room("shaft"));
  BossRoom(image, layout.room("boss"));
  FillStageBackdrop(image, 2);
  return image;
}

constexpr std::uint32_t kClear = 0x000000;

// The water column's two frames side by side: a body of water deepening
// downwards under a rippled surface, with light running down it and
// bubbles rising; the ripples and bubbles move a step from frame to frame.
Picture WaterColumn(int width, int height) {
  Picture picture(width * 2, height, kClear);
  for (int frame = 0; frame < 2; ++frame) {
    Canvas cell(picture, frame * width, 0, width, height);
    for (int y = 0; y < height; ++y) cell.rect(0, y, width, 1, Mix(0x4A90E0, 0x1C3C90, static_cast<double>(y) / height));
    for (int x = 0; x < width; ++x) {
      const double crest = 5 + 3 * std::sin((x + frame * 12) * 6.283185 / 48.0);
      for (int y = 0; y < static_cast<int>(crest); ++y) cell.erase(x, y);
      cell.rect(x, crest, 1, 3, 0xC8E8FF);
    }
    for (int streak = 0; streak < 7; ++streak) {
      const double x = 6 + streak * 13 + 4 * Grain(streak, 1, 251);
      cell.rect(x, 14 + 20 * Grain(streak, 2, 251) + frame * 6, 2, 60 + 120 * Grain(streak, 3, 251), 0x70B0F0);
    }
    for (int bubble = 0; bubble < 12; ++bubble) {
      const double x = 8 + Grain(bubble, 1, 252) * (width - 16);
      const double y = 30 + std::fmod(Grain(bubble, 2, 252) * (height - 40) - frame * 10 + height, height - 40);
      cell.disc({x, y}, 2 + 2 * Grain(bubble, 3, 252), 0xB0D8FF);
      cell.disc({x - 0.8, y - 0.8}, 1, 0xF0F8FF);
    }
  }
  return picture;
}

void WriteStage2Samples(const Context& context) {
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(Stage2());
  WriteStageFile(context, "stage002.dat", stage);
  WriteStageBackdrop(context, 2);
  WriteFile(context, "data/graphic/enemy/e32100.bmp", EncodeBmp(CreatureSheet(Family::Fish, 0x40A0E0, 32, 32, 1, 2)));
  WriteFile(context, "data/graphic/enemy/e32200.bmp", EncodeBmp(CreatureSheet(Family::Plant, 0xC08030, 64, 64, 1, 2)));
  WriteFile(context, "data/graphic/enemy/e32300.bmp", EncodeBmp(CreatureSheet(Family::Knight, 0x707890, 64, 64, 1, 2)));
  WriteFile(context, "data/graphic/enemy/e32400.bmp", EncodeBmp(CreatureSheet(Family::Platform, 0x60C0A0, 96, 16, 1, 2)));
  WriteFile(context, "data/graphic/enemy/e32500.bmp", EncodeBmp(WaterColumn(96, 320)));
  WriteFile(context, "data/graphic/enemy/e32600.bmp", EncodeBmp(CreatureSheet(Family::Platform, 0xD0C040, 96, 16, 1, 2)));
  WriteFile(context, "data/graphic/enemy/e32700.bmp", EncodeBmp(CreatureSheet(Family::Block, 0x905050, 64, 64, 1, 2)));
  WriteFile(context, "data/graphic/enemy/e32900.bmp", EncodeBmp(BossSheet(StageBoss(2).family, StageBoss(2).colour, 128, 128, 1, 2)));
}

}  // namespace

// p1 the start, p2 the pit's screen, p3 the block's top past the crusher
// (the player drops in at the view's centre), pb the boss room: each the
// view's first column less one, and the top row.
std::string Stage2Points() { return "2,framework,-1,-1,19,-1,52,-1,79,-1\n"; }

YMB_SAMPLE_STEP("stage2", WriteStage2Samples);

}  // namespace sample
