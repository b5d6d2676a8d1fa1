// Trial room 111, "stage111.dat": one screen behind rock where a slab of
// rock hangs from the ceiling right of the start, its underside low enough
// that weapon 10's flying sled passes under it but its rider does not: the
// slab stops the rider sideways and the sled breaks off there.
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
constexpr int kSlabColumn = 16;
constexpr int kSlabRows = 10;  // from row 1 down
constexpr std::int32_t kWall = 1;
constexpr std::int32_t kWallChip = 1;

Image SledTrialStage() {
  Image image = RockStage(kColumns, kHeight);
  HollowRoom(image, 1, kColumns - 2, kFloor);
  Solid(image, kSlabColumn, 1, 2, kSlabRows, kWall, kWallChip);
  FillStageBackdrop(image, kBorrowedBackdrop);
  return image;
}

void WriteSledTrialStage(const Context& context) {
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(SledTrialStage());
  WriteStageFile(context, "stage111.dat", stage);
  WriteRoomPiece(context, "stage111", {0, 4, 7, 11, 7, 4});
}

}  // namespace

YMB_SAMPLE_STEP("stage-111-sled", WriteSledTrialStage);

}  // namespace sample
