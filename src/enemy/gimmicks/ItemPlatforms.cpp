// The platforms the special items put down: 3900 rises for a while, 3910 is
// a sled that waits, then flies ahead while it drains weapon 10. The player
// shot that made one is its parent and follows it.
#include "enemy/gimmicks/Gimmicks.h"

#include <algorithm>

#include "app/state/GameState.h"
#include "enemy/EnemyWalking.h"
#include "enemy/gimmicks/GimmickKit.h"
#include "player/ITaskNPC.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"

namespace YMB::Gimmick {

namespace {

constexpr int kRiserLayer = 54;
constexpr int kSledLayer = 55;
constexpr int kRiserWing = 130;
constexpr int kSledWing = 131;
constexpr int kSledSquare = 132;
constexpr int kRiserLastFrame = 201;
constexpr int kRiserBlinkFrom = 151;
// Where the riser's next rise carries its rider: a pixel up.
constexpr int kRiserRiderProbe = -1;
constexpr int kSledWait = 65;
constexpr int kSledWeapon = 10;
constexpr int kDrainInterval = 6;
constexpr double kDrain = 0.333333;
constexpr double kSledPush = 0.2;
constexpr double kSledTopSpeed = 6.0;

void EndPlatform(EnemyStatic& platform) {
  platform.c_life = 0;
  platform.fields.moveWallF = false;
}

bool WeaponChanged() { return State().player.currentWeapon != State().player.record.previousWeapon; }

WeaponRecord& SledEnergy() { return State().player.weaponRecords[kSledWeapon]; }

// The shot that made the platform keeps to it, while there is one.
void MoveParentShot(EnemyStatic& platform) {
  auto* shot = dynamic_cast<ITaskNPC*>(ITask::getParent(platform));
  if (shot == nullptr || shot->isDead()) return;
  shot->setPosition(platform.sprite.x, platform.sprite.y);
}

// The player stands on the platform and the map presses it into a wall.
// The player's own collision never lets its hit box into the rock: a rider
// carried against a ceiling stops just short of it while the platform moves
// on. So a rider counts as pressed too once the rock lies one step further
// the way the platform carries it (riseY, a pixel up for the riser).
bool PlayerPressedIntoWall(EnemyStatic& platform, ICtx& ctx, int riseY) {
  const Square hit = Enemy::MirroredHitBox(platform);
  const int left = platform.sprite.x + hit.x1;
  const int right = platform.sprite.x + hit.x2;
  const int top = platform.sprite.y + hit.y1;
  const int bottom = platform.sprite.y + hit.y2;
  const Square player = PlayerHitBox(State().player.record);
  const bool on = player.x1 < right && left < player.x2 && player.y2 >= top && player.y2 <= bottom;
  if (!on) return false;
  return CheckPlayerRect(ctx) == Const::WALL || (riseY != 0 && CheckPlayerRect(ctx, 0, riseY) == Const::WALL);
}

void SetUpCommon(EnemyStatic& platform, ICtxEnemy& face, int layer) {
  platform.fields.ladderWallF = true;
  platform.fields.moveWallPlayerF = true;
  platform.fields.moveWallThroughF = true;
  platform.c_NotDeleteF = true;
  platform.c_NotTimeStopF = true;
  platform.c_layer = layer;
  platform.c_priority = Const::PRIORITY_MOVEWALL;
  (void)face;
}

// Leaves once its box is off the screen; the sled measures its box mirrored
// by its facing.
Result LeaveOffScreen(EnemyStatic& platform, ICtx& ctx, bool mirrored) {
  const int x = platform.sprite.x;
  const int size = platform.sprite.sizeX;
  const int way = platform.sprite.way;
  const long long left = mirrored ? x - static_cast<long long>(way) * size : x;
  const long long right = mirrored ? x + static_cast<long long>(2 - way) * size : static_cast<long long>(x) + size;
  const int scrollX = Scroll::XInt();
  const long long y = platform.sprite.y + static_cast<long long>(Scroll::Y());
  const bool gone = right + scrollX <= 0 || left + scrollX >= 640 || y + 2LL * platform.sprite.sizeY < 1 || y > 479;
  if (!gone) return Result::Served;
  if (platform.isDead()) return Result::Removed;
  return platform.end(ctx);
}

Result Riser(EnemyStatic& platform, ICtxEnemy& face) {
  if (platform.c_status == 0) {
    SetUpRow(platform, face, {.image = Picture("shot/weapon09.bmp"), .sizeX = 64, .sizeY = 32, .hitLeft = 9,
                              .hitRight = 55, .hitTop = 0, .hitBottom = 16, .moveWall = true, .firstStep = 2});
    SetUpCommon(platform, face, kRiserLayer);
    const int x = platform.sprite.x;
    const int y = platform.sprite.y;
    face.fireEnemyShot(kRiserWing, {x, y}, Facing::Left, Const::PRIORITY_NONE, platform.self());
    face.fireEnemyShot(kRiserWing, {x + platform.sprite.sizeX, y}, Facing::Right, Const::PRIORITY_NONE,
                       platform.self());
  } else if (platform.c_status == 2) {
    MoveParentShot(platform);
    platform.sprite.anime = (platform.c_count / 8) % 4;
    ++platform.c_count;
    platform.c_vy = -0.5;
    if (platform.c_count >= kRiserBlinkFrom) platform.sprite.notDraw = platform.c_count % 6 < 3 ? 1 : 0;
    if (platform.c_count >= kRiserLastFrame || CheckOwnRect(platform, face) == Const::WALL ||
        PlayerPressedIntoWall(platform, face, kRiserRiderProbe) || WeaponChanged())
      EndPlatform(platform);
  }
  return LeaveOffScreen(platform, face, false);
}

Result Sled(EnemyStatic& platform, ICtxEnemy& face) {
  if (platform.c_status == 0) {
    SetUpRow(platform, face, {.image = Picture("shot/weapon10.bmp"), .sizeX = 64, .sizeY = 16, .hitLeft = 1,
                              .hitRight = 47, .hitTop = 0, .hitBottom = 16, .moveWall = true});
    SetUpCommon(platform, face, kSledLayer);
    const int way = platform.sprite.way;
    const Point at{platform.sprite.x + platform.sprite.sizeX * way, platform.sprite.y};
    face.fireEnemyShot(kSledWing, at, FacingOf(way), Const::PRIORITY_NONE, platform.self());
    face.fireEnemyShot(kSledSquare, at, FacingOf(way), Const::PRIORITY_NONE, platform.self());
  } else if (platform.c_status == 1) {
    platform.sprite.graphic = (platform.fields.count2 / 8) % 4;
    ++platform.c_count;
    ++platform.fields.count2;
    if (platform.c_count > kSledWait) {
      platform.c_count = 0;
      platform.c_status = 2;
    }
    const int map = CheckOwnRect(platform, face);
    if (SledEnergy().energy <= 0.0 || map == Const::WALL || map == Const::OUTSIDE || WeaponChanged())
      EndPlatform(platform);
  } else if (platform.c_status == 2) {
    platform.sprite.graphic = (platform.fields.count2 / 8) % 4;
    ++platform.fields.count2;
    MoveParentShot(platform);
    const double push = platform.sprite.way == 1 ? kSledPush : -kSledPush;
    platform.c_vx = std::clamp(platform.c_vx + push, -kSledTopSpeed, kSledTopSpeed);
    WeaponRecord& weapon = SledEnergy();
    if (platform.c_count % kDrainInterval == kDrainInterval - 1 && PlayerAlive())
      weapon.energy = weapon.energy < kDrain ? 0.0 : weapon.energy - kDrain;
    ++platform.c_count;
    if (weapon.energy <= 0.0 || CheckOwnRect(platform, face) == Const::WALL ||
        PlayerPressedIntoWall(platform, face, 0) || WeaponChanged())
      EndPlatform(platform);
  }
  return LeaveOffScreen(platform, face, true);
}

}  // namespace

Result ItemPlatform(EnemyStatic& platform, ICtxEnemy& face) {
  return platform.c_num == kItemRiser ? Riser(platform, face) : Sled(platform, face);
}

}  // namespace YMB::Gimmick
