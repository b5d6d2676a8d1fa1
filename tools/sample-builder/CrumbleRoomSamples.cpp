// Trial room 109, "stage109.dat": one screen behind rock where a block of
// stone (Enemy_s31090) hangs a cell over the floor right of the start: a
// wall of its own that holds the second player kind's thrown blade, which
// clings to it and runs round it, until the block crumbles away under the
// blade; the blade falls to the floor and runs along it.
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
constexpr std::int32_t kCrumblingBlock = 31090;

Image CrumbleStage() {
  Image image = RockStage(kColumns, kHeight);
  HollowRoom(image, 1, kColumns - 2, kFloor);
  // The block's 64-pixel box from rows 10 and 11: a cell of air under it.
  image.at(3, 13, kFloor - 3) = kCrumblingBlock;
  FillStageBackdrop(image, kBorrowedBackdrop);
  return image;
}

void WriteCrumbleStage(const Context& context) {
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(CrumbleStage());
  WriteStageFile(context, "stage109.dat", stage);
  WriteRoomPiece(context, "stage109", {0, 5, 9, 12, 9, 5});
}

}  // namespace

YMB_SAMPLE_STEP("stage-109-crumble", WriteCrumbleStage);

}  // namespace sample
