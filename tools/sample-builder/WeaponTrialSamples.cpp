// Trial room 99, "stage099.dat": the weapons' room. Four one-screen rooms in
// a row, 40 columns apart behind rock, where every player kind tries every
// weapon (a stage past 9 started on its own owns them all). Each room has a start
// point of its own (p1 to p3 and pb), so a try starts with a fresh player in
// the middle of its room:
//   p1  the bomb range: a pool sunk into the floor right of the start, for
//       trying bombs carried, thrown and dropped in the water by hand;
//   p2  the target range: a straw target hangs at the right (Enemy_s39900),
//       out of the player's reach, for the charged shots, the companion and
//       the lances that burst on it;
//   p3  the climbing block: a pillar of rock on the floor and a block hung
//       over it, for the thrown blade that clings to a wall and crawls
//       round its corners;
//   pb  the wall range: a wall close to the start's right, for the lances
//       that turn at a wall, and a target beyond it.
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

constexpr int kRooms = 4;
constexpr int kWidth = kTrialRoomPitch * (kRooms - 1) + kTrialRoomColumns + 1;
constexpr int kHeight = 16;
constexpr int kFloor = 13;
constexpr std::int32_t kWall = 1;
constexpr std::int32_t kWater = 9;
constexpr std::int32_t kWallChip = 1;
constexpr std::int32_t kAnimatedWater = -100000;
constexpr std::int32_t kTarget = 39900;

Image WeaponTrialStage() {
  Image image = RockStage(kWidth, kHeight);
  HollowTrialRooms(image, kRooms, kFloor);
  // The bomb range's pool, two rows deep in the floor.
  const int bombs = TrialRoomColumn(0);
  Solid(image, bombs + 13, kFloor, 4, 2, kWater, 0);
  for (int column = bombs + 13; column < bombs + 17; ++column)
    for (int row = kFloor; row < kFloor + 2; ++row) image.at(4, column, row) = kAnimatedWater;
  // The target, hung above the player's reach.
  image.at(3, TrialRoomColumn(1) + 15, 5) = kTarget;
  // The climbing block: a pillar on the floor and a block hung over it.
  const int climb = TrialRoomColumn(2);
  Solid(image, climb + 13, kFloor - 4, 2, 4, kWall, kWallChip);
  Solid(image, climb + 16, 4, 2, 2, kWall, kWallChip);
  // The wall range: a wall three cells right of the start, open at the top.
  const int walls = TrialRoomColumn(3);
  Solid(image, walls + 13, 4, 1, kFloor - 4, kWall, kWallChip);
  image.at(3, walls + 16, 5) = kTarget;
  FillStageBackdrop(image, kBorrowedBackdrop);
  return image;
}

void WriteWeaponTrialStage(const Context& context) {
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(WeaponTrialStage());
  WriteStageFile(context, "stage099.dat", stage);
  WriteRoomPiece(context, "stage099", {0, 5, 7, 5, 3, 2});
}

}  // namespace

// p1 the first room (the map's start), p2 to pb the second to fourth rooms
// (each the view's first column less one, and the top row).
std::string WeaponTrialPoints() {
  return "99,weapons,-1,-1," + std::to_string(TrialRoomColumn(1) - 1) + ",-1," + std::to_string(TrialRoomColumn(2) - 1) +
         ",-1," + std::to_string(TrialRoomColumn(3) - 1) + ",-1\n";
}

YMB_SAMPLE_STEP("stage-099-weapons", WriteWeaponTrialStage);

}  // namespace sample
