// Trial rooms 101 and 102, "stage101.dat" and "stage102.dat": each four
// one-screen rooms behind rock with a start point in each (p1 to p3 and
// pb), where scripted enemies, shots, particles and a background object use
// what a script can ask of the game.
//
// Room 101 (its last three rooms side by side): p1 the warden
// (Enemy_s31010), who keeps the sand deadly while it lives, watches the
// pool and the player, throws pebbles (Shot_s31011) it picks up again and
// blinks away when hit; p2 the puppeteer (Enemy_s31020), who takes the
// player's controls and locks the shutter into the next room, with its
// strips on the floor (Enemy_s31021); p3 the painter (Enemy_s31030), whose
// sounds, paint drops (Effect_s31031) and easel (Bg_s31032) draw and play,
// and past it, where the view scrolls on (pb), the keeper (Enemy_s31040), a
// boss that runs its battle with its gusts (Shot_s31041), its pillar
// (Enemy_s31043) and a spirit it lets loose as a player's shot
// (Weapon_s180).
// Room 102 (its rooms apart): the herald (Enemy_s31050) ends the stage a
// way of each room's own.
#include <array>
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
constexpr int kRoomColumns = 20;
constexpr int kHeight = 16;
constexpr int kFloor = 13;  // rows 13 to 15 are floor
constexpr std::int32_t kWall = 1;
constexpr std::int32_t kShutterTop = 6;
constexpr std::int32_t kShutter = 7;
constexpr std::int32_t kWater = 9;
constexpr std::int32_t kSand = 24;
constexpr std::int32_t kWallChip = 1;
constexpr std::int32_t kShutterChip = 30007;
constexpr std::int32_t kAnimatedWater = -100000;

// The scripted pieces: the script's number and the facing digit (0: left).
constexpr std::int32_t kWarden = 31010;
constexpr std::int32_t kPuppeteer = 31020;
constexpr std::int32_t kPainter = 31030;
constexpr std::int32_t kKeeper = 31040;
constexpr std::int32_t kHerald = 31050;

// Where each room's first column lies: the first alone, the other three
// side by side, so that the puppeteer's shutter leads into the painter's
// room and the view scrolls on from there into the keeper's.
using RoomColumns = std::array<int, kRooms>;
constexpr RoomColumns kRoomColumns101 = {1, 41, 61, 81};
// Room 102's four rooms stand apart.
constexpr RoomColumns kRoomColumns102 = {1, 41, 81, 121};

// Rock everywhere but the rooms, the scroll stops beside each holding the
// view on it.
Image Rooms(const RoomColumns& rooms) {
  Image image = RockStage(rooms[kRooms - 1] + kRoomColumns + 1, kHeight);
  for (const int c : rooms) HollowRoom(image, c, kRoomColumns, kFloor);
  return image;
}

void Pool(Image& image, int column, int columns) {
  Solid(image, column, kFloor, columns, 2, kWater, 0);
  for (int c = column; c < column + columns; ++c)
    for (int row = kFloor; row < kFloor + 2; ++row) image.at(4, c, row) = kAnimatedWater;
}

// A wall from the ceiling down to a shutter three cells tall on the floor.
void Shutter(Image& image, int column) {
  Solid(image, column, 1, 1, kFloor - 4, kWall, kWallChip);
  Solid(image, column, kFloor - 3, 1, 1, kShutterTop, kShutterChip);
  Solid(image, column, kFloor - 2, 1, 2, kShutter, kShutterChip);
}

// The object cell of a scripted piece `height` pixels tall standing on the floor.
void Stand(Image& image, int column, int height, std::int32_t value) {
  image.at(3, column, kFloor - height / 32) = value;
}

Image NativesStage() {
  const RoomColumns& rooms = kRoomColumns101;
  Image image = Rooms(rooms);
  // p1: the pool at the room's left, the sand the warden keeps, the warden
  // between the sand and the far wall.
  int c = rooms[0];
  Pool(image, c + 1, 4);
  Solid(image, c + 10, kFloor, 3, 1, kSand, 0);
  Stand(image, c + 14, 64, kWarden);
  // p2: the puppeteer by the shutter it locks, just past the view's right
  // edge; the shutter leads into the painter's room.
  c = rooms[1];
  Stand(image, c + 12, 64, kPuppeteer);
  Shutter(image, rooms[2] - 1);
  // p3: the painter (made once its room is entered) by a pool its paint
  // drops fall into.
  c = rooms[2];
  Pool(image, c + 1, 4);
  Stand(image, c + 6, 64, -kPainter);
  // pb: the keeper, a boss 128 pixels tall, made once the view has
  // scrolled into its room.
  c = rooms[3];
  Stand(image, c + 14, 128, -kKeeper);
  FillStageBackdrop(image, kBorrowedBackdrop);
  return image;
}

// The herald in each room, by the far wall.
Image WaysOutStage() {
  Image image = Rooms(kRoomColumns102);
  for (const int c : kRoomColumns102) Stand(image, c + 14, 64, kHerald);
  FillStageBackdrop(image, kBorrowedBackdrop);
  return image;
}

void WriteScriptTrialStages(const Context& context) {
  const std::vector<std::uint8_t> natives = YMB::StageFile::Encode(NativesStage());
  const std::vector<std::uint8_t> waysOut = YMB::StageFile::Encode(WaysOutStage());
  WriteStageFile(context, "stage101.dat", natives);
  WriteStageFile(context, "stage102.dat", waysOut);
}

std::string Row(int stage, const char* name, const RoomColumns& rooms) {
  return std::to_string(stage) + "," + name + ",-1,-1," + std::to_string(rooms[1] - 1) + ",-1," +
         std::to_string(rooms[2] - 1) + ",-1," + std::to_string(rooms[3] - 1) + ",-1\n";
}

}  // namespace

// p1 the first room (the map's start), p2 to pb the second to fourth rooms
// (each the view's first column less one, and the top row).
std::string ScriptTrialPoints() {
  return Row(101, "natives", kRoomColumns101) + Row(102, "ways_out", kRoomColumns102);
}

YMB_SAMPLE_STEP("stage-101-script-trials", WriteScriptTrialStages);

}  // namespace sample
