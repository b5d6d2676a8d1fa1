// The sample game's stages. Stage 1: "stage001.dat", four rooms of StageLayout.h
// laid out in chips: the start room (two screens: needles, a pit, ice, a
// step), the ladder room, the lower hall reached down the ladder (two
// screens: water, a damage needle, the checkpoint) and the boss room through
// a doorway; items, the scripted walker, aiming flyer and turret, and the
// scripted boss. The same map serves every player kind's folder. Also the
// chip sheet "mapchip001.bmp" (16 x 8 chips), its transparent-chip table and
// the stage's capsule table. Stage 5: "stage005.dat", the enemy shots' room.
#include <string>
#include <vector>

#include "SampleStep.h"
#include "SnowRoomSamples.h"
#include "Stage1Chips.h"
#include "StageBackdrops.h"
#include "StageLayout.h"
#include "figures/ChipTexture.h"
#include "stage-file-writer/StageFileWriter.h"

namespace sample {
namespace {

using YMB::StageFile::Image;

constexpr int kSheetColumns = 16;
constexpr int kSheetRows = 8;
constexpr int kRoomRows = 16;
constexpr int kFloorRow = 13;  // of a room: rows 13 to 15 are floor
// A pit runs this many rows down, so a fall leaves the view before it ends.
constexpr int kPitDepth = 10;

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
constexpr std::int32_t kShutterChip = 30007;  // the movement stage's shutter
constexpr std::int32_t kBossChip = 40008;
constexpr std::int32_t kGrassChip = 50009;  // a front chip with transparent parts
constexpr std::int32_t kAnimatedWater = -100000;  // animated group 10 (water)

// Map objects: items by id, scripted enemies by their script number.
enum Object : std::int32_t {
  kSmallWeaponRefill = 120, kLargeWeaponRefill = 130, kExtraLife = 140, kCoin = 160, kPoints = 170,
  kCheckpoint = 190,
  kWalker = 30100, kAimingFlyer = 30200, kTurret = 30300, kBossEnemy = 30900,
};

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

// Rock everywhere, then each room hollowed out with its floor and ceiling,
// and the scroll stops at both sides in the row above it. A layout ends in a
// column of rock past its last room, which holds that room's far stop.
void CarveRooms(Image& image, const StageLayout& layout) {
  Solid(image, 0, 0, layout.width, layout.height, kWall, kWallChip);
  for (const StageRoom& room : layout.rooms) {
    Solid(image, room.column, room.row + 1, room.columns, kFloorRow - 1, kSpace, 0);
    const int stopRow = room.row == 0 ? 0 : room.row - 1;
    if (room.column > 0) Solid(image, room.column - 1, stopRow, 1, 1, kOWall, kWallChip);
    if (room.column + room.columns < layout.width) Solid(image, room.column + room.columns, stopRow, 1, 1, kOWall, kWallChip);
  }
}

// The start room: needles to jump, a pit, an ice run, a step; the walker and
// the flyer; a coin over the needles and points on the step. The player
// enters at the screen's centre, 272 pixels in; every gap is wide enough for
// a player with a single point of life to clear it.
void StartRoom(Image& image, const StageRoom& room) {
  const int c = room.column, floor = room.row + kFloorRow;
  Fill(image, 2, c + 1, floor - 1, 4, 1, kGrassChip);
  Solid(image, c + 13, floor - 1, 1, 1, kNeedle, kNeedleChip);
  Solid(image, c + 19, floor, 3, kPitDepth, kFallPit, 0);
  Solid(image, c + 24, floor, 6, 1, kIce, kIceChip);
  Solid(image, c + 33, floor - 2, 4, 2, kWall, kWallChip);
  image.at(3, c + 13, floor - 4) = kCoin;
  image.at(3, c + 34, floor - 4) = kPoints;
  image.at(3, c + 27, floor - 2) = kWalker;  // 64 pixels tall, standing on the floor
  image.at(3, c + 38, floor - 8) = kAimingFlyer;
}
// The ladder room: a turret on a ledge, weapon energy, and the ladder down
// through the floor into the hall.
void LadderRoom(Image& image, const StageRoom& room, const StageRoom& below) {
  const int c = room.column, floor = room.row + kFloorRow;
  Solid(image, c + 13, floor - 4, 5, 1, kWall, kWallChip);
  image.at(3, c + 15, floor - 6) = kTurret;  // 64 pixels tall, on the ledge
  image.at(3, c + 4, floor - 1) = kSmallWeaponRefill;
  const int ladder = c + 9;
  Solid(image, ladder, floor, 1, 1, kLadderTop, kLadderChip);
  Solid(image, ladder, floor + 1, 1, below.row + kFloorRow - floor - 1, kLadder, kLadderChip);
}

// The hall: the ladder comes down at its left, then the checkpoint, a pool,
// a damage needle and the doorway into the boss room.
void Hall(Image& image, const StageRoom& room) {
  const int c = room.column, floor = room.row + kFloorRow;
  image.at(3, c + 4, floor - 2) = kCheckpoint;
  Fill(image, 0, c + 14, floor - 5, 8, 1, kWaterUp);
  Fill(image, 0, c + 14, floor - 4, 8, 4, kWater);
  Fill(image, 4, c + 14, floor - 5, 8, 5, kAnimatedWater);
  image.at(3, c + 17, floor - 3) = kLargeWeaponRefill;
  Solid(image, c + 27, floor - 1, 1, 1, kDamageNeedle, kNeedleChip);
  image.at(3, c + 24, floor - 2) = kWalker;
  // Over the pool, so it stays behind once the player is in the boss room.
  image.at(3, c + 18, floor - 7) = kAimingFlyer;
  image.at(3, c + 36, floor - 1) = kExtraLife;
  // The wall in the last column, with a doorway three cells tall at the floor
  // into the boss room.
  const int door = c + room.columns - 1;
  Solid(image, door, room.row + 1, 1, kFloorRow - 4, kWall, kWallChip);
}

// The boss room: the boss waits at its far side, before the boss door drawn
// on the rock (a door column there would hold a player who walked into it).
// The boss belongs to the room (a negative value), so it is made when the
// room has been entered, not while the screen scrolls toward it.
void BossRoom(Image& image, const StageRoom& room) {
  const int c = room.column, floor = room.row + kFloorRow;
  image.at(3, c + 14, floor - 4) = -kBossEnemy;  // 128 pixels tall
  Solid(image, c + room.columns - 2, room.row + 1, 1, kFloorRow - 1, kSpace, kBossChip);
  Solid(image, c + room.columns - 1, room.row + 1, 1, kFloorRow - 1, kWall, kWallChip);
}

// A start point's player enters 112 pixels above the view, at its centre,
// and falls until it meets rock. Over a room with rock above it, a shaft
// through the ceiling there lets the player fall in while the view stands
// where the way in leaves it, at the room's top.
void EntryShaft(Image& image, const StageRoom& room) {
  const int centre = room.column + 10;
  Solid(image, centre - 2, room.row - 5, 5, 6, kSpace, 0);
}

Image Stage1(const StageLayout& layout) {
  Image image = Image::Blank(layout.width, layout.height);
  image.startX = layout.startX;
  image.startY = layout.startY;
  image.chipSet = 1;
  CarveRooms(image, layout);
  StartRoom(image, layout.room("start"));
  LadderRoom(image, layout.room("ladder"), layout.room("hall"));
  Hall(image, layout.room("hall"));
  BossRoom(image, layout.room("boss"));
  EntryShaft(image, layout.room("boss"));
  DecorateStage(image, layout);
  return image;
}

// Stage 5, the enemy shots' stage: one room two screens wide. The volley
// turret stands on a ledge in the first screen, right of where the player
// enters, and fires the built-in shot kinds in turn, with a crawling spark
// after each round; a one-cell step on the floor between them gives the
// spark a wall to climb. Past it, stage 1's boss room with a step at its
// door over the boss's low shots.
constexpr std::int32_t kVolleyTurret = 30310;
// A trigger platform: 1 a frame to the left, not stopped by the map.
constexpr std::int32_t kLevelTrigger = 71010;
// A trigger platform that sinks 1 a frame until the map stops it (facing
// digit 1: down).
constexpr std::int32_t kSinkingTrigger = 70101;

StageLayout MakeStage5Layout() {
  StageLayout layout;
  layout.width = 61;  // and the rock past the boss room, holding its far scroll stop
  layout.height = 16;
  layout.startX = 0;
  layout.startY = 32;
  layout.rooms = {{"volley", 0, 0, 40, 16, "", "boss", "", ""}, {"boss", 40, 0, 20, 16, "volley", "", "", ""}};
  return layout;
}

const StageLayout& Stage5Layout() {
  static const StageLayout layout = MakeStage5Layout();
  return layout;
}

Image Stage5(const StageLayout& layout) {
  Image image = Image::Blank(layout.width, layout.height);
  image.startX = layout.startX;
  image.startY = layout.startY;
  image.chipSet = 1;
  CarveRooms(image, layout);
  const StageRoom& room = layout.room("volley");
  const int c = room.column, floor = room.row + kFloorRow;
  Solid(image, c + 17, floor - 3, 4, 1, kWall, kWallChip);
  image.at(3, c + 18, floor - 5) = kVolleyTurret;  // 64 pixels tall, on the ledge
  Solid(image, c + 13, floor - 1, 1, 1, kWall, kWallChip);
  // Behind the start, where the round's watchers never go, a trigger
  // platform flush with the floor in a shallow trench: it carries a rider
  // left and stops 64 pixels inside the screen (passing through the map).
  Solid(image, c + 5, floor, 3, 1, kSpace, 0);
  image.at(3, c + 6, floor) = kLevelTrigger;
  // Past it, a cell from the room's left end, a platform flush with the
  // floor over a pit a cell deep: it sinks under its rider onto the pit's
  // floor, and as stage 5 keeps its trigger platforms, rises back to its row.
  Solid(image, c + 1, floor, 2, 2, kSpace, 0);
  image.at(3, c + 1, floor) = kSinkingTrigger;
  FillStageBackdropRoom(image, 5, room.column, room.row, room.columns, room.rows);
  AddSnowAndTorch(image, room, floor);
  const StageRoom& boss = layout.room("boss");
  Solid(image, boss.column + 1, floor - 2, 3, 2, kWall, kWallChip);
  BossRoom(image, boss);
  FillStageBackdropRoom(image, 5, boss.column, boss.row, boss.columns, boss.rows);
  return image;
}

std::uint32_t ChipColor(int row, int column) {
  return static_cast<std::uint32_t>(0x30 + column * 12) << 16 | static_cast<std::uint32_t>(0x40 + row * 24) << 8 |
         static_cast<std::uint32_t>(0x80 + (row * kSheetColumns + column) % 128);
}

// Every chip of an odd column is drawn with the transparent colour.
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

// What each chip of the sheet shows: the chips the stages use by name, the
// rest plain stone (round, with transparent corners, where the table makes
// the chip transparent).
ChipLook LookOf(int row, int column) {
  switch (row * 10000 + column) {
    case kLadderChip: return ChipLook::Ladder;
    case kNeedleChip: return ChipLook::Needles;
    case kIceChip: return ChipLook::Ice;
    case kShutterChip: return ChipLook::Shutter;
    case kBossChip: return ChipLook::BossDoor;
    case kGrassChip: return ChipLook::Grass;
    case kSconceLeftChip: return ChipLook::SconceLeft;
    case kSconceRightChip: return ChipLook::SconceRight;
    default: break;
  }
  if (row == 0) return ChipLook::Brick;
  return HasHole(column) ? ChipLook::RoundStone : ChipLook::Stone;
}

Picture ChipSheet() {
  Picture sheet(kSheetColumns * 32, kSheetRows * 32);
  for (int row = 0; row < kSheetRows; ++row) {
    for (int column = 0; column < kSheetColumns; ++column) {
      Canvas chip(sheet, column * 32, row * 32, 32, 32);
      DrawChip(chip, LookOf(row, column), ChipColor(row, column), row * kSheetColumns + column);
    }
  }
  return sheet;
}

// A start point as "stage_point.csv" stores it: the start scroll, x and y,
// each as -1 - scroll / 32. A room's scroll puts its top-left cell at the
// screen's corner (less the 16 pixels the view hides at the top), and the
// player enters at the screen's centre.
std::string PointFields(const StageRoom& room) {
  return std::to_string(room.column - 1) + "," + std::to_string(room.row - 1);
}

// The start-up shortcut's points of stage 1: p1 the start, p2 the ladder
// room, p3 the hall by its checkpoint (entered down the ladder's shaft), pb
// the boss room.
// Stage 5: p1, p2 and p3 the volley room's start, pb the boss room.
std::string StartPoints(const StageLayout& layout) {
  const std::string volley = PointFields(Stage5Layout().room("volley"));
  const std::string volleyBoss = PointFields(Stage5Layout().room("boss"));
  return "stage,name,p1x,p1y,p2x,p2y,p3x,p3y,pbx,pby\n1,sample," + PointFields(layout.room("start")) + "," +
         PointFields(layout.room("ladder")) + "," + PointFields(layout.room("hall")) + "," +
         PointFields(layout.room("boss")) + "\n5,volley," + volley + "," + volley + "," + volley + "," +
         volleyBoss + "\n" + Stage2Points() + Stage3Points() + Stage4Points() + BossStagePoints() + Stage7Points() +
         GroupStagePoints() + FinalStagePoints() + GimmickTrialPoints() + ShotTrialPoints() + WeaponTrialPoints() +
         EffectTrialPoints() + ScriptTrialPoints() + WorldTrialPoints() +
         FrostTrialPoints() + LedgerRoomPoints() + DrawTrialPoints() + WallTrialPoints();
}

void WriteStageSamples(const Context& context) {
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(Stage1(Stage1Layout()));
  const std::vector<std::uint8_t> volley = YMB::StageFile::Encode(Stage5(Stage5Layout()));
  WriteStageFile(context, "stage001.dat", stage);
  WriteStageFile(context, "stage005.dat", volley);
  WriteStageBackdrop(context, 5);
  WriteText(context, "data/common/stage/stage_point.csv", StartPoints(Stage1Layout()));
  WriteFile(context, "data/common/graphic/mapchip/mapchip001.bmp", EncodeBmp(ChipSheet()));
  WriteFile(context, "data/graphic/mapchip/transchip001.dat", TransChipTable());
  WriteText(context, "data/stage/capsel001.ini",
            "[capsule0]\nroom_x = 1\nroom_y = 0\ncell_x = 2\ncell_y = 3\nmode = 0\n"
            "[capsule1]\nroom_x = -1\nroom_y = 0\ncell_x = 5\ncell_y = 4\nmode = 2\n");
}

YMB_SAMPLE_STEP("stage", WriteStageSamples);

}  // namespace

Picture Stage1ChipSheet() { return ChipSheet(); }
std::vector<std::uint8_t> Stage1TransChipTable() { return TransChipTable(); }

}  // namespace sample
