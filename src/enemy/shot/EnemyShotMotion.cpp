// The frame of an enemy shot: removal, holds, behaviour, gravity, the
// stepped move against the map and water. The touch tests are in
// EnemyShotHits.cpp.
#include <cmath>
#include <cstdint>

#include "app/resources/CommonResources.h"
#include "app/state/GameState.h"
#include "enemy/shot/EnemyShotTask.h"
#include "player/Numbers.h"
#include "player/PlayTaskEffect.h"
#include "world/ICtxShot.h"
#include "world/Scroll.h"
#include "world/StageData.h"
#include "world/map/WorldMapView.h"

namespace YMB {

namespace {

constexpr int kSplashEffect = 35;
constexpr int kSplashCount = 50;
// Time-stopped shots of these kinds still act while the player's own stop
// weapon (special state 4) holds the time.
constexpr int kStopWeaponKindsFirst = 700;
constexpr int kStopWeaponKindsLast = 705;
constexpr int kPlayersOwnStop = 4;
// Kinds of boss 10600's sword that lose their time-stop immunity under
// player kind 2.
constexpr int kSwordKindsFirst = 600;
constexpr int kSwordKindsLast = 699;
constexpr int kVerticalSectionFactor = 10;

// Any code outside this list, water and open space among them, lets the shot pass.
bool IsBlocking(int code) {
  return code == Const::WALL || code == Const::NEEDLE || code == Const::SHUTTER_TOP || code == Const::SHUTTER ||
         code == Const::SHUTTER_TOP_UP || code == Const::DAMAGE_NEEDLE;
}

// One axis of the stepped move: the farthest target first, one pixel nearer
// each try; each try that frees the move shortens the target for the next.
// Answers whether a free target was found; `tries` is the try that found it.
template <typename Blocked>
bool SearchAxis(double position, double speed, double& target, int& tries, Blocked blocked) {
  // From position 10 with speed 3 the cells tried are 13, 12 and 11; if 13 is blocked and 12 free,
  // target becomes 12 and tries 1. When the answer is false, target may hold a refused spot, so a
  // caller must not move there.
  target = position + speed;
  const int direction = speed > 0.0 ? 1 : -1;
  for (int i = 0, count = 0; direction > 0 ? i < speed : i > speed; i += direction, ++count) {
    if (count >= Numbers::kMaxStepTries) break;
    const std::int64_t cell = std::int64_t{Numbers::Trunc(target)} - i;
    if (blocked(cell)) continue;
    target -= i;
    if (target == position) continue;
    // A step that ends inside the current pixel also needs the next pixel ahead to be free: from
    // 10.2 with speed 0.5 the target 10.7 is refused when 11 is blocked. Otherwise a shot pressed
    // against a wall would keep reporting a free move.
    if (Numbers::Trunc(target) == Numbers::Trunc(position) &&
        blocked(std::int64_t{Numbers::Trunc(target)} + direction)) {
      continue;
    }
    tries = i;
    return true;
  }
  return false;
}

int ClampToInt(std::int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int>(value);
}

}  // namespace

EnemyShotTask::EnemyShotTask(int kind, int x, int y, int way, const TaskParent& parent)
    : IShotTask(parent, kind, Const::LAYER_NONE_ENEMYSHOT, way, x, y) {}

void EnemyShotTask::update(ICtx& ctx) { updateMotion(ctx.enemyShotContext()); }

int EnemyShotTask::end(ICtx& ctx) {
  kill(ctx);
  return -1;
}

bool EnemyShotTask::removeIfFarOffScreen(ICtx& ctx) {
  if (c_status == 0 || c_NotDeleteF) return false;
  // The vertical-section factor widens both axes, the state's factor the sides alone. On a 640 x
  // 480 screen with both at 1, a shot goes once its right edge is at -640 or its left edge at
  // 1280, but vertically once its bottom is at -512 or its top at 480.
  const std::int64_t a = ctx.stageData().verticalSection() ? kVerticalSectionFactor : 1;
  const GameState& state = State();
  const std::int64_t b = state.enemy.shotRemovalRangeFactor;
  // The sides against the real scroll x (a view may stand between pixels),
  // the top and bottom in whole pixels.
  const double sx = state.stage.drawValues.scrollX;
  const std::int64_t sy = state.stage.drawValues.scrollY;
  const double x = sprite.x;
  const std::int64_t y = sprite.y;
  const double reach = static_cast<double>(Const::SCREEN_X * a * b);
  const bool far = x + sprite.sizeX + sx <= -reach || x + sx >= reach + Const::SCREEN_X ||
                   y + sprite.sizeY + sy <= -32 - Const::SCREEN_Y * a || y + sy >= Const::SCREEN_Y * a;
  if (!far) return false;
  kill(ctx);
  c_count = 0;
  return true;
}

bool EnemyShotTask::isHeld(const ICtx& ctx) {
  // A shot not yet set up is not held, so its first step runs even while time stands still.
  if (c_status == 0) return false;
  const bool timeStopped = State().stage.timeStopped != 0;
  if (!c_NotTimeStopF) {
    if (timeStopped) return true;
    // Slow motion lets a shot act on one frame in three.
    if (Task::IsSlowMotionSkipFrame(ctx)) return true;
  }
  if (c_num >= kStopWeaponKindsFirst && c_num <= kStopWeaponKindsLast && timeStopped &&
      State().player.record.stopTimeState != kPlayersOwnStop) {
    return true;
  }
  // The freeze counts down only on frames time lets the shot act.
  return c_frozen && tickFreeze();
}

void EnemyShotTask::updateMotion(ICtxEnemyShot& face) {
  ICtx& ctx = face;
  if (!isDead() && c_status != 0 && !c_ScrollDrawF && (ctx.isScrollStarting() || ctx.isScrollEnding())) {
    kill(ctx);
    c_count = 0;
    return;
  }
  if (removeIfFarOffScreen(ctx)) return;
  // This must precede isHeld and be repeated per frame: EnemyShotKinds::Dispatch sets the flag
  // during the set-up of kinds 300 to 2999, which include these.
  if (State().player.kind == PlayerKind::Third && c_num >= kSwordKindsFirst && c_num <= kSwordKindsLast)
    c_NotTimeStopF = false;

  // A held shot skips behaviour, movement and the count, so patterns timed by c_count pause with
  // it, while testHits still runs.
  if (!isHeld(ctx)) {
    behave(face);
    if (isDead()) return;
    if (c_life < 1) {
      kill(ctx);
      return;
    }
    if (!c_NotMoveF) {
      applyGravity();
      // The water check follows gravity so that its entry cap applies to the speed this frame's
      // move uses.
      updateWaterState(&face, WaterCheck::PerFrame);
      c_vx = Numbers::Displacement(c_vx);
      c_vy = Numbers::Displacement(c_vy);
      if (c_wallF) {
        stepAgainstMap(ctx);
      } else {
        setPosition(c_move_x + c_vx, c_move_y + c_vy);
      }
    }
    ++c_count;
  }
  testHits(face);
}

// A shot at rest under normal gravity gets 0.65, which is raised to 1.0; the next frame gives
// 1.65. A rising shot keeps its fractions until its speed turns positive.
void EnemyShotTask::applyGravity() {
  if (c_flyF) return;
  c_vy = Numbers::Displacement(c_vy + Numbers::Finite(c_gravity));
  if (c_vy > 0.0 && c_vy < 1.0) c_vy = 1.0;
  if (c_vy > EnemyShot::kMaxFallSpeed) c_vy = EnemyShot::kMaxFallSpeed;
  c_jump = true;
}

// Fractions survive in c_move_x and c_move_y: at 7.5 a frame from 10, the sprite shows 17 and then
// 25.
void EnemyShotTask::setPosition(double x, double y) {
  c_move_x = Numbers::Finite(x);
  c_move_y = Numbers::Finite(y);
  sprite.x = Numbers::Trunc(c_move_x);
  sprite.y = Numbers::Trunc(c_move_y);
}

// Probes a supposed position without moving the sprite. The hit box is taken one pixel narrower on
// its left and right but at full height.
bool EnemyShotTask::blocksAt(ICtx& ctx, int x, int y) {
  return IsBlocking(ctx.checkMapRect(this, x, y, c_hit_l + 1, c_hit_r - 1, c_hit_u, c_hit_d, 2, c_MapCheckType));
}

// Both axes are searched from the start position, columns at startY and rows at startX, and the
// results are committed afterwards. A crawler's vertical speed depends on whether its way sideways
// is blocked, so x must be searched first.
void EnemyShotTask::stepAgainstMap(ICtx& ctx) {
  c_move_x = Numbers::Finite(c_move_x);
  c_move_y = Numbers::Finite(c_move_y);
  const int startX = sprite.x;
  const int startY = sprite.y;

  double tx = c_move_x;
  int triesX = 0;
  bool blockedX = true;
  if (c_vx != 0.0) {
    blockedX = !SearchAxis(c_move_x, c_vx, tx, triesX,
                           [&](std::int64_t column) { return blocksAt(ctx, ClampToInt(column), startY); });
  }
  if (c_snakeF) {
    if (blockedX) {
      // A blocked crawler climbs at its horizontal speed. Setting c_flyF switches off
      // applyGravity, which is why the branch below adds the fall itself.
      c_vy = -std::fabs(c_vx);
      c_vway = 1;
      c_flyF = true;
    } else {
      c_vy += EnemyShot::kNormalGravity;
      if (c_vy > EnemyShot::kMaxFallSpeed) c_vy = EnemyShot::kMaxFallSpeed;
      // At the top of a wall the climb ends at once: -5 plus 0.65 is still negative and becomes 0.
      if (c_vy < 0.0) c_vy = 0.0;
    }
  }

  double ty = c_move_y;
  int triesY = 0;
  bool blockedY = c_vy != 0.0;
  if (c_vy != 0.0) {
    blockedY = !SearchAxis(c_move_y, c_vy, ty, triesY,
                           [&](std::int64_t row) { return blocksAt(ctx, startX, ClampToInt(row)); });
    if (!blockedY && c_vy > 0.0 && triesY > 0) c_jump = false;
  }

  bool landed = false;
  bool stopped = false;
  // From y 100 at speed 5 above a floor that blocks rows 104 and 105, the shot first moves to 103.
  // On the next frame no lower row is free, so it lands and stays there.
  if (c_vy > 0.0 && blockedY) {
    landed = true;
  } else if (c_vy > 0.0 && !c_flyF && blocksAt(ctx, startX, startY + 1)) {
    landed = true;
  } else if (c_vy < 0.0 && blockedY) {
    stopped = true;
  }
  if (landed) {
    c_jump = false;
    stopped = true;
  }
  if (stopped) {
    c_vy = 0.0;
  } else {
    // Nothing holds the crawler up, so it goes down at its horizontal speed; marking x as blocked
    // keeps it from moving sideways in the same frame.
    if (c_snakeF && c_vy > 0.0) {
      c_vy = std::fabs(c_vx);
      c_vway = 2;
      blockedX = true;
    }
    c_move_y = ty;
    sprite.y = Numbers::Trunc(ty);
    c_jump = true;
  }

  if (!blockedX) {
    c_move_x = tx;
    sprite.x = Numbers::Trunc(tx);
    if (c_snakeF) c_vway = 0;
  } else {
    // A crawler needs c_vx set again before its next step, since its climbing speed is taken from
    // it.
    c_vx = 0.0;
    // A crawler caught in a corner ends on the next frame.
    if (c_snakeF && stopped) c_life = 0;
  }
}

void EnemyShotTask::updateWaterState(ICtxEnemyShot* face, WaterCheck mode) {
  if (c_flyF || c_gravityF) return;
  const std::int64_t sy = Scroll::Y();
  if (sprite.y + std::int64_t{c_hit_u} + sy < 0 || sprite.y + std::int64_t{c_hit_d} + sy > Const::SCREEN_Y) return;
  if (face == nullptr) return;
  ICtxEnemy& world = static_cast<ICtx&>(*face).enemyContext();
  auto codeAt = [&](int top, int bottom) {
    return MapCheck::CheckWaterForTask(world, this, sprite.x, sprite.y, c_hit_l, c_hit_r, top, bottom);
  };
  // c_gravity doubles as the wet or dry state, so any value other than kNormalGravity counts as
  // being in water. Entering takes water in one of the two bands, while leaving takes open space
  // in both, so a band with another code keeps the state.
  if (c_gravity == EnemyShot::kNormalGravity) {
    if (codeAt(c_hit_d - 1, c_hit_d) == Const::WATER || codeAt(c_hit_u, c_hit_u + 1) == Const::WATER) {
      if (mode == WaterCheck::PerFrame) splash(*face, true);
      if (c_vy > EnemyShot::kMaxWaterEntrySpeed) c_vy = EnemyShot::kMaxWaterEntrySpeed;
      c_gravity = EnemyShot::kWaterGravity;
    }
  } else if (codeAt(c_hit_u, c_hit_u + 1) == Const::SPACE && codeAt(c_hit_d - 1, c_hit_d) == Const::SPACE) {
    if (mode == WaterCheck::PerFrame) splash(*face, false);
    c_gravity = EnemyShot::kNormalGravity;
  }
}

// The splash sits by the bottom edge when entering downwards or leaving upwards, and is measured
// from the top edge in the opposite cases. With no vertical speed it sits at the middle of the hit
// box, 16 for a box from 4 to 28.
void EnemyShotTask::splash(ICtxEnemyShot& face, bool entering) {
  int height = 0;
  if (c_vy == 0.0) {
    height = c_hit_u + (c_hit_d - c_hit_u) / 2;
  } else if (entering == (c_vy > 0.0)) {
    height = c_hit_d + 8;
  } else {
    height = c_hit_u + 32;
  }
  face.fireEffects(kSplashEffect, {centerX(), sprite.y + height}, kSplashCount, c_hit_r - c_hit_l, self());
  Sound::PlayTaskEffect(*this, Start::CommonSoundVariable(Start::CommonSound::Water), -1.0f);
}

}  // namespace YMB
