// Stages 6 and 8 of the sample game, the stages of the built-in bosses 10600
// (the sword fighter) and 10800 (the wind caster): "stage006.dat" and
// "stage008.dat", each a plain one-screen start room and the boss room, where
// the boss is made once the room is entered; with each boss's sheet and
// numbered lines, and the sword fighter's companion. Stage 6's start room
// also has a pit with a wind zone (100100) over it, blowing back toward the
// start, and the white flash (10310) that lights up as the player stands in
// it before the boss.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "StageBackdrops.h"
#include "StageLayout.h"
#include "figures/Canvas.h"
#include "figures/Creatures.h"
#include "figures/StageBosses.h"
#include "StageCells.h"
#include "stage-file-writer/StageFileWriter.h"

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

// The white flash over the start room, four 96 x 32 frames one above the
// other: a point of light that bursts into a star and a blaze as wide as the
// frame, which the screen's white-out then swallows; the last frame, which
// the flash keeps for the rest of the stage, is empty, so nothing is left in
// the sky. Light colours only, with a dithered fringe: a fade towards black
// would read as a dark rim over the evening sky.
Picture FlashSheet() {
  constexpr int kWidth = 96;
  constexpr int kHeight = 32;
  struct Burst {
    double core;   // the white heart's half width (half as tall)
    double rayX;   // how far the flat rays reach
    double rayY;   // how far the upright ones do
    double halo;   // the glow's half width
  };
  constexpr Burst kBursts[] = {{3, 14, 6, 9}, {8, 32, 11, 22}, {18, 47, 15, 40}};
  return SheetOf(kWidth, kHeight, 1, 4, [&](Canvas& cell, int, int frame) {
    if (frame >= 3) return;
    const Burst& burst = kBursts[frame];
    const double cx = kWidth / 2.0;
    const double cy = kHeight / 2.0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const double dx = (x + 0.5 - cx) / burst.halo;
        const double dy = (y + 0.5 - cy) / (burst.halo * 0.4);
        const double r = std::sqrt(dx * dx + dy * dy);
        // The glow: solid near the heart, then every other pixel, then one in four.
        const bool solid = r < 0.55;
        const bool half = r < 0.8 && (x + y) % 2 == 0;
        const bool quarter = r < 1.0 && x % 2 == 0 && y % 2 == 0;
        if (solid || half || quarter) cell.pixel(x, y, Mix(0xFFF2C0, 0xFFFFF4, 1.0 - std::min(1.0, r)));
      }
    }
    // The rays: thin and tapering, flat ones long, upright ones short.
    cell.polygon({{cx - burst.rayX, cy}, {cx, cy - 1.5}, {cx + burst.rayX, cy}, {cx, cy + 1.5}}, 0xFFFFFF);
    cell.polygon({{cx, cy - burst.rayY}, {cx + 1.5, cy}, {cx, cy + burst.rayY}, {cx - 1.5, cy}}, 0xFFFFFF);
    const double diagonal = burst.rayY * 0.8;
    cell.limb({cx - diagonal, cy - diagonal * 0.6}, {cx + diagonal, cy + diagonal * 0.6}, 1.0, 0xFFFBE0);
    cell.limb({cx - diagonal, cy + diagonal * 0.6}, {cx + diagonal, cy - diagonal * 0.6}, 1.0, 0xFFFBE0);
    cell.ellipse(cx, cy, burst.core, burst.core * 0.5, 0xFFFFFF);
  });
}

void WriteBossStageSamples(const Context& context) {
  for (const BossStage& boss : kStages) {
    char name[32];
    std::snprintf(name, sizeof name, "stage%03d.dat", boss.stage);
    const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(Stage(boss));
    WriteStageFile(context, name, stage);
    WriteFile(context, "data/common/graphic/enemy/e" + std::to_string(boss.boss) + ".bmp", EncodeBmp(Sheet(boss)));
    WriteStageBackdrop(context, boss.stage);
    // A rising tone for each line, so a wrong line is heard.
    for (int n = 0; n < boss.voices; ++n) {
      char path[40];
      std::snprintf(path, sizeof path, "data/voice/e%d_%02d.wav", boss.boss, n);
      WriteFile(context, path, EncodeWav(Blip(0.2, 250.0 + 15.0 * n, 290.0 + 15.0 * n, false), 1, 22050));
    }
  }
  WriteFile(context, "data/common/graphic/enemy/e10310.bmp", EncodeBmp(FlashSheet()));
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
