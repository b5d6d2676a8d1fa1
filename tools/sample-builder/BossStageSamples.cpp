// Stages 6 and 8 of the sample game, the stages of the built-in bosses 10600
// (the sword fighter) and 10800 (the wind caster): "stage006.dat" and
// "stage008.dat", each a plain one-screen start room and the boss room, where
// the boss is made once the room is entered; with each boss's sheet and
// numbered lines, and the sword fighter's companion. Stage 6's start room
// also has a pit with a wind zone (100100) over it, blowing back toward the
// start, and the white flash (10310) that lights up as the player stands in
// it before the boss.
#include <cstdio>
#include <string>
#include <vector>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "StageBackdrops.h"
#include "StageLayout.h"
#include "figures/Creatures.h"
#include "figures/StageBosses.h"
#include "StageCells.h"
#include "world/map/StageFileWriter.h"

namespace sample {

namespace {

using YMB::StageFile::Image;

constexpr int kRoomColumns = 20;
// The two rooms, then a column of rock holding the boss room's far scroll
// stop, so the view stops at the room's end instead of following the player
// off the map (and the boss off the screen).
constexpr int kMapEnd = 2 * kRoomColumns;
constexpr int kWidth = kMapEnd + 1;
constexpr int kHeight = 16;
constexpr int kFloor = 13;  // rows 13 to 15 are floor
constexpr std::int32_t kSpace = 0;
constexpr std::int32_t kWall = 1;
constexpr std::int32_t kShutterTop = 6;
constexpr std::int32_t kShutter = 7;
constexpr std::int32_t kOWall = 101;
constexpr std::int32_t kWallChip = 1;
constexpr std::int32_t kBossChip = 40008;
constexpr std::int32_t kShutterChip = 30007;
constexpr std::int32_t kFallPit = 5;
constexpr int kWindZone = 100100;
constexpr int kFlash = 10310;

struct BossStage {
  int stage;
  int boss;
  int cell;      // the boss's frame, square
  int cells;     // how tall it stands, in map cells
  int voices;    // its numbered lines
};

constexpr BossStage kStages[] = {
    {6, 10600, 128, 4, 32},
    {8, 10800, 96, 3, 26},
};

Image Stage(const BossStage& boss) {
  Image image = Image::Blank(kWidth, kHeight);
  image.startX = 0;
  image.startY = 32;
  image.chipSet = boss.stage;  // stage 1's chips in the stage's tint (TintedChipSamples.cpp)
  Solid(image, 0, 0, kWidth, kHeight, kWall, kWallChip);
  Solid(image, 0, 1, kMapEnd, kFloor - 1, kSpace, 0);
  Solid(image, kRoomColumns - 1, 0, 2, 1, kOWall, kWallChip);
  Solid(image, kMapEnd, 0, 1, 1, kOWall, kWallChip);
  // The boss room is closed to its boss: a shutter the player walks through
  // at its left and a wall behind the boss door at its right, so the boss's
  // dashes and wall kicks stop at the screen's edges.
  Solid(image, kRoomColumns, 1, 1, kFloor - 4, kWall, kWallChip);
  Solid(image, kRoomColumns, kFloor - 3, 1, 1, kShutterTop, kShutterChip);
  Solid(image, kRoomColumns, kFloor - 2, 1, 2, kShutter, kShutterChip);
  if (boss.boss == 10600) {
    // Open sky over the boss room: beaten in the story, the sword fighter
    // flies out through the top of the screen before its item drops.
    Solid(image, kRoomColumns + 1, 0, kMapEnd - kRoomColumns - 3, 1, kSpace, 0);
    Solid(image, 11, kFloor, 2, kHeight - kFloor, kFallPit, 0);
    image.at(3, 11, kFloor - 5) = kWindZone;
    image.at(3, 15, 3) = kFlash;
  }
  // Made once the boss room is entered (a negative value).
  image.at(3, kRoomColumns + 14, kFloor - boss.cells) = -boss.boss;
  // The boss door, drawn on the room's far wall over open floor: a door
  // column there (code 8) would let the player step in but never out, with
  // the rock behind.
  Solid(image, kMapEnd - 2, 1, 1, kFloor - 1, kSpace, kBossChip);
  Solid(image, kMapEnd - 1, 1, 1, kFloor - 1, kWall, kWallChip);
  FillStageBackdrop(image, boss.stage);
  return image;
}

// Ten rows of three cells of the boss's figure.
Picture Sheet(const BossStage& boss) {
  const BossLook look = StageBoss(boss.stage);
  return BossSheet(look.family, look.colour, boss.cell, boss.cell, 10, 3);
}

void WriteBossStageSamples(const Context& context) {
  for (const BossStage& boss : kStages) {
    char name[32];
    std::snprintf(name, sizeof name, "stage%03d.dat", boss.stage);
    const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(Stage(boss));
    for (const char* folder : {"data/common/stage/", "data/stage_p/", "data/stage/"})
      WriteFile(context, std::string(folder) + name, stage);
    WriteFile(context, "data/common/graphic/enemy/e" + std::to_string(boss.boss) + ".bmp", EncodeBmp(Sheet(boss)));
    WriteStageBackdrop(context, boss.stage);
    // A rising tone for each line, so a wrong line is heard.
    for (int n = 0; n < boss.voices; ++n) {
      char path[40];
      std::snprintf(path, sizeof path, "data/voice/e%d_%02d.wav", boss.boss, n);
      WriteFile(context, path, EncodeWav(Blip(0.2, 250.0 + 15.0 * n, 290.0 + 15.0 * n, false), 1, 22050));
    }
  }
  // The white flash: a bar brightening over its four rows.
  Picture flash(96, 32 * 4, 0x000000);
  for (int row = 0; row < 4; ++row) {
    const std::uint32_t level = 0x40 + 0x3F * static_cast<std::uint32_t>(row);
    flash.fillRect(0, 32 * row + 12, 96, 8, level * 0x010101);
  }
  WriteFile(context, "data/common/graphic/enemy/e10310.bmp", EncodeBmp(flash));
  // Boss 10600's companion (sample/data/script/enemy/Enemy_s40650.moss).
  WriteFile(context, "data/graphic/enemy/e40650.bmp", EncodeBmp(CreatureSheet(Family::Ghost, 0xC0C0F0, 64, 64, 1, 1)));
  WriteFile(context, "data/common/sound/wind.wav", EncodeWav(Blip(0.4, 200.0, 120.0, false), 1, 22050));
}

}  // namespace

// p1 the start; p2, p3 and pb the boss room (its first column less one, and
// the top row).
std::string BossStagePoints() { return "6,sword,-1,-1,19,-1,19,-1,19,-1\n8,wind,-1,-1,19,-1,19,-1,19,-1\n"; }

YMB_SAMPLE_STEP("boss-stages", WriteBossStageSamples);

}  // namespace sample
