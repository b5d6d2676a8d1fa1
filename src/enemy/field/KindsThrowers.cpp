// Field kinds 280 to 310: the stone thrower and its stones, the wall gun,
// the swimmer and the dashing walkers.
#include "app/state/GameState.h"
#include "enemy/EnemyAim.h"
#include "enemy/EnemyAnimation.h"
#include "enemy/EnemyFire.h"
#include "enemy/EnemyWalking.h"
#include "enemy/field/FieldKinds.h"
#include "world/GameConstants.h"

namespace YMB::Enemy::Field {

namespace {

constexpr int kFastStone = 2810;
constexpr int kBlueDasher = 3100;
// The swimmer starts when the player is this near on its facing side.
constexpr double kSwimmerReach = 213.0;
// Half the height of the band around the player's centre in which the swimmer stays level.
constexpr int kSwimmerAim = 64;

// The swimmer's stroke on c_count2, in every step: a push, then a glide that
// slows until the next stroke (the speed stays between strokes).
void Stroke(EnemyStatic& e) {
  SpriteFields& s = e.sprite;
  // A reference to the enemy's own count, so the beat carries over from call to call.
  WrappingInt& beat = e.fields.count2;
  if (beat == 0) s.anime = 0;
  if (beat == 4) s.anime = 1;
  if (beat == 12) {
    s.anime = 2;
    s.angle = 1.0f;
  }
  // Beats 0 to 12 leave here with the speed untouched. The glide begins in the call after the
  // angle was set to 1.
  if (++beat <= 13) return;
  const double speed = 3.0 * s.angle;
  e.c_vx = ByWay(e, speed);
  if (s.graphic == 1) e.c_vy = speed;
  if (s.graphic == 2) e.c_vy = -speed;
  // The angle serves as a share of the speed. It falls from 1 by 0.01 a call, so the speed sinks
  // from 3.0 to about 0.75 in some 75 calls, and below 0.25 the next stroke begins.
  s.angle = s.angle - 0.01f < 0.0f ? 0.0f : s.angle - 0.01f;
  if (s.angle < 0.25f) beat = 0;
}

}  // namespace

Result StoneThrower280(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  if (e.c_status == 0) {
    SetUpKind(e, ctx, e.c_num);
    e.c_layer = Const::LAYER_UNDER;
    return Result::Served;
  }
  if (e.c_status != 1) return Result::Served;
  s.graphic = 0;
  e.c_attack = 4;
  // The arm goes through cells 1, 2 and 3 at counts 10, 15 and 20, and back through 2 and 1 to 0
  // at 40, 45 and 50. The stone leaves at 20, with cell 3.
  switch (e.c_count) {
    case 10:
    case 45: s.anime = 1; break;
    case 15:
    case 40: s.anime = 2; break;
    case 20: s.anime = 3; break;
    case 50: s.anime = 0; break;
    default: break;
  }
  if (e.c_count == 20) {
    Fire(ctx, 2800, s.x + 8 + 16 * s.way, s.y + 20, s.way, Const::PRIORITY_LOW, e.self());
    // Off the screen the stone is still thrown, but silently.
    if (!e.isOutOfScreen()) PlaySound(e, "s001.wav");
  }
  if (++e.c_count > 120) e.c_count = 0;
  return Result::Served;
}

// Serves two kinds of stone. Both get their speed once, at setup; the fast one flies wider and
// higher with 5.5 and -16 against 3.5 and -12.
Result Stone2800(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  if (e.c_status == 0) {
    SetUpKind(e, ctx, e.c_num);
    s.notDraw = 0;
    if (e.c_num == kFastStone) {
      e.c_layer = Const::LAYER_UNDER;
      // Thrown facing right, it starts its own width further back.
      s.x -= s.sizeX * s.way;
      // Kept equal to the shifted x, as the two are set together wherever a position is changed by
      // hand.
      e.c_move_x = s.x;
      e.c_vx = ByWay(e, 5.5);
      e.c_vy = -16.0;
    } else {
      e.c_vx = ByWay(e, 3.5);
      e.c_vy = -12.0;
    }
    return Result::Served;
  }
  if (e.c_status == 1) {
    s.anime = (e.c_count / 5) % 3;
    ++e.c_count;
  }
  return Result::Served;
}

Result WallGun290(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  if (e.c_status == 0) {
    SetUpKind(e, ctx, e.c_num);
    s.graphic = s.way;
    return Result::Served;
  }
  if (e.c_status != 1) return Result::Served;
  s.anime = 0;
  if (e.c_count % 80 > 70) s.anime = 1;
  // Cell 2 covers counts 41 to 69, around the shots at 60. Cell 1 covers 71 to 79, 151 to 159 and
  // 231 to 239, so the two do not meet.
  if (e.c_count > 40 && e.c_count < 70) s.anime = 2;
  if (e.c_count == 60) {
    PlaySound(e, "s001.wav");
    // Three shots from one point, whose height offset depends on the way: 32 for way 0 and 0 for
    // way 1.
    for (int kind = 8; kind <= 10; ++kind) FireEnemyShotFront(e, ctx, kind, 16, 32 - 32 * s.way);
  }
  if (++e.c_count > 240) e.c_count = 0;
  return Result::Served;
}

Result Swimmer300(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  const double playerX = State().player.record.x;
  switch (e.c_status) {
    case 0:
      SetUpKind(e, ctx, e.c_num);
      s.angle = 0.25f;
      break;
    case 1: {
      // A player behind it passes the test too.
      const bool near = s.way == 0 ? s.x - playerX < kSwimmerReach : playerX - s.x < kSwimmerReach;
      if (near) {
        e.c_status = 2;
        // Starts a fresh stroke in this same call, since Stroke runs after the switch.
        e.fields.count2 = 0;
      }
      break;
    }
    case 2:
      if (e.c_count == 0) {
        const int target = PlayerHitCentreY();
        // The course is chosen once, at count 0, and then kept. With the player's centre at 300 a
        // swimmer above 236 goes down, one at 364 or lower goes up, and one between stays level.
        if (e.centerY() < target - kSwimmerAim) {
          s.graphic = 1;
        } else if (e.centerY() >= target + kSwimmerAim) {
          s.graphic = 2;
        }
      }
      ++e.c_count;
      break;
    default: break;
  }
  // Runs in every status, so it swims before the player is near too. It follows the switch so that
  // a course just chosen already counts.
  Stroke(e);
  return Result::Served;
}

// Walks at 1 until the player is level, then dashes at 4 while that lasts. Both kinds share this
// and differ in picture and cells.
Result Dasher310(EnemyStatic& e, ICtxEnemy& ctx) {
  SpriteFields& s = e.sprite;
  const bool blue = e.c_num == kBlueDasher;
  switch (e.c_status) {
    case 0:
      SetUpKind(e, ctx, e.c_num);
      if (blue) s.picture = Picture("e3100.bmp");
      break;
    case 1:
      if (blue) {
        s.anime = (e.c_count / 5) % 4;
      } else {
        AnimatePingPong(e, 3, 2);
      }
      e.c_vx = 2 * s.way - 1;
      WalkTurning(e, ctx);
      if (IsLevelWithPlayer(e)) {
        // The increment below makes this 1, the same count with which a broken-off dash returns to
        // the walk.
        e.c_count = 0;
        s.anime = 0;
        e.c_status = 2;
      }
      ++e.c_count;
      break;
    case 2:
      if (blue) {
        s.anime = (e.c_count / 2) % 4;
      } else {
        AnimatePingPong(e, 3, 5);
      }
      if (IsLevelWithPlayer(e)) {
        // Keeps the way it already has instead of facing the player, so a dash can lead away from
        // him.
        e.c_vx = 8 * s.way - 4;
        WalkTurning(e, ctx);
        ++e.c_count;
      } else {
        e.c_count = 1;
        e.c_vx = 0;
        e.c_status = 1;
        s.graphic = 0;
        s.anime = 0;
      }
      break;
    default: break;
  }
  return Result::Served;
}

}  // namespace YMB::Enemy::Field
