// Trial room 107, "stage107.dat": one screen behind rock with a pool in
// its middle. A refill hangs over the pool and drops into it as the room
// shows, splashing; the icemaker (Enemy_s31070) stands by the right wall
// and throws stones (Shot_s31071) over the pool that freeze in mid-air, in
// their own ice, and fly on when they thaw. The icemaker carries a second
// hit box, a crown over its head, which the debug view (/v) outlines.
#include <cstdint>
#include <string>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "StageBackdrops.h"
#include "StageCells.h"
#include "stage-file-writer/StageFileWriter.h"

namespace sample {
namespace {

using YMB::StageFile::Image;

constexpr int kColumns = 22;
constexpr int kHeight = 16;
constexpr int kFloor = 13;  // rows 13 to 15 are floor
constexpr std::int32_t kWater = 9;
constexpr std::int32_t kWaterUp = 23;
constexpr std::int32_t kAnimatedWater = -100000;
constexpr std::int32_t kRefill = 130;
constexpr std::int32_t kIcemaker = 31070;
// The pool: columns 11 to 16, its surface on row 9.
constexpr int kPoolColumn = 11;
constexpr int kPoolColumns = 6;
constexpr int kPoolTop = 9;

Image PoolStage() {
  Image image = RockStage(kColumns, kHeight);
  HollowRoom(image, 1, kColumns - 2, kFloor);
  Solid(image, kPoolColumn, kPoolTop, kPoolColumns, 1, kWaterUp, 0);
  Solid(image, kPoolColumn, kPoolTop + 1, kPoolColumns, kFloor - kPoolTop - 1, kWater, 0);
  for (int c = kPoolColumn; c < kPoolColumn + kPoolColumns; ++c)
    for (int r = kPoolTop; r < kFloor; ++r) image.at(4, c, r) = kAnimatedWater;
  // The refill four cells over the surface.
  image.at(3, kPoolColumn + 2, kPoolTop - 4) = kRefill;
  image.at(3, 18, kFloor - 2) = kIcemaker;
  FillStageBackdrop(image, kBorrowedBackdrop);
  return image;
}

void WritePoolStage(const Context& context) {
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(PoolStage());
  WriteStageFile(context, "stage107.dat", stage);
  WriteRoomPiece(context, "stage107", {0, 4, 7, 11, 7, 4});
}

}  // namespace

YMB_SAMPLE_STEP("stage-107-pool", WritePoolStage);

}  // namespace sample
