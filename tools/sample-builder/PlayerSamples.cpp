// The movement test stage, "stage091.dat": one long room with a floor, a
// wall, a 64-pixel tunnel, a ladder with its top, a water pool, needles and
// damage needles, sand, magma, ice, a pit, a horizontal shutter and a scroll
// stop, to walk through every movement rule by hand. Over the start hangs a
// still 256-pixel platform under a ceiling; a cell under it turns the
// player's gravity over, so the player falls up through the platform (it
// holds a player only from above) to the ceiling, and a cell under the
// ceiling beside the tunnel's block turns it back; the platform is drawn in
// the set's wall chips ("floor_001_large.bmp"). From the pool on, darkness
// cells (map event 107) are in view: the room darkens as the player walks
// toward its far end.
#include <cstdint>
#include <string>
#include <vector>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "Stage1Chips.h"
#include "StageBackdrops.h"
#include "stage-file-writer/StageFileWriter.h"
#include "StageCells.h"

namespace sample {
namespace {

using YMB::StageFile::Image;

constexpr int kWidth = 60;
constexpr int kHeight = 16;
constexpr int kFloor = 13;  // rows 13 to 15 are floor
constexpr std::int32_t kWallChip = 1;
constexpr std::int32_t kLadderChip = 10002;
constexpr std::int32_t kNeedleChip = 10003;
constexpr std::int32_t kIceChip = 20004;
constexpr std::int32_t kShutterChip = 30007;
constexpr std::int32_t kAnimatedWater = -100000;  // the chip set's animated water

// The platform: a circling platform (family 5) of size 2 (256 x 256) with
// no radius, so it stays on its cell; map event cells 300 and 301 turn the
// gravity over (on the floor at its left) and back (under the ceiling at its
// right).
constexpr std::int32_t kLargePlatform = 20500020;
constexpr std::int32_t kGravityOver = 300 * 1000;
constexpr std::int32_t kGravityBack = 301 * 1000;
constexpr std::int32_t kDarkness = 107 * 1000;

enum Code : std::int32_t {
  kSpace = 0, kWall = 1, kNeedle = 2, kLadder = 3, kLadderTop = 4, kFallPit = 5, kShutterTop = 6, kShutter = 7,
  kWater = 9, kIce = 20, kDamageNeedle = 21, kMagma = 22, kSand = 24, kOWall = 101,
};

Image MovementStage() {
  Image image = Image::Blank(kWidth, kHeight);
  image.startX = 0;
  image.startY = 0;
  image.chipSet = 1;
  Solid(image, 0, kFloor, kWidth, 3, kWall, kWallChip);
  Solid(image, 0, 0, 1, kFloor, kWall, kWallChip);                  // the left wall
  Solid(image, 1, 0, 10, 2, kWall, kWallChip);                      // the ceiling over the start, two cells deep
  Solid(image, 7, kFloor - 2, 1, 2, kWall, kWallChip);              // a wall to jump
  Solid(image, 11, 1, 6, kFloor - 3, kWall, kWallChip);             // a 64-pixel tunnel under it
  Solid(image, 21, 4, 3, 1, kWall, kWallChip);                      // the ledge the ladder reaches
  Solid(image, 22, 4, 1, 1, kLadderTop, kLadderChip);
  Solid(image, 22, 5, 1, kFloor - 5, kLadder, kLadderChip);
  Solid(image, 26, kFloor, 5, 2, kWater, 0);                        // a pool sunk two cells into the floor
  for (int row = kFloor; row <= kFloor + 1; ++row)                  // its water, drawn
    for (int column = 26; column < 31; ++column) image.at(4, column, row) = kAnimatedWater;
  Solid(image, 33, kFloor, 1, 1, kNeedle, kNeedleChip);
  Solid(image, 35, kFloor, 1, 1, kDamageNeedle, kNeedleChip);
  Solid(image, 37, kFloor, 2, 1, kSand, 0);
  Solid(image, 40, kFloor, 1, 1, kMagma, 0);
  Solid(image, 42, kFloor, 3, 1, kIce, kIceChip);
  Solid(image, 46, kFloor, 2, 3, kFallPit, 0);
  Solid(image, 52, 1, 1, kFloor - 4, kWall, kWallChip);             // the shutter's wall
  Solid(image, 52, kFloor - 3, 1, 1, kShutterTop, kShutterChip);
  Solid(image, 52, kFloor - 2, 1, 2, kShutter, kShutterChip);
  Solid(image, kWidth - 1, 0, 1, 1, kOWall, kWallChip);             // the scroll stop at the far end
  FillStageBackdrop(image, kBorrowedBackdrop);
  // After the backdrop, whose commands fill the event layers.
  image.at(3, 2, 1) = kLargePlatform;                                 // over columns 2 to 9, rows 1 to 8
  image.at(7, 4, kFloor - 1) = kGravityOver;
  image.at(7, 10, 2) = kGravityBack;
  for (int column = 31; column <= 33; ++column) image.at(7, column, 1) = kDarkness;
  return image;
}

// The still platform's picture, the large block of chip set 1: its two
// frames side by side (a circling platform turns its frame, the column,
// every 20 frames) built of the set's own wall chips, so it reads as a piece
// of the room's masonry.
Picture LargeBlock() {
  const Picture chips = Stage1ChipSheet();
  constexpr int kSide = 256;
  Picture block(kSide * 2, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < block.width; ++x) block.at(x, y) = chips.pixels[static_cast<std::size_t>(y % 32) * chips.width + 32 + x % 32];
  for (int frame = 0; frame < 2; ++frame) {
    const int left = frame * kSide;
    block.fillRect(left, 0, kSide, 2, 0xC8D0E0);             // its lit upper edge
    block.fillRect(left, kSide - 3, kSide, 3, 0x202838);     // and its shadowed foot
    block.fillRect(left, 0, 2, kSide, 0xA0A8C0);
    block.fillRect(left + kSide - 2, 0, 2, kSide, 0x283040);
  }
  return block;
}

void WritePlayerSamples(const Context& context) {
  WriteFile(context, "data/common/graphic/mapchip/floor_001_large.bmp", EncodeBmp(LargeBlock()));
  // The gravity cells' sound: a tone sliding down as the room turns over.
  WriteFile(context, "data/common/sound/gravity.wav", EncodeWav(Blip(0.3, 900, 220, false), 1, 22050));
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(MovementStage());
  WriteStageFile(context, "stage091.dat", stage);
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("70-player-stage", sample::WritePlayerSamples);
