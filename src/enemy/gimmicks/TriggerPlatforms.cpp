// Trigger platforms: they wait for a rider, then move until the map stops
// them (then drop away) or they leave the screen. The solid ones (the
// right-moving ones of stage 4 and of the 60000s) spring off first and fire
// sideways while they live; in stage 5 they stop inside the screen, and one
// that moved up or down goes back to its row.
#include "app/state/GameState.h"
#include "enemy/gimmicks/Gimmicks.h"
#include "enemy/gimmicks/PlatformKit.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"
#include "world/Scroll.h"

namespace YMB::Gimmick {

namespace {

constexpr int kUnderLayer = 35;
constexpr int kWaitStep = 1;
constexpr int kArrivedStep = 2;
constexpr int kMoveStep = 5;
constexpr int kSpringStep = 6;
constexpr int kReturnStep = 31;
constexpr int kSpringDust = 83;
constexpr int kSideShot = 33;
constexpr int kSideShotPeriod = 120;
constexpr int kDropFrame = 20;
constexpr int kStageFour = 4;
constexpr int kStageFive = 5;
constexpr int kStageEight = 8;
constexpr int kSecondFamily = 60000;
constexpr int kStageFiveMargin = 64;
constexpr double kReturnSpeed = 2.0;

int Stage() { return State().stage.number; }

bool Solid(const EnemyStatic& platform) { return !platform.fields.moveWallThroughF; }

bool ShowsBlock(const EnemyStatic& platform) { return platform.sprite.picture == Picture("mapchip/block_016.bmp"); }

struct Speeds {
  double x;
  double y;
};

Speeds SpeedsOf(const EnemyStatic& platform, const GimmickDigits& digits) {
  return {Toward(platform.sprite.way, digits.speedX), Toward(platform.c_vway, digits.speedY)};
}

void SetUp(EnemyStatic& platform, ICtxEnemy& face, const GimmickDigits& digits) {
  SetUpRow(platform, face, {.image = FloorVariant("_down.bmp"), .sizeX = 64, .hitRight = 64, .moveWall = true});
  platform.c_wallF = digits.solid;
  platform.c_layer = kUnderLayer;
  platform.c_priority = Const::PRIORITY_MOVEWALL;
  platform.fields.moveWallThroughF = true;
  platform.sprite.notDrawWay = 1;
  platform.fields.ladderWallF = true;
  platform.sprite.way = digits.way;
  platform.c_vway = digits.vway;
  const Speeds speeds = SpeedsOf(platform, digits);
  // A sideways speed picks the picture before an upward one does; with neither, the down picture
  // from SetUpRow stays. A right-mover in stage 4, or numbered below 70000, also becomes solid: 64
  // high, with its hit box reaching down to 60.
  if (speeds.x > 0.0) {
    platform.sprite.picture = FloorVariant("_right.bmp");
    if (Stage() == kStageFour || platform.c_num < 70000) {
      platform.sprite.sizeY = 64;
      platform.c_hit_d = 60;
      platform.fields.moveWallThroughF = false;
    }
  } else if (speeds.x < 0.0) {
    platform.sprite.picture = FloorVariant("_left.bmp");
  } else if (speeds.y < 0.0) {
    platform.sprite.picture = FloorVariant("_up.bmp");
  }
  // Runs last because it replaces the picture and width chosen above; the solid flag, height and
  // directions stay as they were set.
  if (Stage() == kStageEight && State().player.kind != PlayerKind::Third) {
    platform.sprite.picture = Picture("mapchip/block_016.bmp");
    platform.sprite.sizeX = 32;
    platform.c_hit_r = 32;
    platform.c_layer = Const::LAYER_WALL;
    platform.c_ScrollDrawF = true;
  }
}

void StartMoving(EnemyStatic& platform, const GimmickDigits& digits) {
  platform.c_status = kMoveStep;
  platform.c_count = 0;
  const Speeds speeds = SpeedsOf(platform, digits);
  platform.c_vx = speeds.x;
  platform.c_vy = speeds.y;
}

// A solid platform bobs by one pixel, changing every 30 frames. Once downHitF is set, a
// pass-through platform starts moving at once, while a solid one goes through Spring first.
void Wait(EnemyStatic& platform, const GimmickDigits& digits) {
  platform.c_vx = 0.0;
  platform.c_vy = 0.0;
  if (Solid(platform)) platform.sprite.shiftY = (platform.c_count / 30) % 2;
  ++platform.c_count;
  if (!platform.fields.downHitF) return;
  if (!ShowsBlock(platform)) platform.sprite.anime = 1;
  if (Solid(platform)) {
    // The bottom of the hit box rises by 32, from 60 to 28, for the time of the spring. Spring
    // adds the 32 back before the platform moves off, so the two amounts must stay equal.
    platform.c_hit_d -= 32;
    platform.c_status = kSpringStep;
    platform.c_count = 0;
    platform.sprite.shiftY = 0;
    return;
  }
  StartMoving(platform, digits);
}

// Counts 0 to 11 show frames 1 and 2 at speed 2 downward, counts 12 to 23 show frames 3 and 4 at
// speed 2 upward, so the two halves are equally long. At count 24 the frame would be 5: it is held
// at 4, and StartMoving replaces the vertical speed just set.
void Spring(EnemyStatic& platform, ICtxEnemy& face, const GimmickDigits& digits) {
  if (platform.c_count == 12) {
    const int centre = platform.sprite.x + platform.sprite.sizeX / 2;
    const int bottom = platform.sprite.y + platform.sprite.sizeY;
    for (int round = 0; round < 2; ++round) {
      face.fireEffects(kSpringDust, {centre, bottom}, 1, 0, platform.self());
      face.fireEffects(kSpringDust, {centre - 16, bottom}, 1, 1, platform.self());
      face.fireEffects(kSpringDust, {centre + 16, bottom}, 1, 2, platform.self());
    }
  }
  platform.sprite.anime = platform.c_count / 6 + 1;
  ++platform.c_count;
  platform.c_vy = platform.sprite.anime < 3 ? 2.0 : -2.0;
  if (platform.sprite.anime > 4) {
    platform.c_hit_d += 32;
    platform.sprite.anime = 4;
    StartMoving(platform, digits);
  }
}

// Stage 5 keeps a level platform 64 pixels inside the screen.
bool StopInsideScreen(EnemyStatic& platform, const GimmickDigits& digits) {
  if (digits.speedY != 0) return false;
  const double scrollX = Scroll::XInt();
  const double next = platform.c_move_x + platform.c_vx;
  double stopAt = 0.0;
  if (platform.sprite.way == 0 && next + platform.c_hit_l + scrollX < kStageFiveMargin) {
    stopAt = kStageFiveMargin - scrollX - platform.c_hit_l;
  } else if (platform.sprite.way == 1 && next + platform.c_hit_r + scrollX > 640 - kStageFiveMargin) {
    stopAt = 640 - kStageFiveMargin - scrollX - platform.c_hit_r;
  } else {
    return false;
  }
  // The last step is shortened to end on the margin. With scroll -320, c_hit_l 0, c_move_x 386 and
  // c_vx -4, next is 382, or 62 on the screen; stopAt is 384 and the step becomes -2.
  platform.c_vx = stopAt - platform.c_move_x;
  platform.c_status = kArrivedStep;
  platform.c_count = 0;
  return true;
}

void Move(EnemyStatic& platform, const GimmickDigits& digits) {
  if (Solid(platform)) platform.sprite.shiftX = (platform.c_count / 3) % 2;
  ++platform.c_count;
  const bool stageFive = Stage() == kStageFive;
  // Both speeds at zero count as arrival. A solid platform then loses its life and stops being a
  // moving wall; a pass-through one goes on to Arrived, or in stage 5 back to its row if its kind
  // has a vertical speed.
  if (platform.c_vx == 0.0 && platform.c_vy == 0.0) {
    if (Solid(platform)) {
      platform.c_life = 0;
      platform.fields.moveWallF = false;
    } else {
      platform.c_status = stageFive && digits.speedY != 0 ? kReturnStep : kArrivedStep;
      platform.c_count = 0;
    }
    return;
  }
  if (LeftScreen(platform, Stage() == kStageEight ? 506 : 525)) {
    platform.c_life = 0;
    return;
  }
  if (stageFive) StopInsideScreen(platform, digits);
}

void ReturnToRow(EnemyStatic& platform) {
  platform.sprite.anime = (platform.c_count / 16) % 2;
  ++platform.c_count;
  const int rowY = HomeCell(platform).y;
  const int y = platform.sprite.y;
  bool there = false;
  if (platform.c_vway == 0) {
    platform.c_vy = kReturnSpeed;
    there = y + kReturnSpeed >= rowY;
  } else {
    platform.c_vy = -kReturnSpeed;
    there = y - kReturnSpeed <= rowY;
  }
  if (!there) return;
  // The final step covers just the distance left. With rowY 200 and y 199 a full step down would
  // reach 201, so c_vy becomes 1; Wait clears it on the next call.
  platform.c_vy = rowY - y;
  platform.sprite.anime = 0;
  platform.c_status = kWaitStep;
  platform.c_count = 0;
}

// The shortened speed from StopInsideScreen is cleared here, one call after it was set. At count
// 20 c_flyF and c_wallF go off so that the platform drops; the count runs on, so neither branch
// repeats.
void Arrived(EnemyStatic& platform) {
  if (platform.c_count == 0) {
    platform.c_vx = 0.0;
    platform.c_vy = 0.0;
  }
  if (platform.c_count == kDropFrame) {
    platform.c_flyF = false;
    platform.c_wallF = false;
  }
  ++platform.c_count;
}

// Keeps its own counter in count2, because c_count restarts with each step. Shots leave at 60,
// 180, 300 and so on, one from each edge: at width 64 the offsets are 4 and 60, with the side the
// platform faces first.
void FireSideways(EnemyStatic& platform, ICtxEnemy& face) {
  if (platform.fields.count2 % kSideShotPeriod == kSideShotPeriod / 2) {
    const int way = platform.sprite.way;
    const int width = platform.sprite.sizeX - 8;
    const int y = platform.sprite.y + 36;
    face.fireEnemyShot(kSideShot, {width * way + 4 + platform.sprite.x, y}, FacingOf(way), Const::PRIORITY_NONE,
                       platform.self());
    face.fireEnemyShot(kSideShot, {width * (1 - way) + 4 + platform.sprite.x, y}, FacingOf(1 - way),
                       Const::PRIORITY_NONE, platform.self());
    PlaySound(platform, "s001.wav");
  }
  ++platform.fields.count2;
}

}  // namespace

// The digits are decoded anew on each call, so the steps share no stored copy. FireSideways runs
// after the step, whichever it was, so a solid platform fires while it waits and springs too.
Result TriggerPlatform(EnemyStatic& platform, ICtxEnemy& face) {
  const GimmickDigits digits = DecodeGimmickKind(platform.c_num, platform.sprite.way, State().player.kind);
  if (platform.c_status == 0) {
    SetUp(platform, face, digits);
    return Result::Served;
  }
  switch (platform.c_status) {
    case kWaitStep: Wait(platform, digits); break;
    case kSpringStep: Spring(platform, face, digits); break;
    case kMoveStep: Move(platform, digits); break;
    case kReturnStep: ReturnToRow(platform); break;
    case kArrivedStep: Arrived(platform); break;
    default: break;
  }
  if (Solid(platform)) FireSideways(platform, face);
  return Result::Served;
}

}  // namespace YMB::Gimmick
