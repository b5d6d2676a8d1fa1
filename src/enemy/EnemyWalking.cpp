/*
 * Lets enemies test the map before they move: whether the way ahead is open, where the floor ends,
 * and how much of a step fits. The searches share one pattern: try the full step, then shorten it
 * a pixel at a time until the map allows it. The queries work on a probe, a snapshot of position,
 * facing and mirrored box, while the walking and ladder steps write the shortened speed back to
 * the enemy. None of them moves the enemy itself.
 */
#include "enemy/EnemyWalking.h"

#include <cstdint>
#include <cstdlib>

#include "enemy/EnemyTask.h"
#include "player/Numbers.h"
#include "world/GameConstants.h"
#include "world/ICtx.h"
#include "world/ICtxEnemy.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB::Enemy {
namespace {

// The map is at most this many pixels in any direction; an edge beyond
// reaches no cell, so it is clipped to one just outside.
constexpr std::int64_t kFarOutside = 1 << 28;
constexpr int kCell = 32;

int Clip(std::int64_t v) {
  if (v > kFarOutside) return static_cast<int>(kFarOutside);
  if (v < -kFarOutside) return static_cast<int>(-kFarOutside);
  return static_cast<int>(v);
}

// The map code under the box offsets at (x, y), edges clipped so no sum overflows.
int CodeAt(ICtx& ctx, const WalkProbe& probe, std::int64_t x, std::int64_t y, int left, int right) {
  return ctx.checkMapRect(probe.task, 0, 0, Clip(x + left), Clip(x + right), Clip(y + probe.box.y1),
                          Clip(y + probe.box.y2), 0, Const::MAPCHECK_NONE);
}
int CodeAt(ICtx& ctx, const WalkProbe& probe, std::int64_t x, std::int64_t y) {
  return CodeAt(ctx, probe, x, y, probe.box.x1, probe.box.x2);
}

bool StopsStep(int code) { return MapCheck::IsBlockingCode(code) != 0; }

// The walking step's wall test leaves SHUTTER_TOP_UP passable.
bool StopsWalker(int code) {
  return code == Const::WALL || code == Const::NEEDLE || code == Const::DAMAGE_NEEDLE || code == Const::SHUTTER ||
         code == Const::SHUTTER_TOP;
}

// The speed as the steps use it: finite and within the displacement limit.
double SpeedOf(double v) { return Numbers::Displacement(v); }

// Rounds up so a fractional speed still gets a try: 2.5 gives three, at offsets 0, 1 and 2, and 0
// gives none. The cap bounds the map tests of one call.
int Tries(double v) {
  const double magnitude = v < 0 ? -v : v;
  return magnitude > Numbers::kMaxStepTries ? Numbers::kMaxStepTries : static_cast<int>(std::ceil(magnitude));
}

// The floor still holds one box width ahead at this offset of the move:
// something lies under the narrowed box, and it is no needle or ladder.
bool FloorContinues(ICtx& ctx, const WalkProbe& probe, std::int64_t x) {
  // One pixel past the feet, which point up when the enemy hangs upside down.
  const std::int64_t y = std::int64_t{probe.y} + (probe.upsideDown ? -1 : 1);
  if (CodeAt(ctx, probe, x, y, probe.box.x1 + 1, probe.box.x2 - 1) == 0) return false;
  const int code = CodeAt(ctx, probe, x, y);
  return code != Const::NEEDLE && code != Const::DAMAGE_NEEDLE && code != Const::LADDER;
}

// The ledge search over a move of vx: the offset i (counted toward 0) at
// which the floor continues, or none.
bool FindFloor(ICtx& ctx, const WalkProbe& probe, double vx, int& found) {
  const int direction = vx > 0 ? 1 : -1;
  const std::int64_t width = probe.box.x2 - probe.box.x1;
  // With x 100, a box from 4 to 28 and vx 2.5, the search starts at 100 + 2 + 24 = 126 and then
  // tries 125 and 124.
  const std::int64_t ahead = std::int64_t{probe.x} + Numbers::Trunc(vx) + direction * width;
  const int tries = Tries(vx);
  for (int n = 0; n < tries; ++n) {
    const int i = direction * n;
    if (FloorContinues(ctx, probe, ahead - i)) {
      found = i;
      return true;
    }
  }
  return false;
}

}  // namespace

Square MirroredHitBox(const EnemyTask& enemy) {
  Square box{enemy.c_hit_l, enemy.c_hit_u, enemy.c_hit_r, enemy.c_hit_d};
  if (enemy.sprite.way == 1 && !enemy.c_NoWayF) {
    // Mirroring swaps the two sides so x1 stays the left one: width 32 with sides 4 and 20 becomes
    // 12 and 28.
    box.x1 = Numbers::Trunc(static_cast<double>(enemy.sprite.sizeX) - enemy.c_hit_r);
    box.x2 = Numbers::Trunc(static_cast<double>(enemy.sprite.sizeX) - enemy.c_hit_l);
  }
  return box;
}

WalkProbe ProbeOf(EnemyTask& enemy) {
  return {&enemy, enemy.sprite.x, enemy.sprite.y, enemy.sprite.way, MirroredHitBox(enemy),
          enemy.sprite.turnStatus == ITaskNPC::kTurnUpsideDown};
}

bool FrontIsOpen(ICtx& ctx, const WalkProbe& probe, double distance) {
  const double d = SpeedOf(distance);
  // Only the end position is tested, not the pixels between; a negative distance looks behind the
  // enemy.
  const int offset = Numbers::Trunc(probe.way == 1 ? d : -d);
  return !StopsStep(CodeAt(ctx, probe, std::int64_t{probe.x} + offset, probe.y));
}

bool FrontIsFall(ICtx& ctx, const WalkProbe& probe, double vx) {
  const double v = SpeedOf(vx);
  int found = 0;
  // Zero speed counts as a fall, since no floor was searched for.
  return v == 0.0 || !FindFloor(ctx, probe, v, found);
}


// Trims the step at walls first, then searches for floor with the trimmed speed, and turns round
// if either search fails. The shortened speed stays in c_vx.
void WalkTurning(EnemyTask& enemy, ICtx& ctx) {
  if (enemy.c_jump && !enemy.c_flyF) return;
  const WalkProbe probe = ProbeOf(enemy);
  double vx = SpeedOf(enemy.c_vx);
  // Both start true, so an enemy with zero speed turns round on every call that gets this far.
  bool wallBlocked = true;
  bool ledge = true;
  if (vx != 0.0) {
    const int direction = vx > 0 ? 1 : -1;
    const std::int64_t target = std::int64_t{probe.x} + Numbers::Trunc(vx);
    const int tries = Tries(vx);
    for (int n = 0; n < tries; ++n) {
      const int i = direction * n;
      if (!StopsWalker(CodeAt(ctx, probe, target - i, probe.y))) {
        // With vx 2.5, a wall at the full step and room one pixel short of it, vx becomes 1.5.
        vx -= i;
        wallBlocked = false;
        break;
      }
    }
    int found = 0;
    if (!enemy.c_flyF && vx * direction > 0 && FindFloor(ctx, probe, vx, found)) {
      vx -= found;
      ledge = false;
    }
  }
  enemy.c_vx = vx;
  // A flyer needs no floor, so only walls turn it.
  if (enemy.c_flyF) ledge = false;
  if (wallBlocked || ledge) {
    enemy.c_vx = -enemy.c_vx;
    // Relies on way being 0 or 1.
    enemy.sprite.way = 1 - enemy.sprite.way;
  }
}

// Leaves c_vx untouched and uses the stricter wall test; 0.0 means either no speed or no free
// position.
double FreeDistanceX(EnemyTask& enemy, ICtx& ctx) {
  const double vx = SpeedOf(enemy.c_vx);
  if (vx == 0.0) return 0.0;
  const WalkProbe probe = ProbeOf(enemy);
  const int direction = vx > 0 ? 1 : -1;
  const std::int64_t target = std::int64_t{probe.x} + Numbers::Trunc(vx);
  const int tries = Tries(vx);
  for (int n = 0; n < tries; ++n) {
    const int i = direction * n;
    if (!StopsStep(CodeAt(ctx, probe, target - i, probe.y))) return vx - i;
  }
  return 0.0;
}

bool StepOnLadder(EnemyTask& enemy, ICtx& ctx) {
  const double vy = SpeedOf(enemy.c_vy);
  if (vy != 0.0) {
    const Square box = MirroredHitBox(enemy);
    WorldMapView view(ctx.enemyContext());
    // Column under the middle of the box: x 100 with sides 4 and 28 gives 115 / 32 = 3.
    const std::int64_t column = (std::int64_t{enemy.sprite.x} + box.x1 + (box.x2 - box.x1 - 1) / 2) / kCell;
    const std::int64_t y = std::int64_t{enemy.sprite.y} + Numbers::Trunc(vy);
    const int direction = vy > 0 ? 1 : -1;
    const int tries = Tries(vy);
    for (int n = 0; n < tries; ++n) {
      const int i = direction * n;
      const std::int64_t row = (y + box.y1 + (box.y2 - box.y1 - 1) / 2 - i) / kCell;
      const int chip = MapCheck::GetChip(view, Clip(row), Clip(column), 0);
      const bool ladder = chip == Const::LADDER || chip == Const::O_LADDER;
      if (ladder || MapCheck::GetCenterChip(view, 0, 0, Clip(enemy.sprite.x + std::int64_t{box.x1}),
                                            Clip(enemy.sprite.x + std::int64_t{box.x2}), Clip(y - i + box.y1),
                                            Clip(y - i + box.y2)) == Const::LADDER_TOP) {
        // Climbing at -3 with the ladder first found one pixel short leaves -2.
        enemy.c_vy = vy - i;
        return true;
      }
    }
  }
  // Without a ladder in reach the climb stops; zero speed also answers false, even on a ladder.
  enemy.c_vy = 0.0;
  return false;
}

}  // namespace YMB::Enemy
