// Stage 3 of the sample game, a mid-boss and boss stage: "stage003.dat", five
// one-screen rooms in a row. The start room is empty; then the gunner's room
// (mid-boss 1000), the necks' room (1010 with its four heads) and the claw's
// room (1060), each mid-boss waiting in the room's right half where it drops
// in from above once the room is entered; and the boss room, where the
// built-in boss 10300 makes its entry dash (no event cell before it). The
// boss room is closed like stages 6 and 8: a shutter the player walks
// through at its left and a wall with the boss door on it at its right, so the
// boss's dashes and wall leaps stop at the screen's edges.
#include <string>
#include <vector>

#include <cstdio>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "StageBackdrops.h"
#include "StageLayout.h"
#include "figures/Creatures.h"
#include "figures/StageBosses.h"
#include "stage-file-writer/StageFileWriter.h"

namespace sample {

namespace {

using YMB::StageFile::Image;

constexpr int kRoomColumns = 20;
// The five rooms, then a column of rock holding the boss room's far scroll
// stop, so the view stops at the room's end instead of following the player
// off the map (and the boss off the screen).
constexpr int kMapEnd = 5 * kRoomColumns;
constexpr int kWidth = kMapEnd + 1;
constexpr int kHeight = 16;
constexpr int kFloor = 13;  // rows 13 to 15 are floor
constexpr std::int32_t kSpace = 0;
constexpr std::int32_t kWall = 1;
constexpr std::int32_t kShutterTop = 6;
constexpr std::int32_t kShutter = 7;
constexpr std::int32_t kOWall = 101;
constexpr std::int32_t kShutterChip = 30007;
constexpr int kBossRoom = 4;
constexpr std::int32_t kWallChip = 1;
constexpr std::int32_t kBossChip = 40008;

struct Placed {
  int room;    // 0 the start room
  int column;  // inside the room
  int cells;   // how tall, standing on the floor
  int kind;    // placed facing left; negative: made once the room is entered
};

constexpr Placed kPieces[] = {
    {1, 12, 8, 1000},
    {2, 13, 7, 1010},
    {3, 11, 8, 1060},
    {kBossRoom, 18, 3, -10300},
};

void Solid(Image& image, int column0, int row0, int columns, int rows, std::int32_t code, std::int32_t chip) {
  for (int row = row0; row < row0 + rows; ++row) {
    for (int column = column0; column < column0 + columns; ++column) {
      image.at(0, column, row) = code;
      image.at(1, column, row) = chip;
    }
  }
}

Image Stage3() {
  Image image = Image::Blank(kWidth, kHeight);
  image.startX = 0;
  image.startY = 32;
  image.chipSet = 1;
  Solid(image, 0, 0, kWidth, kHeight, kWall, kWallChip);
  // Each room hollowed above its floor, with the scroll stops between rooms
  // in the top row so each room is one screen, and past the boss room.
  Solid(image, 0, 1, kMapEnd, kFloor - 1, kSpace, 0);
  for (int room = 1; room * kRoomColumns < kMapEnd; ++room)
    Solid(image, room * kRoomColumns - 1, 0, 2, 1, kOWall, kWallChip);
  Solid(image, kMapEnd, 0, 1, 1, kOWall, kWallChip);
  for (const Placed& piece : kPieces)
    image.at(3, piece.room * kRoomColumns + piece.column, kFloor - piece.cells) = piece.kind;
  const int bossRoom = kBossRoom * kRoomColumns;
  Solid(image, bossRoom, 1, 1, kFloor - 4, kWall, kWallChip);
  Solid(image, bossRoom, kFloor - 3, 1, 1, kShutterTop, kShutterChip);
  Solid(image, bossRoom, kFloor - 2, 1, 2, kShutter, kShutterChip);
  // The boss door drawn on the rock at the far end (a door column there
  // would hold a player who walked into it, with the rock behind).
  Solid(image, kMapEnd - 2, 1, 1, kFloor - 1, kSpace, kBossChip);
  Solid(image, kMapEnd - 1, 1, 1, kFloor - 1, kWall, kWallChip);
  FillStageBackdrop(image, 3);
  return image;
}

void WriteStage3Samples(const Context& context) {
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(Stage3());
  WriteStageFile(context, "stage003.dat", stage);
  WriteStageBackdrop(context, 3);
  WriteFile(context, "data/common/graphic/enemy/e10300.bmp", EncodeBmp(BossSheet(StageBoss(3).family, StageBoss(3).colour, 96, 96, 7, 3)));  // the dashing beast
  Picture dirt(64, 32, 0x000000);
  dirt.fillRect(4, 8, 56, 20, 0x806040);
  WriteFile(context, "data/graphic/effect/zdirt.bmp", EncodeBmp(dirt));
  constexpr struct {
    const char* name;
    double fromHz;
    double toHz;
  } kBossSounds[] = {{"e10300_dash", 300.0, 900.0}, {"e10300_land", 180.0, 60.0}, {"e10300_leap", 400.0, 1200.0}};
  for (const auto& sound : kBossSounds)
    WriteFile(context, std::string("data/common/sound/") + sound.name + ".wav",
              EncodeWav(Blip(0.15, sound.fromHz, sound.toHz, true), 1, 22050));
  // The boss's numbered lines: a rising tone each, so a wrong line is heard.
  constexpr int kVoices = 25;
  for (int n = 0; n < kVoices; ++n) {
    char path[40];
    std::snprintf(path, sizeof path, "data/voice/e10300_%02d.wav", n);
    WriteFile(context, path, EncodeWav(Blip(0.2, 300.0 + 20.0 * n, 340.0 + 20.0 * n, false), 1, 22050));
  }
}

}  // namespace

// p1 the start, p2 the gunner's room, p3 the necks' room, pb the boss room:
// each the room's first column less one, and the top row.
std::string Stage3Points() { return "3,bosses,-1,-1,19,-1,39,-1,79,-1\n"; }

YMB_SAMPLE_STEP("stage3", WriteStage3Samples);

}  // namespace sample
