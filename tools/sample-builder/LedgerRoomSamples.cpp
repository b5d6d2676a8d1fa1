// Trial room 114, "stage114.dat": one screen behind rock where the clerk
// (Enemy_s31140) reads and writes back what a script can keep on each kind
// of scripted task: its own enemy ledger and drawing fields, those of a
// pebble it throws (Shot_s31141), of a spark it lights (Effect_s31142) and
// of a lamp it hangs (Bg_s31143), each telling on standard output what it
// found. Then it turns into a wall the player can stand on.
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

constexpr int kColumns = 22;
constexpr int kHeight = 16;
constexpr int kFloor = 13;  // rows 13 to 15 are floor
constexpr std::int32_t kClerk = 31140;

// One room from column 1 to 20 inside rock, the clerk 64 pixels tall on the
// floor two thirds of the way across.
Image LedgerStage() {
  Image image = RockStage(kColumns, kHeight);
  HollowRoom(image, 1, kColumns - 2, kFloor);
  image.at(3, 14, kFloor - 2) = kClerk;
  FillStageBackdrop(image, kBorrowedBackdrop);
  return image;
}

void WriteLedgerStage(const Context& context) {
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(LedgerStage());
  WriteStageFile(context, "stage114.dat", stage);
}

}  // namespace

// p1 the room (the map's start); the other points the same.
std::string LedgerRoomPoints() { return "114,ledger,-1,-1,-1,-1,-1,-1,-1,-1\n"; }

YMB_SAMPLE_STEP("stage-114-ledger", WriteLedgerStage);

}  // namespace sample
