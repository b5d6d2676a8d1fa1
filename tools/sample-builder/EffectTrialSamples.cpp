// Trial room 100, "stage100.dat": rooms in a row behind rock, each with a
// start point of its own:
//   p1  the effect stand: a double of the final boss (Enemy_s39910) hangs
//       over the room and shows the built-in effects no stage shows, one
//       after the other, while the player watches from the left; three
//       items of the ids a stage removes before they act lie at the start;
//   p2  the long hall, two screens wide (p3 and pb too): on the floor of
//       its second half the map events that re-centre the view on the player
//       (401, where the view already stands at the hall's end) and align it
//       to the section above (400); near its far end a hatch in the ceiling
//       (an upward shutter), whose passage starts as it comes into view;
//       over the floor of its first half a blinking block that appears
//       once, in view, with its sound, and stays;
//   p3  the ladder room: a ladder up to a ledge left of the start, caught
//       and climbed to its top, and a pit in the floor to the right.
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

constexpr int kHeight = 16;
constexpr int kFloor = 13;
constexpr std::int32_t kWall = 1;
constexpr std::int32_t kLadder = 3;
constexpr std::int32_t kLadderTop = 4;
constexpr std::int32_t kFallPit = 5;
constexpr std::int32_t kHatch = 16;
constexpr std::int32_t kLadderChip = 10002;
constexpr std::int32_t kWallChip = 1;
constexpr std::int32_t kShutterChip = 30007;
constexpr std::int32_t kStand = 39910;
// Appears once some frames after it is placed (no hidden time) and stays.
constexpr std::int32_t kBlinkingBlock = 900101;
constexpr std::int32_t kRemovedItems[] = {100, 110, 150};
constexpr std::int32_t kRecentre = 401 * 1000;
constexpr std::int32_t kAlign = 400 * 1000;
constexpr int kEventLayer = 7;

struct Room {
  int column;
  int columns;
};
constexpr Room kStandRoom{1, 20};
constexpr Room kHall{41, 40};
constexpr Room kLadderRoom{83, 20};
constexpr int kWidth = kLadderRoom.column + kLadderRoom.columns + 1;

Image EffectTrialStage() {
  Image image = RockStage(kWidth, kHeight);
  for (const Room& room : {kStandRoom, kHall, kLadderRoom}) HollowRoom(image, room.column, room.columns, kFloor);
  image.at(3, kStandRoom.column + 11, 1) = kStand;
  int column = kStandRoom.column + 3;
  for (std::int32_t item : kRemovedItems) {
    image.at(3, column, kFloor - 2) = item;
    column += 2;
  }
  image.at(3, kHall.column + 12, 8) = kBlinkingBlock;
  Solid(image, kHall.column + 37, 1, 1, 1, kHatch, kShutterChip);
  // The ladder room: the ledge the ladder reaches, and the pit.
  const int ladder = kLadderRoom.column + 5;
  Solid(image, ladder - 1, 6, 3, 1, kWall, kWallChip);
  Solid(image, ladder, 6, 1, 1, kLadderTop, kLadderChip);
  Solid(image, ladder, 7, 1, kFloor - 7, kLadder, kLadderChip);
  Solid(image, kLadderRoom.column + 15, kFloor, 2, kHeight - kFloor, kFallPit, 0);
  FillStageBackdrop(image, kBorrowedBackdrop);
  // After the backdrop, whose commands fill the event layers.
  image.at(kEventLayer, kHall.column + 30, kFloor - 1) = kAlign;
  image.at(kEventLayer, kHall.column + 35, kFloor - 1) = kRecentre;
  return image;
}

void WriteEffectTrialStage(const Context& context) {
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(EffectTrialStage());
  WriteStageFile(context, "stage100.dat", stage);
  WriteRoomPiece(context, "stage100", {0, 1, 6, 7, 6, 1});
}

}  // namespace

// p1 the effect stand's room (the map's start), p2 and pb the long hall, p3
// the ladder room (the view's first column less one, and the top row).
std::string EffectTrialPoints() {
  const std::string hall = std::to_string(kHall.column - 1) + ",-1";
  const std::string ladder = std::to_string(kLadderRoom.column - 1) + ",-1";
  return "100,effects,-1,-1," + hall + "," + ladder + "," + hall + "\n";
}

YMB_SAMPLE_STEP("stage-100-effects", WriteEffectTrialStage);

}  // namespace sample
