// Trial room 93, "stage093.dat": two one-screen rooms behind rock where
// moving walls press the player against the rock, each with a start point
// of its own:
//   p1  the press: a block (Enemy_s39300) slides along the floor into the
//       player and presses it against a pillar; the squeezed player is hurt
//       and set on the block's top, rides it over a pit and sinks with it
//       onto the needles at the pit's foot;
//   p2  the outside block: a block that reads as outside the map
//       (Enemy_s39310) presses the player against a pillar the same way, and
//       the player is squeezed out past it to its far side instead.
#include <cstdint>
#include <string>

#include "SampleStep.h"
#include "SoundSynth.h"
#include "StageBackdrops.h"
#include "StageCells.h"
#include "StageLayout.h"
#include "figures/Creatures.h"
#include "stage-file-writer/StageFileWriter.h"

namespace sample {
namespace {

using YMB::StageFile::Image;

constexpr int kRooms = 2;
constexpr int kWidth = kTrialRoomPitch * (kRooms - 1) + kTrialRoomColumns + 2;
constexpr int kHeight = 16;
constexpr int kFloor = 13;  // rows 13 to 15 are floor
constexpr std::int32_t kSpace = 0;
constexpr std::int32_t kWall = 1;
constexpr std::int32_t kNeedle = 2;
constexpr std::int32_t kWallChip = 1;
constexpr std::int32_t kNeedleChip = 10003;
constexpr std::int32_t kPress = 39300;
constexpr std::int32_t kOutsideBlock = 39310;
// Inside each room: the pillar the blocks press against (two columns, four
// rows over the floor), where the block starts (two cells tall on the
// floor), and the press room's pit (four columns, one row deep, needles
// under it).
constexpr int kPillarColumn = 2;
constexpr int kPillarRows = 4;
constexpr int kBlockColumn = 12;
constexpr int kPitColumn = 14;
constexpr int kPitColumns = 4;

Image WallTrialStage() {
  Image image = RockStage(kWidth, kHeight);
  HollowTrialRooms(image, kRooms, kFloor);
  for (int room = 0; room < kRooms; ++room) {
    const int c = TrialRoomColumn(room);
    Solid(image, c + kPillarColumn, kFloor - kPillarRows, 2, kPillarRows, kWall, kWallChip);
    image.at(3, c + kBlockColumn, kFloor - 2) = room == 0 ? kPress : kOutsideBlock;
  }
  const int pit = TrialRoomColumn(0) + kPitColumn;
  Solid(image, pit, kFloor, kPitColumns, 1, kSpace, 0);
  Solid(image, pit, kFloor + 1, kPitColumns, 1, kNeedle, kNeedleChip);
  FillStageBackdrop(image, kBorrowedBackdrop);
  return image;
}

void WriteWallTrialStage(const Context& context) {
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(WallTrialStage());
  WriteStageFile(context, "stage093.dat", stage);
  WriteRoomPiece(context, "stage093", {0, 5, 3, 8, 3, 5});
  WriteFile(context, "data/graphic/enemy/e39300.bmp", EncodeBmp(CreatureSheet(Family::Block, 0x6A6A78, 32, 64, 1, 1)));
  WriteFile(context, "data/graphic/enemy/e39310.bmp", EncodeBmp(CreatureSheet(Family::Block, 0x3C5A8C, 32, 64, 1, 1)));
}

}  // namespace

// p1 the press (the map's start), p2 the outside block (the view's first
// column less one, and the top row); p3 and pb as p2.
std::string WallTrialPoints() {
  const std::string outside = std::to_string(TrialRoomColumn(1) - 1) + ",-1";
  return "93,walls,-1,-1," + outside + "," + outside + "," + outside + "\n";
}

YMB_SAMPLE_STEP("stage-093-walls", WriteWallTrialStage);

}  // namespace sample
