/*
 * Carries a player shot through the world, from registration at attach to removal. The frame's
 * update chooses how many motion steps the time state grants. A step passes the scroll, time-stop,
 * freeze and off-screen gates, lets the shot's own behaviour run, then moves by the velocity that
 * behaviour left. Position is held twice: c_move_x and c_move_y keep the fraction, the sprite gets
 * the truncated pixel, so code that moves a shot must set both.
 */
#include "player/shot/PlayerShotTask.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "app/resources/CommonResources.h"
#include "app/state/GameState.h"
#include "player/PlayTaskEffect.h"
#include "player/shot/ShotClock.h"
#include "player/weapon/WeaponRecords.h"
#include "world/ICtxDraw.h"
#include "world/ICtxShot.h"
#include "world/Scroll.h"
#include "world/StageData.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB {

namespace {

constexpr int kWaterCode = 9;
constexpr int kSplashEffect = 35;
constexpr int kSplashCount = 50;
constexpr int kTimeSlow = 1;
constexpr int kTimeFast = 2;
// Fast time and the time stop share the number 2 but are read from different fields, timeState and
// stopTimeState.
constexpr int kTimeStopped = 2;

const int* SplashSound() { return Start::CommonSoundVariable(Start::CommonSound::Water); }

double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

int Sign(double value) { return value > 0.0 ? 1 : -1; }

// One axis of the pixel stepping: the farthest target first, one pixel nearer
// each try. Answers whether a free target was found, leaving it in `target`
// and the number of the try in `tries`.
template <typename Blocked>
bool SearchAxis(double position, double speed, double& target, int& tries, Blocked blocked) {
  // From 100.0 at speed 3.5 with a wall at 103, n = 0 tests 103 and is blocked, n = 1 tests 102
  // and is free, so target becomes 102.5. For negative speeds n and tries are negative; callers
  // only ask whether tries is 0, a full step.
  target = position + speed;
  const int direction = Sign(speed);
  for (int n = 0, count = 0; direction > 0 ? n < speed : n > speed; n += direction, ++count) {
    if (count >= Shot::kMaxStepTries) break;
    const std::int64_t cell = std::int64_t{Shot::TruncPosition(target)} - n;
    if (blocked(cell)) continue;
    target -= n;
    tries = n;
    if (target == position) continue;
    // Staying in the starting pixel with the next one blocked is no progress: from 100.0 at 3.5
    // with a wall at 101, the last try gives 100.5 and is refused, so the caller zeroes the speed.
    if (Shot::TruncPosition(target) == Shot::TruncPosition(position) &&
        blocked(std::int64_t{Shot::TruncPosition(target)} + direction)) {
      continue;
    }
    return true;
  }
  return false;
}

int ClampToInt(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

int Shot::TruncPosition(double value) {
  if (!(value == value)) return 0;
  // The range is settled before the cast, because converting a double outside the int range is
  // undefined in C++.
  if (value >= 2147483647.0) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

void PlayerShotTask::onAttach(ICtx& ctx) {
  ICtxPlayerShot& face = ctx.playerShotContext();
  // A derived class may run the first update before this call, so the shot can already be dead. It
  // is then not registered, but the spending below still happens.
  if (!isDead()) {
    isRegistered = true;
    face.registerShot(c_num, this);
    onShotSpawned(face);
  }
  Weapons::SpendAtSpawn(ctx, {c_num, isWeaponShot(), usesKindScript()});
}

void PlayerShotTask::onDispose(ICtx& ctx) {
  if (!isRegistered) return;
  isRegistered = false;
  ICtxPlayerShot& face = ctx.playerShotContext();
  face.unregisterShot(c_num, this);
  onShotDisposed(face);
}

void PlayerShotTask::update(ICtx& ctx) {
  ICtxPlayerShot& face = ctx.playerShotContext();
  if (c_status == 0) {
    updateMotion(face);
    return;
  }
  const int timeState = Shot::TimeState();
  // Slow time steps on even world frames only. Fast time adds a whole second step, so behaviour
  // and c_count also run twice.
  if (timeState != kTimeSlow || ctx.stageData().worldFrame % 2 == 0) updateMotion(face);
  if (timeState == kTimeFast) updateMotion(face);
}

bool PlayerShotTask::checksWalls() const { return (c_MapCheckType & Const::MAPCHECK_NOT_MOVE_WALL) == 0; }

bool PlayerShotTask::isBoxOffScreen() const {
  const std::int64_t sx = Scroll::XInt();
  const std::int64_t sy = Scroll::Y();
  const std::int64_t x = sprite.x;
  const std::int64_t y = sprite.y;
  return x + sprite.sizeX + sx <= 0 || x + sx >= Const::SCREEN_X || y + sprite.sizeY + sy <= 0 ||
         y + sy >= Const::SCREEN_Y;
}

void PlayerShotTask::sanitizeMotion() {
  c_vx = Finite(c_vx);
  c_vy = Finite(c_vy);
  c_move_x = Finite(c_move_x);
  c_move_y = Finite(c_move_y);
}

void PlayerShotTask::updateMotion(ICtxPlayerShot& face) {
  ICtx& ctx = face;
  if (!isDead() && c_status != 0 && (ctx.isScrollStarting() || ctx.isScrollEnding())) {
    if (c_ScrollDrawF) return;
    kill(ctx);
    c_count = 0;
    return;
  }
  // Like the scroll and screen gates, this one lets status 0 through, so a new shot still gets its
  // set-up.
  if (Shot::StopTimeState() == kTimeStopped && c_status != 0) {
    // Character 0's own time stop lets its shots move, all but weapons 6 and 7.
    const bool keepsMoving = State().player.kind == PlayerKind::First && c_num != 6 && c_num != 7;
    if (!keepsMoving) return;
  }
  if (c_frozen && tickFreeze()) return;
  if (c_status != 0 && !c_NotDeleteF && isBoxOffScreen()) {
    kill(ctx);
    c_count = 0;
    return;
  }
  // A life below 0 idles the shot without killing it. A life of exactly 0 gets one more behaviour
  // call and dies after it unless that call raised it.
  if (c_life < 0) return;

  behave(face);
  if (isDead()) return;
  if (c_life <= 0) {
    kill(ctx);
    return;
  }

  if (!c_NotMoveF) {
    // Behaviour can leave NaN or infinity here, and the unchecked gravity can spoil c_vy again,
    // hence the second pass after the water check.
    sanitizeMotion();
    if (!c_flyF) {
      c_vy += c_gravity;
      // A fall covers at least one whole pixel: from rest, 0 + 0.65 becomes 1.0. At the other end
      // 17.6 + 0.65 is cut to 18.
      if (c_vy > 0.0 && c_vy < 1.0) c_vy = 1.0;
      if (c_vy > Shot::kMaxFallSpeed) c_vy = Shot::kMaxFallSpeed;
      c_jump = true;
    }
    checkWater(face, true);
    sanitizeMotion();
    if (!c_wallF) {
      c_move_x += c_vx;
      sprite.x = Shot::TruncPosition(c_move_x);
      c_move_y += c_vy;
      sprite.y = Shot::TruncPosition(c_move_y);
    } else {
      stepAgainstMap(ctx);
    }
  }

  // Runs after the move, so the new place counts, and also for shots with c_NotMoveF. The filter
  // admits only player shots, which makes the static_cast valid.
  if (!c_StrongF && c_attack > 0) {
    const Square mine = hitRect();
    auto reflects = [](ITask& task) { return task.isPlayerShot(); };
    if (ITask* reflector = ctx.findHitByLayer(Const::LAYER_PS_TO_ES, mine, reflects, this)) {
      // The answer matters only to the enemies' damage test.
      static_cast<PlayerShotTask*>(reflector)->onHitted(ctx, this);
    }
  }
  ++c_count;
}

bool PlayerShotTask::blocksAt(ICtx& ctx, int x, int y) {
  const int code = ctx.checkMapRect(this, x, y, c_hit_l + 1, c_hit_r - 1, c_hit_u, c_hit_d, 1, c_MapCheckType);
  return MapCheck::IsBlockingCode(code) == 1;
}

// Each axis is searched alone from the old position and the results are then combined, so a shot
// blocked sideways can still fall along the wall. c_stopedWay is 1 for up, 2 down, 3 left, 4
// right.
void PlayerShotTask::stepAgainstMap(ICtx& ctx) {
  bool stop = false;
  const int x = sprite.x;
  const int y = sprite.y;

  double tx = c_move_x;
  bool horizontalFree = true;
  if (c_vx != 0.0) {
    int tries = 0;
    horizontalFree = SearchAxis(c_move_x, c_vx, tx, tries,
                                [&](std::int64_t column) { return blocksAt(ctx, ClampToInt(column), y); });
    if (horizontalFree && tries != 0 && c_WallStopF) {
      c_stopedWay = c_vx > 0.0 ? 4 : 3;
      stop = true;
    }
  }

  double ty = c_move_y;
  bool verticalFree = true;
  bool verticalFound = true;
  if (c_vy != 0.0) {
    int tries = 0;
    verticalFound = SearchAxis(c_move_y, c_vy, ty, tries,
                               [&](std::int64_t row) { return blocksAt(ctx, x, ClampToInt(row)); });
    verticalFree = verticalFound;
    if (c_vy > 0.0) {
      if (verticalFound) {
        if (tries != 0) {
          c_jump = false;
          if (c_WallStopF && !stop) {
            c_stopedWay = 2;
            stop = true;
          }
        }
        // If the row right below the start blocks, a shot under gravity is standing and must not
        // fall, even when the search found a free place further down.
        if (!c_flyF && blocksAt(ctx, x, y + 1)) {
          verticalFree = false;
          c_jump = false;
        }
      } else {
        c_jump = false;
      }
    } else if (verticalFound && tries != 0 && c_WallStopF && !stop) {
      c_stopedWay = 1;
      stop = true;
    }
  }

  if (horizontalFree) {
    // Both axes can be free alone and still meet a corner together; the horizontal move then wins
    // and the vertical one is dropped.
    if (verticalFree && blocksAt(ctx, Shot::TruncPosition(tx), Shot::TruncPosition(ty))) verticalFree = false;
    c_move_x = tx;
    sprite.x = Shot::TruncPosition(tx);
  } else {
    if (c_WallStopF) {
      stop = true;
      c_stopedWay = c_vx < 0.0 ? 3 : 4;
    }
    c_vx = 0.0;
  }

  if (verticalFree) {
    c_move_y = ty;
    sprite.y = Shot::TruncPosition(ty);
    c_jump = true;
  } else {
    if (!stop && c_WallStopF && verticalFound) {
      stop = true;
      c_stopedWay = c_vy < 0.0 ? 1 : 2;
    }
    c_vy = 0.0;
  }

  if (stop) {
    c_vx = 0.0;
    c_vy = 0.0;
  }
}

void PlayerShotTask::checkWater(ICtxPlayerShot& face, bool splashes) {
  ICtx& ctx = face;
  if (c_flyF || c_gravityF) return;
  const std::int64_t sy = Scroll::Y();
  if (sprite.y + std::int64_t{c_hit_u} + sy < 0 || sprite.y + std::int64_t{c_hit_d} + sy > Const::SCREEN_Y) return;
  ICtxEnemy& world = ctx.enemyContext();
  auto waterAt = [&](int top, int bottom) {
    return MapCheck::CheckWaterForTask(world, this, sprite.x, sprite.y, c_hit_l, c_hit_r, top, bottom) == kWaterCode;
  };
  // Any gravity other than exactly 0.65 is treated as being in water and reset to 0.65 once both
  // edge rows are dry, so a shot with its own gravity needs c_gravityF. One wet row is enough to
  // enter.
  if (c_gravity == Shot::kNormalGravity) {
    if (waterAt(c_hit_d - 1, c_hit_d) || waterAt(c_hit_u, c_hit_u + 1)) {
      if (splashes) splash(face, true);
      if (!c_flyF && c_vy > 10.0) c_vy = 10.0;
      c_gravity = Shot::kWaterGravity;
    }
  } else if (!waterAt(c_hit_u, c_hit_u + 1) && !waterAt(c_hit_d - 1, c_hit_d)) {
    if (splashes) splash(face, false);
    c_gravity = Shot::kNormalGravity;
  }
}

void PlayerShotTask::splash(ICtxPlayerShot& face, bool entering) {
  int waterLine = 0;
  // For a hit box from 0 to 32 the effect sits at 16 without vertical speed, at 40 when falling in
  // or rising out, and at 32 otherwise.
  if (c_vy == 0.0) {
    waterLine = c_hit_u + (c_hit_d - c_hit_u) / 2;
  } else if ((entering && c_vy > 0.0) || (!entering && c_vy < 0.0)) {
    waterLine = c_hit_d + 8;
  } else {
    waterLine = c_hit_u + 32;
  }
  face.fireEffects(kSplashEffect, {centerX(), sprite.y + waterLine}, kSplashCount, c_hit_r - c_hit_l, self());
  Sound::PlayTaskEffect(*this, SplashSound(), -1.0f);
}

void PlayerShotTask::draw(ICtxDraw& ctx) {
  if (State().stage.gameMode == GameMode::Ready && !ctx.stageData().bossRoomF) return;
  if (ctx.isScrolling() && !c_ScrollDrawF) return;
  drawShot(ctx);
}

}  // namespace YMB
