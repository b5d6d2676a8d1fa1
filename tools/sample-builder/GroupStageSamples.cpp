// Stages 9 to 13 of the sample game: stage 9 closes the select's first page,
// 10 to 12 and 13 make its second. Each "stage0NN.dat" is a start room two
// screens wide, with its own terrain, a few built-in field enemies and
// lights, and a boss room one screen wide whose scripted boss
// (sample/data/script/enemy/Enemy_s5NN00.moss) waits at its far side. Each
// stage has its own chip set ("mapchip0NN.bmp") and long and middle
// backgrounds, tinted in its colour and labelled with its number, its boss's
// picture and a short piece of music.
#include <cstdio>
#include <string>
#include <vector>

#include "LabelFont.h"
#include "SampleStep.h"
#include "SoundSynth.h"
#include "StageLayout.h"
#include "StageBackdrops.h"
#include "StageCells.h"
#include "figures/Creatures.h"
#include "figures/StageBosses.h"
#include "world/map/StageFileWriter.h"

namespace sample {

namespace {

using YMB::StageFile::Image;

constexpr int kStartColumns = 40;  // the start room: two screens
constexpr int kBossColumns = 20;
// Past the boss room, a column of rock holds its far scroll stop, so the view
// stops at the room's end instead of following the player off the map.
constexpr int kMapEnd = kStartColumns + kBossColumns;
constexpr int kWidth = kMapEnd + 1;
constexpr int kHeight = 16;
constexpr int kFloor = 13;  // rows 13 to 15 are floor
constexpr int kPitDepth = 3;

enum Code : std::int32_t {
  kSpace = 0, kWall = 1, kNeedle = 2, kFallPit = 5, kBossWall = 8, kWater = 9, kIce = 20, kOWall = 101,
};

constexpr std::int32_t kWallChip = 1;
constexpr std::int32_t kNeedleChip = 10003;
constexpr std::int32_t kIceChip = 20004;
constexpr std::int32_t kBossChip = 40008;
constexpr std::int32_t kAnimatedWater = -100000;

// Background lights and stars of the built-in kinds.
constexpr std::int32_t kTorch = 5000;
constexpr std::int32_t kCandle = 5020;
constexpr std::int32_t kStar = 6300;

struct GroupStage {
  int stage;
  const char* name;  // the stage_point.csv name
  std::uint32_t colour;
  int boss;           // the boss's script kind
  int bossCells;      // how tall the boss stands, in cells
  std::vector<int> notes;  // its music
};

const std::vector<GroupStage>& Stages() {
  static const std::vector<GroupStage> stages = {
      {9, "ruins", 0xA07850, 50900, 3, {0, 3, 7, 3, 5, 8}},
      {10, "frost", 0x5090C0, 51000, 3, {}},
      {11, "tower", 0x70A060, 51100, 3, {0, 5, 9, 5, 2, 7}},
      {12, "thorns", 0xB05070, 51200, 3, {0, 3, 6, 10, 6, 3}},
      {13, "keep", 0x8070B0, 51300, 4, {0, 1, 5, 8, 7, 5}},
  };
  return stages;
}

// An object cell: a built-in kind (its facing in the last digit) or a light.
void Place(Image& image, int column, int row, std::int32_t value) { image.at(3, column, row) = value; }

// A pool sunk into the floor, its water animated.
void Pool(Image& image, int column, int columns, int depth) {
  Solid(image, column, kFloor, columns, depth, kWater, 0);
  for (int row = kFloor; row < kFloor + depth; ++row)
    for (int x = column; x < column + columns; ++x) image.at(4, x, row) = kAnimatedWater;
}

// Stage 9, the ruins: a pit, a step, a walker before it and one after.
void Ruins(Image& image) {
  Solid(image, 14, kFloor, 2, kPitDepth, kFallPit, 0);
  Solid(image, 28, kFloor - 2, 3, 2, kWall, kWallChip);
  Place(image, 22, kFloor - 1, 310);
  Place(image, 36, kFloor - 1, 310);
  Place(image, 8, 8, kTorch);
  Place(image, 33, 8, kTorch);
}

// Stage 10, the frost: an ice run, a pool to jump, a dashing walker.
void Frost(Image& image) {
  Solid(image, 8, kFloor, 8, 1, kIce, kIceChip);
  Pool(image, 21, 2, 2);
  Place(image, 32, kFloor - 1, 3100);
  for (int star = 0; star < 4; ++star) Place(image, 4 + 9 * star, 1, kStar + star);
}

// Stage 11, the tower: steps up to a ledge and down again, and a stone
// thrower at the ledge's end.
void Tower(Image& image) {
  Solid(image, 14, kFloor - 2, 3, 2, kWall, kWallChip);
  Solid(image, 17, kFloor - 4, 8, 4, kWall, kWallChip);
  Place(image, 23, kFloor - 6, 280);
  Place(image, 10, 8, kCandle);
  Place(image, 26, 4, kCandle);
}

// Stage 12, the thorns: needles to jump, a hopper and a walker.
void Thorns(Image& image) {
  Solid(image, 12, kFloor - 1, 1, 1, kNeedle, kNeedleChip);
  Solid(image, 27, kFloor - 1, 1, 1, kNeedle, kNeedleChip);
  Place(image, 20, kFloor - 3, 340);
  Place(image, 24, kFloor - 1, 310);
  Place(image, 6, 8, kTorch);
  Place(image, 18, 8, kCandle);
  Place(image, 30, 8, kTorch);
}

// Stage 13, the keep: a walker at the door, a raised floor with a hopper on
// it.
void Keep(Image& image) {
  Place(image, 14, kFloor - 1, 310);
  Solid(image, 18, kFloor - 1, 12, 1, kWall, kWallChip);
  Place(image, 26, kFloor - 3, 340);
  Place(image, 5, 8, kCandle);
  for (int star = 0; star < 3; ++star) Place(image, 12 + 10 * star, 1, kStar + star);
}

Image Stage(const GroupStage& stage) {
  Image image = Image::Blank(kWidth, kHeight);
  image.startX = 0;
  image.startY = 32;
  image.chipSet = stage.stage;
  Solid(image, 0, 0, kWidth, kHeight, kWall, kWallChip);
  Solid(image, 0, 1, kMapEnd, kFloor - 1, kSpace, 0);
  // The scroll stops between the rooms and past the boss room, in the top row.
  Solid(image, kStartColumns - 1, 0, 2, 1, kOWall, kWallChip);
  Solid(image, kMapEnd, 0, 1, 1, kOWall, kWallChip);
  switch (stage.stage) {
    case 9: Ruins(image); break;
    case 10: Frost(image); break;
    case 11: Tower(image); break;
    case 12: Thorns(image); break;
    default: Keep(image); break;
  }
  // A step at the boss room's door, over the boss's low shots.
  Solid(image, kStartColumns + 1, kFloor - 2, 3, 2, kWall, kWallChip);
  // The boss belongs to its room (a negative value): made once it is entered.
  Place(image, kStartColumns + 14, kFloor - stage.bossCells, -stage.boss);
  // The boss door drawn on the rock at the far end (a door column there
  // would hold a player who walked into it, with the rock behind).
  Solid(image, kMapEnd - 2, 1, 1, kFloor - 1, kSpace, kBossChip);
  Solid(image, kMapEnd - 1, 1, 1, kFloor - 1, kWall, kWallChip);
  FillStageBackdrop(image, stage.stage);
  return image;
}

std::uint32_t Shade(std::uint32_t colour, int percent) {
  const auto channel = [&](int shift) {
    const int value = static_cast<int>((colour >> shift) & 0xFF) * percent / 100;
    return static_cast<std::uint32_t>(value > 255 ? 255 : value) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

// The chip sheet, 16 x 8 chips in the stage's colour: bricks with the stage
// number on each; the ladder, needle, ice and boss-wall chips drawn as such.
Picture ChipSheet(const GroupStage& stage) {
  constexpr int kColumns = 16;
  constexpr int kRows = 8;
  Picture sheet(kColumns * 32, kRows * 32, 0x000000);
  const std::string number = std::to_string(stage.stage);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int x = column * 32;
      const int y = row * 32;
      const std::uint32_t base = Shade(stage.colour, 70 + (row * kColumns + column) % 5 * 10);
      sheet.fillRect(x, y, 32, 32, base);
      sheet.fillRect(x, y, 32, 2, Shade(stage.colour, 160));
      sheet.fillRect(x, y + 15, 32, 2, Shade(stage.colour, 40));
      sheet.fillRect(x + 15, y + 2, 2, 13, Shade(stage.colour, 40));
      sheet.fillRect(x + 7, y + 17, 2, 15, Shade(stage.colour, 40));
      sheet.fillRect(x + 23, y + 17, 2, 15, Shade(stage.colour, 40));
      DrawLabel(sheet, x + 3, y + 4, number, Shade(stage.colour, 180), 1);
    }
  }
  // Ladder (1, 2): two rails and rungs on black.
  sheet.fillRect(2 * 32, 32, 32, 32, 0x000000);
  sheet.fillRect(2 * 32 + 4, 32, 4, 32, Shade(stage.colour, 150));
  sheet.fillRect(2 * 32 + 24, 32, 4, 32, Shade(stage.colour, 150));
  for (int rung = 0; rung < 4; ++rung) sheet.fillRect(2 * 32 + 4, 32 + 4 + rung * 8, 24, 3, Shade(stage.colour, 150));
  // Needles (1, 3): spikes on black.
  sheet.fillRect(3 * 32, 32, 32, 32, 0x000000);
  for (int spike = 0; spike < 4; ++spike)
    for (int step = 0; step < 8; ++step)
      sheet.fillRect(3 * 32 + spike * 8 + step / 2, 32 + 31 - step * 4, 8 - step, 4, 0xE0E0E0);
  // Ice (2, 4): pale, with a shine.
  sheet.fillRect(4 * 32, 64, 32, 32, 0xB0E0F8);
  sheet.fillRect(4 * 32 + 4, 64 + 6, 16, 3, 0xFFFFFF);
  DrawLabel(sheet, 4 * 32 + 20, 64 + 20, number, 0x4080A0, 1);
  // The boss wall (4, 8): dark with a red band.
  sheet.fillRect(8 * 32, 128, 32, 32, Shade(stage.colour, 30));
  sheet.fillRect(8 * 32 + 12, 128, 8, 32, 0xC03030);
  return sheet;
}

// The boss: two frames of a large crowned figure, each stage's boss of a
// family of its own (its portrait and presentation show the same).
Picture BossPicture(const GroupStage& stage) {
  const int size = stage.bossCells * 32;
  const BossLook look = StageBoss(stage.stage);
  return BossSheet(look.family, look.colour, size, size, 1, 2);
}

// What the stages' chip sets and enemies load besides: chip set 9 the
// time-up warning, chip sets 10 and 11 the floor's right edge, the stone
// thrower's death its crash.
void WriteSharedFiles(const Context& context, const GroupStage& frost) {
  WriteFile(context, "data/common/sound/time_up.wav", EncodeWav(Blip(0.5, 880.0, 440.0, true), 1, 22050));
  Picture edge(64, 32, Shade(frost.colour, 60));
  edge.fillRect(0, 0, 64, 2, Shade(frost.colour, 160));
  DrawLabel(edge, 4, 8, std::to_string(frost.stage), Shade(frost.colour, 180), 2);
  WriteFile(context, "data/common/graphic/mapchip/floor_010_right.bmp", EncodeBmp(edge));
  WriteFile(context, "data/common/sound/skull_crash.wav", EncodeWav(Blip(0.3, 300.0, 80.0, true), 1, 22050));
}

void WriteGroupStageSamples(const Context& context) {
  WriteSharedFiles(context, Stages()[1]);
  for (const GroupStage& stage : Stages()) {
    char name[32];
    std::snprintf(name, sizeof name, "stage%03d.dat", stage.stage);
    const std::vector<std::uint8_t> bytes = YMB::StageFile::Encode(Stage(stage));
    for (const char* folder : {"data/common/stage/", "data/stage_p/", "data/stage/"})
      WriteFile(context, std::string(folder) + name, bytes);
    char chips[64];
    std::snprintf(chips, sizeof chips, "mapchip%03d.bmp", stage.stage);
    WriteFile(context, std::string("data/common/graphic/mapchip/") + chips, EncodeBmp(ChipSheet(stage)));
    char table[64];
    std::snprintf(table, sizeof table, "transchip%03d.dat", stage.stage);
    WriteFile(context, std::string("data/graphic/mapchip/") + table, OpaqueChipTable());
    WriteStageBackdrop(context, stage.stage, stage.colour);
    WriteFile(context, "data/graphic/enemy/e" + std::to_string(stage.boss) + ".bmp", EncodeBmp(BossPicture(stage)));
    // Stage 10's piece is the one the title's demo plays.
    if (stage.notes.empty()) continue;
    char music[16];
    std::snprintf(music, sizeof music, "stage%03d", stage.stage);
    WriteMusic(context, music, Arpeggio(stage.notes, 0.25, 2), 0);
  }
}

}  // namespace

// p1 the start; p2 and p3 the start room's second screen; pb the boss room
// (each the view's first column less one, and the top row).
std::string GroupStagePoints() {
  std::string rows;
  for (const GroupStage& stage : Stages())
    rows += std::to_string(stage.stage) + "," + stage.name + ",-1,-1,19,-1,19,-1," +
            std::to_string(kStartColumns - 1) + ",-1\n";
  return rows;
}

YMB_SAMPLE_STEP("66-group-stages", WriteGroupStageSamples);

}  // namespace sample
