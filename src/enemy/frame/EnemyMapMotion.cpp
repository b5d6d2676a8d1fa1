// The enemy's own movement: gravity (turned over for an upside-down enemy),
// the water's pull, and steps against the map that stop flush with a wall.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "enemy/EnemyTask.h"
#include "enemy/EnemyWater.h"
#include "player/Numbers.h"
#include "world/GameConstants.h"
#include "world/ICtx.h"
#include "world/map/MapCheck.h"

namespace YMB {
namespace {

constexpr double kTerminalFall = 18.0;
// The built-in kinds that test the map in the screen-edge mode.
constexpr int kFirstScreenEdgeKind = 80000;
constexpr int kLastScreenEdgeKind = 99999;

bool Stops(int code) { return MapCheck::IsBlockingCode(code) != 0; }

// One axis of a step: the farthest free candidate target, or none.
struct StepSearch {
  bool found = false;
  double target = 0.0;
};

}  // namespace

namespace {

// The map test of the enemy's box moved to (x, y): the hit box narrowed by
// a pixel at each side (and at the top of a moving wall).
class BoxProbe {
 public:
  BoxProbe(EnemyTask& enemy, ICtx& ctx)
      : enemy_(enemy),
        ctx_(ctx),
        left_(enemy.hitLeftOffset() + 1),
        right_(enemy.hitRightOffset() - 1),
        top_(enemy.hitTopOffset() + (enemy.fields.moveWallF ? 1 : 0)),
        bottom_(enemy.hitBottomOffset()),
        mode_(enemy.c_num >= kFirstScreenEdgeKind && enemy.c_num <= kLastScreenEdgeKind ? Const::MAPCHECK_NOT_MOVE_WALL
                                                                                         : Const::MAPCHECK_NONE) {}

  int at(int x, int y) const {
    return ctx_.checkMapRect(&enemy_, x, y, left_, right_, top_, bottom_, 0, mode_);
  }

 private:
  EnemyTask& enemy_;
  ICtx& ctx_;
  int left_;
  int right_;
  int top_;
  int bottom_;
  int mode_;
};

// From the full step back toward the start, the first candidate whose box is
// free; a candidate on the start's own pixel counts only when the next pixel
// on is not blocked (so an enemy pressed against a wall stays flush).
template <class Blocked, class Probe>
StepSearch SearchStep(double from, double speed, Blocked blocked, Probe probe) {
  StepSearch step;
  if (speed == 0.0) return step;
  const double target = from + speed;
  const int direction = speed > 0.0 ? 1 : -1;
  const int tries = std::min(Numbers::kMaxStepTries, static_cast<int>(std::ceil(std::fabs(speed))));
  for (int n = 0; n < tries; ++n) {
    const int k = direction * n;
    if (blocked(probe(Numbers::Trunc(target) - k))) continue;
    const double candidate = target - k;
    if (candidate == from) continue;
    if (Numbers::Trunc(candidate) == Numbers::Trunc(from) && Stops(probe(Numbers::Trunc(candidate) + direction)))
      continue;
    step.found = true;
    step.target = candidate;
    return step;
  }
  return step;
}

}  // namespace

void EnemyTask::moveWithMap(ICtx& ctx) {
  const bool upsideDown = sprite.turnStatus == kTurnUpsideDown;
  c_vx = Numbers::Displacement(c_vx);
  c_vy = Numbers::Displacement(c_vy);
  if (!c_flyF) {
    if (upsideDown) {
      c_vy -= c_gravity;
      if (c_vy < 0.0 && c_vy > -1.0) c_vy = -1.0;
      if (c_vy < -kTerminalFall) c_vy = -kTerminalFall;
    } else {
      c_vy += c_gravity;
      if (c_vy > 0.0 && c_vy < 1.0) c_vy = 1.0;
      if (c_vy > kTerminalFall) c_vy = kTerminalFall;
    }
  }
  Enemy::UpdateWaterGravity(*this, ctx, false);
  if (!c_wallF) {
    c_move_x += c_vx;
    c_move_y += c_vy;
    sprite.x = Numbers::Trunc(c_move_x);
    sprite.y = Numbers::Trunc(c_move_y);
    return;
  }
  const BoxProbe box(*this, ctx);
  const bool notOutside = fields.notMoveOutSideF;
  const bool ladderWall = fields.ladderWallF;
  const bool ladder = fields.ladderF;

  const auto blocksSideways = [&](int code) {
    return Stops(code) || ((code == Const::LADDER || code == Const::LADDER_TOP) && !ladderWall) ||
           (code == Const::OUTSIDE && notOutside);
  };
  const int y = sprite.y;
  StepSearch across = SearchStep(c_move_x, c_vx, blocksSideways, [&](int x) { return box.at(x, y); });

  if (c_snakeF) {
    if (!across.found) {
      // Run into a wall, the climber goes up it.
      c_vy = -std::fabs(c_vx);
      c_vway = 1;
      c_flyF = true;
    } else {
      c_vy = std::clamp(c_vy + c_gravity, 0.0, kTerminalFall);
    }
  }

  const auto blocksVertically = [&](int code) {
    return Stops(code) || (code == Const::LADDER && ladderWall) || (code == Const::LADDER_TOP && !ladder) ||
           (code == Const::OUTSIDE && notOutside);
  };
  const int x = sprite.x;
  StepSearch down = c_vy == 0.0 ? StepSearch{true, c_move_y}
                                : SearchStep(c_move_y, c_vy, blocksVertically, [&](int ty) { return box.at(x, ty); });

  bool landed = (c_vy > 0.0 && !down.found) || (upsideDown && c_vy < 0.0 && !down.found);
  if (c_vy > 0.0 && down.found && !c_flyF) {
    const int below = box.at(x, sprite.y + 1);
    if (Stops(below) || (below == Const::LADDER_TOP && !ladder)) landed = true;
  }
  if (landed) {
    c_jump = false;
    c_vy = 0.0;
    down.found = false;
  } else if (c_snakeF && c_vy > 0.0 && down.found) {
    // Past the wall's top the climber goes down its far side.
    c_vy = std::fabs(c_vx);
    c_vway = 2;
    across.found = false;
  }
  if (c_vy < 0.0 && !upsideDown && !down.found) c_vy = 0.0;

  if (across.found) {
    c_move_x = across.target;
    sprite.x = Numbers::Trunc(c_move_x);
    if (c_snakeF) c_vway = 0;
  } else {
    c_vx = 0.0;
  }
  if (down.found) {
    c_move_y = down.target;
    sprite.y = Numbers::Trunc(c_move_y);
    c_jump = true;
  }
  if (c_snakeF && !across.found && !down.found) {
    // Boxed in on every side: it is gone, and leaves nothing.
    c_life = 0;
    fields.itemPer = 0;
  }
}

}  // namespace YMB
