/*
 * Turns decoded digits into a platform's state and answers questions about its place.
 * SetUpPlatform does the full set-up for step 0, while TakePlatformSize redoes just the size, hit
 * box and picture for a platform that had none. Pictures are passed as pointers to handles, and
 * positions are world pixels until the scroll is added.
 */
#include "enemy/gimmicks/PlatformKit.h"

#include <string>

#include "app/resources/FixedResourceHandles.h"
#include "app/state/GameState.h"
#include "world/GameConstants.h"
#include "world/Scroll.h"

namespace YMB::Gimmick {

namespace {

constexpr int kCell = 32;
// A cell id is row * 10000 + column.
constexpr int kCellColumns = 10000;

}  // namespace

const int* FloorVariant(const char* suffix) {
  return &State().stage.fixedResources.variable(std::string("floor") + suffix);
}

const int* PlatformPicture(PlatformImage image) {
  switch (image) {
    case PlatformImage::Floor: return FloorPicture();
    case PlatformImage::FourByFour: return Picture("mapchip/block_4x4.bmp");
    case PlatformImage::LargeBlock: return FloorVariant("_large.bmp");
    case PlatformImage::FloorOfThree: return FloorVariant("_3.bmp");
  }
  return nullptr;
}

void TakePlatformSize(EnemyStatic& platform, const GimmickDigits& digits) {
  platform.sprite.sizeX = digits.sizeX;
  platform.sprite.sizeY = digits.sizeY;
  platform.c_hit_l = 0;
  platform.c_hit_u = 0;
  platform.c_hit_r = digits.sizeX;
  platform.c_hit_d = digits.sizeY;
  platform.sprite.picture = PlatformPicture(digits.image);
}

// SetUpRow comes first and the platform's own settings follow it. The digits must be decoded
// before this call, because sprite.way changes here from the facing digit to a plain 0 or 1.
void SetUpPlatform(EnemyStatic& platform, ICtx& ctx, const GimmickDigits& digits, bool wall, int firstStep) {
  SetUpRow(platform, ctx, {.image = PlatformPicture(digits.image), .sizeX = digits.sizeX, .sizeY = digits.sizeY,
                           .hitRight = digits.sizeX, .hitBottom = digits.sizeY, .moveWall = true,
                           .firstStep = firstStep});
  platform.c_wallF = wall;
  platform.c_layer = Const::LAYER_WALL;
  platform.c_priority = Const::PRIORITY_MOVEWALL;
  platform.sprite.notDrawWay = 1;
  platform.fields.ladderWallF = true;
  platform.fields.moveWallKillF = digits.crushing;
  platform.sprite.way = digits.way;
  platform.c_vway = digits.vway;
}

// Any direction other than 1 counts as left or up.
double Toward(int direction, int speed) { return direction == 1 ? speed : -speed; }

Point HomeCell(const EnemyStatic& platform) {
  const int id = platform.fields.id;
  if (id < 0) return platform.home;
  // Id 20005 is column 5, row 2, so the result is (160, 64).
  return {kCell * (id % kCellColumns), kCell * (id / kCellColumns)};
}

bool LeftScreen(const EnemyStatic& platform, int bottomLimit) {
  // Widened before adding, so extreme positions can't overflow an int. With bottomLimit 524 a top
  // at 524 is still on screen and 525 is off.
  const long long left = platform.sprite.x + static_cast<long long>(Scroll::XInt());
  const long long top = platform.sprite.y + static_cast<long long>(Scroll::Y());
  return left + platform.sprite.sizeX <= 0 || left >= 640 || top + platform.sprite.sizeY < 1 || top > bottomLimit;
}

}  // namespace YMB::Gimmick
