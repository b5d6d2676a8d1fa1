// Trial room 94, "stage094.dat": the gimmicks and enemies no stage of the
// game places, each where a player meets it. Its rooms, in one band:
// - the gimmick walk (two screens, start point p1): snow on the floor, a
//   down-draught to jump in, the block that stands only for the swordsman
//   (or with weapon 11) over a dip, trigger platforms sunk in trenches (a
//   solid one of the swordsman's family that springs and fires sideways, a
//   plain one that stops at the trench's end and drops away), a falling
//   block in the floor, a water drop over a pool, a ladder that collapses
//   under a climber with a climbing enemy on it, the gunner, the lantern
//   bearer and the hidden light of the field enemies, a platform that
//   wraps round the screen, stars under a still sky, and at the walk's end
//   an invisible wall of the outside; over it all, a director
//   (Enemy_s39510.moss) makes the figures of the story's scenes that no
//   scene of the game makes, one after the other;
// - the clock room (p2): the time limit, whose spiral of blocks walls the
//   room's upper half in once the warning has run, and a vertical laser;
// - the capsule room (p3): a one-way capsule that carries the player five
//   screens right, into
// - the boss-rush room (event 1002): a boss of the rush and two capsules
//   that stay shut while it fights, one leading back into the room, one on
//   into the room beyond it;
// - the rematch room (pb, event 1002): boss 10300 drops in on its marker.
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
constexpr std::int32_t kWater = 9;
constexpr std::int32_t kWallChip = 1;
constexpr std::int32_t kLadderChip = 10002;
constexpr std::int32_t kAnimatedWater = -100000;
constexpr std::int32_t kBossRoomEvent = 1002 * 1000;
constexpr int kEventLayer = 7;
constexpr int kObjectLayer = 3;
// The far picture of a sky that does not scroll (its number 800 and up):
// the room's own, a copy of the borrowed backdrop's far picture.
constexpr int kStillSky = 894;

struct Room {
  int column;
  int columns;
};
constexpr Room kWalk{1, 40};
constexpr Room kClock{42, 20};
constexpr Room kCapsules{63, 20};
// The one-way capsule carries the player 3088 pixels right and the view
// 3200 (a hundred columns): the boss-rush room is the capsule room's
// hundredth column on.
constexpr Room kRush{kCapsules.column + 100, 20};
constexpr Room kBeyond{kRush.column + 21, 20};
constexpr Room kRematch{kBeyond.column + 21, 20};
constexpr int kWidth = kRematch.column + kRematch.columns + 1;

// Objects of the map, by the value its object layer stores (the kind, and
// in the last digit the facing: 1 right).
constexpr std::int32_t kSnow = 850;
constexpr std::int32_t kDraught = 810;
constexpr std::int32_t kSwordsmansBlock = 9050;
constexpr std::int32_t kSpringingPlatform = 60021;  // swordsman only: solid, 2 right
constexpr std::int32_t kRidingPlatform = 70021;     // 2 right, stops at the map
constexpr std::int32_t kFallingBlock = 9000;
constexpr std::int32_t kWaterDrop = 710;
constexpr std::int32_t kCollapsingLadder = 890;
constexpr std::int32_t kClimber = 490;
constexpr std::int32_t kGunner = 330;
constexpr std::int32_t kLanternBearer = 390;
constexpr std::int32_t kHiddenLight = 400;
constexpr std::int32_t kWrappingPlatform = 30300101;  // 96 wide, 2 right
constexpr std::int32_t kVerticalLaser = 80601;        // fires down after 60 frames
constexpr std::int32_t kStar = 6300;
constexpr std::int32_t kOutsideWall = 1100;
constexpr std::int32_t kTimeLimit = 6101;
constexpr std::int32_t kOneWayCapsule = 1999;
constexpr std::int32_t kBackCapsule = 1901;
constexpr std::int32_t kOnCapsule = 1902;
constexpr std::int32_t kRushBoss = 42950;
constexpr std::int32_t kRematchBoss = -10300;
constexpr std::int32_t kSceneDirector = 39510;

void Place(Image& image, int column, int row, std::int32_t value) { image.at(kObjectLayer, column, row) = value; }

void Pool(Image& image, int column, int columns) {
  Solid(image, column, kFloor, columns, 2, kWater, 0);
  for (int c = column; c < column + columns; ++c)
    for (int row = kFloor; row < kFloor + 2; ++row) image.at(4, c, row) = kAnimatedWater;
}

void Carve(Image& image) {
  for (const Room& room : {kWalk, kClock, kCapsules, kRush, kBeyond, kRematch})
    HollowRoom(image, room.column, room.columns, kFloor);
}

void GimmickWalk(Image& image) {
  const int c = kWalk.column;
  // Behind the start: the pool under its drop, the ledge the collapsing
  // ladder climbs to.
  Pool(image, c, 5);
  Place(image, c + 2, 3, kWaterDrop);
  Solid(image, c + 3, kFloor - 8, 3, 1, kWall, kWallChip);
  Place(image, c + 6, kFloor - 8, kCollapsingLadder);
  // On the way: snow, a down-draught, the swordsman's block over a dip.
  // The snow lies in the floor's top cells, where a walker's feet are.
  for (int column = c + 10; column < c + 13; ++column) Place(image, column, kFloor, kSnow);
  for (int column = c + 14; column < c + 17; ++column)
    for (int row = kFloor - 6; row < kFloor; ++row) Place(image, column, row, kDraught);
  Solid(image, c + 18, kFloor, 2, 1, 0, 0);
  Place(image, c + 18, kFloor, kSwordsmansBlock);
  // Trenches with their platforms flush with the floor.
  Solid(image, c + 21, kFloor, 6, 2, 0, 0);
  Place(image, c + 21, kFloor, kSpringingPlatform);
  Solid(image, c + 28, kFloor, 5, 1, 0, 0);
  Place(image, c + 28, kFloor, kRidingPlatform);
  // A falling block in a gap of the floor.
  Solid(image, c + 34, kFloor, 2, 2, 0, 0);
  Place(image, c + 34, kFloor, kFallingBlock);
  // Overhead, out of the walker's reach: a ledge with the gunner and the
  // lantern bearer, a short ladder with its climber, the hidden light, the
  // wrapping platform and the stars.
  Solid(image, c + 22, kFloor - 8, 6, 1, kWall, kWallChip);
  Place(image, c + 23, kFloor - 10, kGunner);
  Place(image, c + 26, kFloor - 10, kLanternBearer);
  Solid(image, c + 31, 1, 1, 1, kLadderTop, kLadderChip);
  Solid(image, c + 31, 2, 1, 4, kLadder, kLadderChip);
  Place(image, c + 31, 3, kClimber);
  Place(image, c + 14, 3, kHiddenLight);
  Place(image, c + 8, 2, kWrappingPlatform);
  for (int star = 0; star < 3; ++star) Place(image, c + 4 + 12 * star, 1, kStar + star);
  // Unseen over the start, the director of the scene figures no scene makes.
  Place(image, c + 9, 2, kSceneDirector);
  // The walk ends at an invisible wall of the outside, too high to jump.
  for (int row = kFloor - 6; row < kFloor; ++row) Place(image, c + 38, row, kOutsideWall);
}

void ClockRoom(Image& image) {
  Place(image, kClock.column + 1, 3, kTimeLimit);
  // A laser in the room's right corner, clear of the spiral.
  Place(image, kClock.column + 19, 1, kVerticalLaser);
}

// A capsule's frame reaches a cell into the floor.
void CapsuleRooms(Image& image) {
  Place(image, kCapsules.column + 12, kFloor - 3, kOneWayCapsule);
  Place(image, kRush.column + 3, kFloor - 3, kBackCapsule);
  Place(image, kRush.column + 11, kFloor - 3, kOnCapsule);
  Place(image, kRush.column + 16, kFloor - 2, kRushBoss);
}

Image GimmickTrialStage() {
  Image image = RockStage(kWidth, kHeight);
  Carve(image);
  GimmickWalk(image);
  ClockRoom(image);
  CapsuleRooms(image);
  Place(image, kRematch.column + 18, kFloor - 3, kRematchBoss);
  FillStageBackdrop(image, kBorrowedBackdrop);
  // After the backdrop, whose commands fill the event layers: the walk's sky
  // stands still, and the boss-rush and rematch rooms are rooms of beaten
  // bosses.
  for (int column = 0; column < kWalk.column + kWalk.columns; ++column)
    for (int row = 0; row < kHeight; ++row) image.at(5, column, row) = BackdropCommand(5, kStillSky);
  image.at(kEventLayer, kRush.column + 1, 1) = kBossRoomEvent;
  image.at(kEventLayer, kRematch.column + 1, 1) = kBossRoomEvent;
  return image;
}

// A record moves the view by whole rooms and the player by cells from where
// it stands. Capsule 1 leads back: the view returns to where the capsule
// was first seen, so the player arrives in the rush room again, a few cells
// to the right. Capsule 2 leads one room on.
std::string CapsuleTable() {
  return "[capsule0]\nroom_x = 0\nroom_y = 0\ncell_x = 0\ncell_y = 0\nmode = -1\n"
         "[capsule1]\nroom_x = 0\nroom_y = 0\ncell_x = 8\ncell_y = 0\nmode = 1\n"
         "[capsule2]\nroom_x = 1\nroom_y = 0\ncell_x = 0\ncell_y = 0\nmode = 2\n";
}

void WriteGimmickTrialStage(const Context& context) {
  const std::vector<std::uint8_t> stage = YMB::StageFile::Encode(GimmickTrialStage());
  WriteStageFile(context, "stage094.dat", stage);
  WriteText(context, "data/stage/capsel094.ini", CapsuleTable());
  // The still sky, drawn opaque as the stages' far pictures are.
  Picture sky = PaintScenery(StageScenery(kBorrowedBackdrop)).far;
  for (int y = 1; y < sky.height; ++y)
    for (int x = 0; x < sky.width; ++x)
      if (sky.at(x, y) == kTransparent) sky.at(x, y) = sky.at(x, y - 1);
  WriteFile(context, "data/common/graphic/bg/bg" + std::to_string(kStillSky) + ".bmp", EncodeBmp(sky));
  // The crunch of a step in the snow cells.
  WriteFile(context, "data/common/sound/snow.wav", EncodeWav(Blip(0.08, 300.0, 120.0, false), 1, 22050));
}

}  // namespace

// p1 the gimmick walk (the map's start), p2 the clock room, p3 the capsule
// room, pb the rematch room (each the view's first column less one, and the
// top row).
std::string GimmickTrialPoints() {
  return "94,gimmicks,-1,-1," + std::to_string(kClock.column - 1) + ",-1," + std::to_string(kCapsules.column - 1) +
         ",-1," + std::to_string(kRematch.column - 1) + ",-1\n";
}

YMB_SAMPLE_STEP("stage-094-gimmicks", WriteGimmickTrialStage);

}  // namespace sample
