// Trial room 110, "stage110.dat": two one-screen rooms behind rock, each
// with a start point of its own:
//   p1  the low hall: a slab of rock hangs low over the floor right of the
//       start, for the rising platform of weapon 9 that carries the player
//       up to it;
//   p2  the frost beast's den: the beast (Enemy_s40500) paces the floor and
//       freezes over when a shot hits it; the ice bites it while it lasts.
#include <cstdint>
#include <string>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "StageBackdrops.h"
#include "StageCells.h"
#include "StageLayout.h"
#include "stage-file-writer/StageFileWriter.h"

namespace sample {
namespace {

using YMB::StageFile::Image;

constexpr int kRooms = 2;
constexpr int kWidth = kTrialRoomPitch * (kRooms - 1) + kTrialRoomColumns + 2;
constexpr int kHeight = 16;
constexpr int kFloor = 13;  // rows 13 to 15 are floor
constexpr std::int32_t kWall = 1;
constexpr std::int32_t kWallChip = 1;
constexpr std::int32_t kFrostBeast = 40500;

Image FrostTrialStage() {
  Image image = RockStage(kWidth, kHeight);
  HollowTrialRooms(image, kRooms, kFloor);
  // The low hall's slab: its underside five cells over the floor, over
  // where the platform comes up.
  const int hall = TrialRoomColumn(0);
  Solid(image, hall + 10, kFloor - 7, 4, 2, kWall, kWallChip);
  // The beast on the den's floor, by its far wall.
  image.at(3, TrialRoomColumn(1) + 15, kFloor - 2) = kFrostBeast;
  FillStageBackdrop(image, kBorrowedBackdrop);
  return image;
}

void WriteFrostTrialStage(const Context& context) {
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(FrostTrialStage());
  WriteStageFile(context, "stage110.dat", stage);
  WriteRoomPiece(context, "stage110", {0, 3, 7, 10, 7, 3});
}

}  // namespace

// p1 the low hall (the map's start), p2 the den (the view's first column
// less one, and the top row); p3 and pb as p2.
std::string FrostTrialPoints() {
  const std::string den = std::to_string(TrialRoomColumn(1) - 1) + ",-1";
  return "110,frost,-1,-1," + den + "," + den + "," + den + "\n";
}

YMB_SAMPLE_STEP("stage-110-frost", WriteFrostTrialStage);

}  // namespace sample
