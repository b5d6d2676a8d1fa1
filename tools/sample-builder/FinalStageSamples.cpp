// Stages 14 to 17 of the sample game, the final part reached through the
// flight and the map: "stage014.dat" to "stage017.dat", each a start room two
// screens wide and a boss room, on a chip sheet of its own ("mapchip014.bmp"
// ...) in its stone, before the place it is set in (StageBackdrops.h).
//
// The start room: behind the start, to the left, a pen where a built-in
// indestructible walker paces; torches, candles and stars of the built-in
// lights; on the way right a conveyor; and the stage's own piece (a pool, the
// eye, a ledge, a checkpoint). The boss room: the stage's scripted boss
// (sample/data/script/enemy/Enemy_s41400.moss ... Enemy_s41700.moss, stage 17
// the final boss) made when the room is entered, before the boss wall, and a
// lantern (background object 2) hung as the room is entered.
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

constexpr int kHeight = 16;
constexpr int kStartColumns = 40;  // two screens
constexpr int kBossColumn = kStartColumns;
constexpr int kBossColumns = 20;
// Past the boss room, a column of rock holds its far scroll stop, so the view
// stops at the room's end instead of following the player off the map.
constexpr int kMapEnd = kBossColumn + kBossColumns;
constexpr int kWidth = kMapEnd + 1;
constexpr int kFloor = 13;  // rows 13 to 15 are floor

constexpr std::int32_t kSpace = 0;
constexpr std::int32_t kWall = 1;
constexpr std::int32_t kWater = 9;
constexpr std::int32_t kWaterUp = 23;  // the surface row
constexpr std::int32_t kOWall = 101;

// Chips of the stage's sheet (row x 10000 + column), as stage 1's sheet lays them.
constexpr std::int32_t kWallChip = 1;
constexpr std::int32_t kLedgeChip = 30006;
constexpr std::int32_t kBossChip = 40008;
constexpr std::int32_t kAnimatedWater = -100000;

// Built-in kinds placed by the map (kind + facing).
constexpr int kIndestructibleWalker = 220;
constexpr int kConveyor = 900;
constexpr int kTorch = 5000;
constexpr int kCandle = 5020;
constexpr int kFirstStar = 6300;
constexpr int kEye = 6000;
constexpr int kCheckpoint = 190;

// A command that also places background object `kind` when its room is
// entered (the billions digit: its script is read at the stage load; the
// hundred-millions digit: the command places it).
constexpr std::int32_t PlacingCommand(int rateTenths, int kind, int graphic) {
  return -(1'100'000'000 + rateTenths * 10'000'000 + kind * 1000 + graphic);
}
constexpr int kLantern = 2;

struct FinalStage {
  int stage;
  const char* name;  // the "stage_point.csv" name
  int boss;          // the scripted boss's script number
  int bossCells;     // the boss's picture, square, in cells
  std::vector<int> tune;  // the boss's music, semitones above A3
  const char* bossMusic;
};

const std::vector<FinalStage>& Stages() {
  static const std::vector<FinalStage> stages = {
      {14, "zerla_gate", 41400, 4, {0, 2, 7, 2, 9, 7}, "boss_zerla_n"},
      {15, "zerla_sky", 41500, 4, {0, 3, 8, 3, 10, 8}, "boss_machine"},
      {16, "zerla_hall", 41600, 4, {0, 5, 9, 5, 12, 9}, "boss_rush_n"},
      {17, "zerla_throne", 41700, 5, {0, 1, 6, 1, 7, 12}, "boss_lastzerla"},
  };
  return stages;
}

void Place(Image& image, int column, int row, std::int32_t kind) { image.at(3, column, row) = kind; }

// Rock, both rooms hollowed out above the floor, and the scroll stops beside
// them in the top row.
void Carve(Image& image) {
  Solid(image, 0, 0, kWidth, kHeight, kWall, kWallChip);
  Solid(image, 0, 1, kMapEnd, kFloor - 1, kSpace, 0);
  Solid(image, kBossColumn - 1, 0, 2, 1, kOWall, kWallChip);
  Solid(image, kMapEnd, 0, 1, 1, kOWall, kWallChip);
}

// Behind the start, where a run to the right never goes: the walker's pen.
void Pen(Image& image) {
  Solid(image, 3, kFloor - 2, 1, 2, kWall, kWallChip);
  Place(image, 1, kFloor - 1, kIndestructibleWalker + 1);
}

// The lights: a torch in its sconce and a candle on the back wall, stars
// over the room.
void Lights(Image& image, const FinalStage& stage) {
  HangTorch(image, 5, 8, kTorch);
  Place(image, 33, 8, kCandle);
  for (int star = 0; star < 4; ++star) Place(image, 2 + 10 * star, 1, kFirstStar + (star + stage.stage) % 4);
}

// Each stage's own piece: stage 14 a pool sunk in the floor by the pen, 15
// the eye watching from the back wall, 16 a ledge over the way, 17 a
// checkpoint before the throne.
void OwnPiece(Image& image, const FinalStage& stage) {
  switch (stage.stage) {
    case 14:
      Solid(image, 4, kFloor, 4, 1, kWaterUp, 0);
      Solid(image, 4, kFloor + 1, 4, 1, kWater, 0);
      for (int row = kFloor; row < kFloor + 2; ++row)
        for (int column = 4; column < 8; ++column) image.at(4, column, row) = kAnimatedWater;
      break;
    case 15:
      Place(image, 24, 6, kEye);
      break;
    case 16:
      Solid(image, 20, kFloor - 5, 6, 1, kWall, kLedgeChip);
      break;
    default:
      Place(image, 24, kFloor - 2, kCheckpoint);
      break;
  }
}

void BossRoom(Image& image, const FinalStage& stage) {
  Place(image, kBossColumn + 14, kFloor - stage.bossCells, -stage.boss);
  // The boss door drawn on the rock at the far end (a door column there
  // would hold a player who walked into it, with the rock behind).
  Solid(image, kMapEnd - 2, 1, 1, kFloor - 1, kSpace, kBossChip);
  Solid(image, kMapEnd - 1, 1, 1, kFloor - 1, kWall, kWallChip);
}

// The stage's place over both rooms; the middle layer of the start room's
// second screen and the boss room also hangs the lantern.
void Backgrounds(Image& image, const FinalStage& stage) {
  FillStageBackdrop(image, stage.stage);
  for (int row = 0; row < kHeight; ++row)
    for (int column = kBossColumn - 20; column < kWidth; ++column)
      image.at(6, column, row) = PlacingCommand(4, kLantern, StagePillarsGraphic(stage.stage));
}

Image Stage(const FinalStage& stage) {
  Image image = Image::Blank(kWidth, kHeight);
  image.startX = 0;
  image.startY = 32;
  image.chipSet = stage.stage;
  Carve(image);
  Pen(image);
  Lights(image, stage);
  Place(image, 14, kFloor - 1, kConveyor);
  Place(image, 15, kFloor - 1, kConveyor);
  OwnPiece(image, stage);
  BossRoom(image, stage);
  Backgrounds(image, stage);
  return image;
}

// Two frames of the stage's boss, the figure of its own the boss table gives.
Picture BossPicture(const FinalStage& stage) {
  const int size = stage.bossCells * 32;
  const BossLook look = StageBoss(stage.stage);
  return BossSheet(look.family, look.colour, size, size, 1, 2);
}

// Three frames of a bat, wings up, level and down.
Picture Bat() {
  Picture picture(192, 64, 0x000000);
  for (int frame = 0; frame < 3; ++frame) {
    const int left = frame * 64;
    picture.fillRect(left + 26, 24, 12, 16, 0x403050);
    for (int i = 0; i < 20; ++i) {
      const int lift = (1 - frame) * i / 2;
      picture.fillRect(left + 26 - i, 28 - lift, 1, 6, 0x504060);
      picture.fillRect(left + 37 + i, 28 - lift, 1, 6, 0x504060);
    }
  }
  return picture;
}

void WriteFinalStageSamples(const Context& context) {
  for (const FinalStage& stage : Stages()) {
    char name[32];
    std::snprintf(name, sizeof name, "stage%03d.dat", stage.stage);
    const std::vector<std::uint8_t> map = YMB::StageFile::Encode(Stage(stage));
    WriteStageFile(context, name, map);
    char sheet[64];
    std::snprintf(sheet, sizeof sheet, "data/common/graphic/mapchip/mapchip%03d.bmp", stage.stage);
    WriteFile(context, sheet, EncodeBmp(StoneChipSheet(StageFloorColour(stage.stage))));
    std::snprintf(sheet, sizeof sheet, "data/graphic/mapchip/transchip%03d.dat", stage.stage);
    WriteFile(context, sheet, OpaqueChipTable());
    WriteStageBackdrop(context, stage.stage);
    WriteFile(context, "data/graphic/enemy/e" + std::to_string(stage.boss) + ".bmp", EncodeBmp(BossPicture(stage)));
    WriteMusic(context, stage.bossMusic, Arpeggio(stage.tune, 0.2, 1), 0);
  }
  // Chip set 14 brings the bats' picture.
  WriteFile(context, "data/common/graphic/effect/bat.bmp", EncodeBmp(Bat()));
}

}  // namespace

// Each stage: p1 the start, p2 the start room's second screen, p3 and pb the
// boss room (the view's first column less one, and the top row).
std::string FinalStagePoints() {
  std::string rows;
  for (const FinalStage& stage : Stages()) {
    rows += std::to_string(stage.stage) + "," + stage.name + ",-1,-1,19,-1," + std::to_string(kBossColumn - 1) +
            ",-1," + std::to_string(kBossColumn - 1) + ",-1\n";
  }
  return rows;
}

YMB_SAMPLE_STEP("stage14-final", WriteFinalStageSamples);

}  // namespace sample
