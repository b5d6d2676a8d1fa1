// Stage 5's snow and torch, and the torch's picture.
#include "SnowRoomSamples.h"

#include "SampleStep.h"
#include "StageBackdrops.h"

namespace sample {
namespace {

constexpr std::int32_t kTorch = 30320;
// A long-layer command: the stage's far picture at rate 0.5, with effect
// code 201, the snow field.
std::int32_t SnowCommand() { return -(5 * 10'000'000 + 0 * 1'000'000 + 201 * 1000 + StageSkyGraphic(5)); }

// A post with a bowl on top; the flame is the particles'.
Picture TorchPicture() {
  Picture picture(32, 64, 0x000000);
  picture.fillRect(12, 16, 8, 48, 0x604020);
  picture.fillRect(6, 10, 20, 8, 0x909090);
  picture.fillRect(6, 10, 20, 2, 0xD0D0D0);
  return picture;
}

void WriteTorchPicture(const Context& context) {
  WriteFile(context, "data/graphic/enemy/e30320.bmp", EncodeBmp(TorchPicture()));
}

YMB_SAMPLE_STEP("snow-room", WriteTorchPicture);

}  // namespace

void AddSnowAndTorch(YMB::StageFile::Image& image, const StageRoom& room, int floorRow) {
  for (int row = room.row; row < room.row + room.rows && row < image.height; ++row)
    for (int column = room.column; column < room.column + room.columns && column < image.width; ++column)
      image.at(5, column, row) = SnowCommand();
  image.at(3, room.column + 4, floorRow - 2) = kTorch;  // 64 pixels tall, on the floor
}

}  // namespace sample
