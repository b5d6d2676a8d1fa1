// Displacements of the player by other tasks (enemies, moving walls, scripts'
// c_push_player and c_push_player_y) and by the air pushes. A push written by
// a script may be NaN, infinite or huge: it counts as 0 when not finite and
// never makes more than Numbers::kMaxStepTries tries.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "player/PlayerInternal.h"
#include "player/PlayerRoutines.h"
#include "world/StageData.h"

namespace YMB::Player {
namespace {

using namespace PlayerInternal;

int X() { return PlayerGeometry::PosX(Rec()); }
int Y() { return PlayerGeometry::PosY(Rec()); }

// True for counts 1 to 30 only; later in the damage sequence, pushes move the player again.
bool KnockedBack() {
  const int count = Rec().knockbackCount;
  return count >= 1 && count <= 30;
}

bool BlocksPush(int code) {
  return code == Const::WALL || code == Const::SHUTTER_TOP || code == Const::SHUTTER ||
         code == Const::SHUTTER_TOP_UP || code == Const::OUTSIDE;
}

// Needle and damage chip met by a push; true when the code ended the try.
bool HazardOfPush(int code) {
  // A needle ends the try even for an immune player, so it holds a push back as a wall does;
  // immunity only spares the life.
  PlayerRecord& record = Rec();
  if (code == Const::NEEDLE) {
    if (!record.hazardImmuneF && record.noDamage == 0) record.life = 0;
    return true;
  }
  if (code == Const::DAMAGE_NEEDLE) {
    TakeHazardDamage();
    return true;
  }
  return false;
}

bool SolidWallAt(ICtxPlayer& ctx, int x) {
  const PlayerRecord& record = Rec();
  return ctx.findSolidMoveWallAt(x, Y(), record.hitLeft, record.hitRight, PlayerGeometry::HitTopOffset(record),
                                 PlayerGeometry::HitBottomOffset(record)) == 1;
}

}  // namespace

// `done` is the part of dx to leave out and carries its sign: dx 5 with done 2 moves 3, dx -5 with
// done -2 moves -3. The scroll helpers write record.x themselves, so the position and the view
// change together.
void MoveX(ICtxPlayer& ctx, double dx, int done) {
  PlayerRecord& record = Rec();
  const int distance = Numbers::Trunc(Numbers::Displacement(dx)) - done;
  if (distance == 0) return;
  const int target = X() + distance;
  if (distance > 0) ScrollFollowRight(ctx, target);
  else ScrollFollowLeft(ctx, target);
  if (record.moveState == MoveState::Ladder) StartFall();
  record.pushedDistance += distance;
  record.pushedDistanceExact += distance;
}

// The probe is not quite the place moved to: extraX shifts only the rightward probe, and the
// leftward one looks 2 pixels further. MoveX still gets the plain dx, so neither lengthens the
// move.
bool StepHorizontal(ICtxPlayer& ctx, int done, double dx, double extraX) {
  PlayerRecord& record = Rec();
  dx = Numbers::Displacement(dx);
  extraX = Numbers::Displacement(extraX);
  const int whole = Numbers::Trunc(dx);
  if (dx == 0.0) return true;
  int code = 0;
  int testX = 0;
  if (dx > 0) {
    testX = X() + Numbers::Trunc(extraX) + whole - done;
    code = MapCodeGrown(ctx, testX, Y(), 0, 2, 0, 0, Const::MAPCHECK_NOT_PUSH);
  } else {
    testX = X() + whole - done - 2;
    code = MapCodeGrown(ctx, testX, Y(), -1, 0, 0, 0, Const::MAPCHECK_NOT_PUSH);
  }
  if (SolidWallAt(ctx, testX)) code = Const::WALL;
  // The wall test comes first, so a moving wall that replaced the map code also hides a needle
  // behind it. Either kind of stop cancels the air push.
  if (BlocksPush(code) || HazardOfPush(code)) {
    record.airPushX = 0.0;
    record.airPushY = 0.0;
    return true;
  }
  MoveX(ctx, dx, done);
  return false;
}

void PushHorizontal(ICtxPlayer& ctx, double dx, int start, int force, int) {
  PlayerRecord& record = Rec();
  dx = Numbers::Displacement(dx);
  if (!IsPlayMode()) return;
  // A knocked-back player ignores pushes unless the caller forces them or movewallOnDamagedF is
  // set.
  if (force == 0 && !record.movewallOnDamagedF && KnockedBack()) return;
  // Fractions are cut off, so a push of less than one pixel makes no try at all.
  const int whole = Numbers::Trunc(dx);
  if (dx < 0) {
    // k runs from start toward dx; the last try is one step short of dx.
    for (int k = start, tries = 0; k > whole && tries < Numbers::kMaxStepTries; --k, ++tries)
      if (!StepHorizontal(ctx, k, dx, 0.0)) return;
    return;
  }
  // The longest move is tried first and shortened until one fits: dx 5 from start 0 tries 5, 4, 3,
  // 2, 1, and from start 2 only 3, 2, 1. A hazard shortens the try too, so HazardOfPush can run
  // several times in one push.
  for (int k = start, tries = 0; k < whole && tries < Numbers::kMaxStepTries; ++k, ++tries) {
    const int testX = X() + whole - k;
    int code = MapCodeGrown(ctx, testX, Y(), 0, 2, 0, 0, Const::MAPCHECK_NOT_PUSH);
    if (SolidWallAt(ctx, testX)) code = Const::WALL;
    if (BlocksPush(code) || HazardOfPush(code)) {
      record.airPushX = 0.0;
      record.airPushY = 0.0;
      continue;
    }
    MoveX(ctx, dx, k);
    return;
  }
}

// Returns -1 when the player moved or met a hazard, and 0 when each try was blocked or there was
// none. Unlike PushHorizontal, it tests neither the game mode nor the knockback.
int PushVertical(ICtxPlayer& ctx, double dy, double dx) {
  PlayerRecord& record = Rec();
  dy = Numbers::Displacement(dy);
  dx = Numbers::Displacement(dx);
  const int target = Numbers::Trunc(record.y + dy);
  const int count = std::min(Numbers::Trunc(std::fabs(dy)), Numbers::kMaxStepTries);
  // Tries run from the far end back toward the player: y 100 with dy -5 tests 95, 96, 97, 98, 99.
  // The current y is not tested.
  const int step = dy > 0 ? -1 : 1;
  // dx only shifts the column that is probed; record.x stays as it is.
  const int x = X() + Numbers::Trunc(dx);
  for (int i = 0; i < count; ++i) {
    const int tryY = target + step * i;
    const int code = ctx.checkMapRect(ctx.player(), x, tryY, record.hitLeft, record.hitRight,
                                      PlayerGeometry::HitTopOffset(record), PlayerGeometry::HitBottomOffset(record), 0,
                                      0);
    if (BlocksPush(code)) continue;
    if (HazardOfPush(code)) return -1;
    if (ctx.stageData().verticalSection()) {
      // Both scroll helpers set record.y as well; the direction decides which screen edge they
      // check before moving the view.
      if (tryY > Y()) ScrollFollowDown(ctx, tryY);
      else ScrollFollowVertical(ctx, tryY);
    } else {
      record.y = tryY;
    }
    if (record.moveState == MoveState::Ladder) StartFall();
    return -1;
  }
  return 0;
}

}  // namespace YMB::Player
