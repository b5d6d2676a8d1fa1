// Test stage 92, "stage092.dat": one room two screens wide that holds every
// kind of item on a floor, with a pool that items fall into and a
// checkpoint, for trying the items by hand and for the item tests. Its start
// holds the event cell of the room where beaten bosses are fought again
// (1002), so READY shows the items there. The same map serves every player
// kind's folder.
#include <string>

#include "SampleStep.h"
#include "StageBackdrops.h"
#include "stage-file-writer/StageFileWriter.h"
#include "StageCells.h"

namespace sample {
namespace {

using YMB::StageFile::Image;

constexpr int kColumns = 40;
constexpr int kRows = 16;
constexpr int kFloorRow = 13;
constexpr std::int32_t kWall = 1;
constexpr std::int32_t kWater = 9;
constexpr std::int32_t kWaterUp = 23;
constexpr std::int32_t kOWall = 101;
constexpr std::int32_t kWallChip = 1;
constexpr std::int32_t kAnimatedWater = -100000;

// Item ids as the object layer stores them; the last digit of a map value
// places the item within its cell (125 and 175 sit half a cell lower).
constexpr std::int32_t kItems[] = {120, 125, 130, 140, 160, 170, 175, 90, 30};
constexpr std::int32_t kCheckpoint = 191;
constexpr std::int32_t kBossRoomEvent = 1002 * 1000;
constexpr int kShortCommandLayer = 7;

Image ItemStage() {
  Image image = Image::Blank(kColumns, kRows);
  image.chipSet = 1;
  image.startX = 2 * 32;
  image.startY = (kFloorRow - 3) * 32;
  Solid(image, 0, 0, kColumns, 1, kWall, kWallChip);
  Solid(image, 0, kFloorRow, kColumns, kRows - kFloorRow, kWall, kWallChip);
  Solid(image, 0, 1, 1, kFloorRow - 1, kWall, kWallChip);
  Solid(image, kColumns - 1, 1, 1, kFloorRow - 1, kWall, kWallChip);
  image.at(0, 0, 0) = kOWall;
  image.at(0, kColumns - 1, 0) = kOWall;
  // Items in a row above the floor, two cells apart.
  int column = 5;
  for (std::int32_t item : kItems) {
    image.at(3, column, kFloorRow - 3) = item;
    column += 2;
  }
  image.at(3, 3, kFloorRow - 1) = kCheckpoint;
  // The pool in the second screen, with a refill and an extra life above it.
  Solid(image, 26, kFloorRow - 4, 8, 1, kWaterUp, 0);
  Solid(image, 26, kFloorRow - 3, 8, 3, kWater, 0);
  for (int c = 26; c < 34; ++c)
    for (int r = kFloorRow - 4; r < kFloorRow; ++r) image.at(4, c, r) = kAnimatedWater;
  image.at(3, 28, kFloorRow - 7) = 130;
  image.at(3, 31, kFloorRow - 7) = 140;
  FillStageBackdrop(image, kBorrowedBackdrop);
  // After the backdrop, whose commands fill the event layers.
  image.at(kShortCommandLayer, 4, 1) = kBossRoomEvent;
  return image;
}

void WriteItemStage(const Context& context) {
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(ItemStage());
  WriteStageFile(context, "stage092.dat", stage);
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("stage-092-items", sample::WriteItemStage);
