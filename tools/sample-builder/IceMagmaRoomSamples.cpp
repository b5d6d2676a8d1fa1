// Trial room 106, "stage106.dat": one screen between two walls, to feel the
// ice and the magma. The player drops in over a long strip of ice, where a
// walk either way builds the ice's momentum and a stop slides on; to the
// right, past a step of plain floor, a magma pool sits over a pit: a player
// who wades in sinks through the magma, and where the pit opens under it the
// magma burns it up before it can fall out of sight.
#include <cstdint>
#include <string>
#include <vector>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "StageBackdrops.h"
#include "StageCells.h"
#include "stage-file-writer/StageFileWriter.h"

namespace sample {
namespace {

using YMB::StageFile::Image;

constexpr int kWidth = 20;
constexpr int kHeight = 16;
constexpr int kFloor = 13;  // rows 13 to 15 are floor
constexpr std::int32_t kWall = 1;
constexpr std::int32_t kFallPit = 5;
constexpr std::int32_t kIce = 20;
constexpr std::int32_t kDamageNeedle = 21;
constexpr std::int32_t kMagma = 22;
constexpr std::int32_t kWallChip = 1;
constexpr std::int32_t kIceChip = 20004;
constexpr std::int32_t kNeedleChip = 10003;
constexpr std::int32_t kAnimatedMagma = -190000;  // the first chip of the magma group
constexpr int kOverLayer = 4;

struct Span {
  int column;
  int columns;
};
constexpr Span kIceStrip{2, 9};
constexpr Span kMagmaPool{12, 6};
constexpr int kNeedleRow = 7;

Image IceMagmaRoom() {
  Image image = Image::Blank(kWidth, kHeight);
  image.chipSet = 1;
  // The view is the whole map; the player drops in at its middle, on the ice.
  image.startX = 0;
  image.startY = 0;
  Solid(image, 0, kFloor, kWidth, kHeight - kFloor, kWall, kWallChip);
  Solid(image, 0, 0, 1, kFloor, kWall, kWallChip);
  Solid(image, kWidth - 1, 0, 1, kFloor, kWall, kWallChip);
  Solid(image, kIceStrip.column, kFloor, kIceStrip.columns, 1, kIce, kIceChip);
  // Damage needles hang over the pool: a player who jumps in hurts itself on
  // them and falls into the magma blinking, spared its burn, and sinks.
  Solid(image, kMagmaPool.column + 2, kNeedleRow, 1, 2, kDamageNeedle, kNeedleChip);
  // The pool: magma on the floor's first row, the pit under it to the map's
  // bottom edge.
  Solid(image, kMagmaPool.column, kFloor, kMagmaPool.columns, 1, kMagma, 0);
  Solid(image, kMagmaPool.column, kFloor + 1, kMagmaPool.columns, kHeight - kFloor - 1, kFallPit, 0);
  for (int column = kMagmaPool.column; column < kMagmaPool.column + kMagmaPool.columns; ++column)
    image.at(kOverLayer, column, kFloor) = kAnimatedMagma;
  FillStageBackdrop(image, kBorrowedBackdrop);
  return image;
}

void WriteIceMagmaRoom(const Context& context) {
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(IceMagmaRoom());
  WriteStageFile(context, "stage106.dat", stage);
  WriteRoomPiece(context, "stage106", {0, 3, 7, 10, 7, 3});
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("71-ice-magma-room", sample::WriteIceMagmaRoom);
