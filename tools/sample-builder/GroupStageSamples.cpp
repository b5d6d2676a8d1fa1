// Stages 9 to 13 of the sample game: stage 9 closes the select's first page,
// 10 to 12 and 13 make its second. Each "stage0NN.dat" is a start room two
// screens wide, with its own terrain, a few built-in field enemies and
// lights, and a boss room one screen wide whose scripted boss
// (sample/data/script/enemy/Enemy_s5NN00.moss) waits at its far side. Each
// stage has its own chip set ("mapchip0NN.bmp") in its stone, its own place
// behind (StageBackdrops.h), its boss's figure and a short piece of music.
#include <cstdio>
#include <string>
#include <vector>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "StageLayout.h"
#include "StageBackdrops.h"
#include "StageCells.h"
#include "StageFloors.h"
#include "figures/Creatures.h"
#include "figures/StageBosses.h"
#include "stage-file-writer/StageFileWriter.h"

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
  int boss;           // the boss's script kind
  int bossCells;      // how tall the boss stands, in cells
  std::vector<int> notes;  // its music
};

const std::vector<GroupStage>& Stages() {
  static const std::vector<GroupStage> stages = {
      {9, "ruins", 50900, 3, {0, 3, 7, 3, 5, 8}},
      {10, "frost", 51000, 3, {}},
      {11, "tower", 51100, 3, {0, 5, 9, 5, 2, 7}},
      {12, "thorns", 51200, 3, {0, 3, 6, 10, 6, 3}},
      {13, "keep", 51300, 4, {0, 1, 5, 8, 7, 5}},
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
  // Open sky over the ruins: the torches stand on posts.
  StandTorch(image, 8, 8, kTorch, kFloor);
  StandTorch(image, 33, 8, kTorch, kFloor);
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
  StandTorch(image, 6, 8, kTorch, kFloor);
  Place(image, 18, 8, kCandle);
  StandTorch(image, 30, 8, kTorch, kFloor);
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
  // Two of the frost's stone chips side by side.
  const Picture sheet = StoneChipSheet(StageFloorColour(frost.stage));
  Picture edge(64, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) edge.at(x, y) = sheet.pixels[static_cast<std::size_t>(32 + y) * sheet.width + x % 32];
  WriteFile(context, "data/common/graphic/mapchip/floor_010_right.bmp", EncodeBmp(edge));
  WriteFile(context, "data/common/sound/skull_crash.wav", EncodeWav(Blip(0.3, 300.0, 80.0, true), 1, 22050));
}

void WriteGroupStageSamples(const Context& context) {
  WriteSharedFiles(context, Stages()[1]);
  for (const GroupStage& stage : Stages()) {
    char name[32];
    std::snprintf(name, sizeof name, "stage%03d.dat", stage.stage);
    const std::vector<std::uint8_t> bytes = YMB::StageFile::Encode(Stage(stage));
    WriteStageFile(context, name, bytes);
    char chips[64];
    std::snprintf(chips, sizeof chips, "mapchip%03d.bmp", stage.stage);
    WriteFile(context, std::string("data/common/graphic/mapchip/") + chips, EncodeBmp(StoneChipSheet(StageFloorColour(stage.stage))));
    char table[64];
    std::snprintf(table, sizeof table, "transchip%03d.dat", stage.stage);
    WriteFile(context, std::string("data/graphic/mapchip/") + table, OpaqueChipTable());
    WriteStageBackdrop(context, stage.stage);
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
