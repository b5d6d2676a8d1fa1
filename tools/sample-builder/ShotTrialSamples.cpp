// Trial room 95, "stage095.dat": four one-screen rooms in a row, 40 columns
// apart behind rock, each with the shot emitter (Enemy_s39500.moss) hanging
// over a pool sunk into its floor; the emitter plays its room's round of the
// built-in enemy shot kinds, and what falls from it splashes into the pool.
// A start point stands in each room (p1 to p3 and pb), so a round is played
// from its own start with a fresh player, who waits at the room's left.
#include <cstdint>
#include <string>

#include "SampleStep.h"
#include "StageBackdrops.h"
#include "StageCells.h"
#include "StageLayout.h"
#include "stage-file-writer/StageFileWriter.h"

namespace sample {
namespace {

using YMB::StageFile::Image;

constexpr int kRooms = 4;
constexpr int kWidth = kTrialRoomPitch * (kRooms - 1) + kTrialRoomColumns + 1;
constexpr int kHeight = 16;
constexpr int kFloor = 13;
constexpr std::int32_t kWater = 9;
constexpr std::int32_t kAnimatedWater = -100000;
constexpr std::int32_t kEmitter = 39500;

Image ShotTrialStage() {
  Image image = RockStage(kWidth, kHeight);
  HollowTrialRooms(image, kRooms, kFloor);
  for (int room = 0; room < kRooms; ++room) {
    const int c = TrialRoomColumn(room);
    // The pool under the emitter, two rows deep in the floor.
    Solid(image, c + 11, kFloor, 6, 2, kWater, 0);
    for (int column = c + 11; column < c + 17; ++column)
      for (int row = kFloor; row < kFloor + 2; ++row) image.at(4, column, row) = kAnimatedWater;
    image.at(3, c + 12, kFloor - 7) = kEmitter;
  }
  FillStageBackdrop(image, kBorrowedBackdrop);
  return image;
}

void WriteShotTrialStage(const Context& context) {
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(ShotTrialStage());
  WriteStageFile(context, "stage095.dat", stage);
}

}  // namespace

// p1 the first room (the map's start), p2 to pb the second to fourth rooms
// (each the view's first column less one, and the top row).
std::string ShotTrialPoints() {
  return "95,shots,-1,-1," + std::to_string(TrialRoomColumn(1) - 1) + ",-1," + std::to_string(TrialRoomColumn(2) - 1) +
         ",-1," + std::to_string(TrialRoomColumn(3) - 1) + ",-1\n";
}

YMB_SAMPLE_STEP("stage-095-shots", WriteShotTrialStage);

}  // namespace sample
