/*
 * Answers map questions for script objects and changes sand-death marks on the map. The rectangle
 * checks add a shift to a position, turn the result into a clipped Probe and hand it to MapCheck
 * or to the context's checkMapRect. The front checks instead build a WalkProbe from the object's
 * sprite and hit box and leave the decision to the enemy walking code. Public functions that need
 * a task and context test for them first, directly or through the function they forward to, and
 * otherwise answer 0 or false or do nothing.
 */
#include "binding/actions/MapActions.h"

#include <cmath>
#include <cstdint>

#include "app/state/GameState.h"
#include "enemy/EnemyWalking.h"
#include "world/ICtx.h"
#include "world/ICtxEnemy.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB::Action {
namespace {

// The map is at most this many pixels in any direction; an offset beyond
// reaches no cell, so it is clipped to one just outside.
constexpr std::int64_t kFarOutside = 1 << 28;

// Clipping happens in 64 bits, before the narrowing to int, so a sum beyond the Int range lands on
// the limit with its sign intact.
int Clip(std::int64_t v) {
  if (v > kFarOutside) return static_cast<int>(kFarOutside);
  if (v < -kFarOutside) return static_cast<int>(-kFarOutside);
  return static_cast<int>(v);
}

// A rectangle x + left .. x + right as a clipped origin and offsets.
struct Probe {
  // Mind the order: left, right, top, bottom. A Square runs left, top, right, bottom, which is why
  // callers pass x1, x2, y1, y2.
  int x, y, left, right, top, bottom;
};

// Folds the position into the edges: x 100 with offsets -16 and 16 becomes left 84 and right 116.
// The parameters are 64-bit so that the sums cannot overflow when the inputs are Ints.
Probe ProbeOf(std::int64_t x, std::int64_t y, std::int64_t left, std::int64_t right, std::int64_t top,
              std::int64_t bottom) {
  // The edges keep their order after clipping; the origin stays 0.
  return {0, 0, Clip(x + left), Clip(x + right), Clip(y + top), Clip(y + bottom)};
}

int PlayerX() { return Truncate(State().player.record.x); }
int PlayerY() { return Truncate(State().player.record.y); }

// Hit-box offsets for the look-ahead: mirrored when facing right unless c_NoWayF.
Square LookAheadOffsets(ActionTarget& target) {
  // Works on a copy, so the object's own offsets stay unmirrored. The caller must have checked
  // that the task is not null.
  Square raw = target.rawHitOffsets();  // {l, u, r, d}
  const ITaskDrawable& task = *target.task();
  if (!target.noWay() && task.sprite.way == 1) {
    // Mirroring swaps the edges: the new left comes from the old right. With sizeX 64, offsets 10
    // and 50 become 14 and 54. Both are computed before either is stored, since each needs an
    // original value.
    const int left = Wrap(static_cast<std::int64_t>(task.sprite.sizeX) - raw.x2);
    const int right = Wrap(static_cast<std::int64_t>(task.sprite.sizeX) - raw.x1);
    raw.x1 = left;
    raw.x2 = right;
  }
  return raw;
}

// The look-ahead of an enemy's script object, as the built-in walkers make it.
Enemy::WalkProbe WalkProbeOf(ActionTarget& target) {
  ITaskDrawable& task = *target.task();
  // Position and facing are read at the moment of the call, so a probe should be built afresh for
  // each check.
  return {&task, task.sprite.x, task.sprite.y, task.sprite.way, LookAheadOffsets(target),
          task.sprite.turnStatus == 2};
}

}  // namespace

bool IsWallChip(int code) {
  return code == 1 || code == 2 || code == 6 || code == 7 || code == 16 || code == 21;
}

int CheckCenterMapChip(ActionTarget& target, int x, int y, const Square& shift) {
  ICtx* ctx = target.context();
  if (target.task() == nullptr || ctx == nullptr) return 0;
  WorldMapView view(ctx->enemyContext());
  const Probe p = ProbeOf(x, y, shift.x1, shift.x2, shift.y1, shift.y2);
  return MapCheck::GetCenterChip(view, p.x, p.y, p.left, p.right, p.top, p.bottom);
}

// The shift widens or narrows the player's hit box edge by edge: hitLeft 10 with x1 = -2 gives 8.
// Null checks are left to CheckCenterMapChip.
int PcCenterMapChip(ActionTarget& target, const Square& shift) {
  const auto& r = State().player.record;
  const Square offsets{Wrap(static_cast<std::int64_t>(r.hitLeft) + shift.x1),
                       Wrap(static_cast<std::int64_t>(r.hitTop) + shift.y1),
                       Wrap(static_cast<std::int64_t>(r.hitRight) + shift.x2),
                       Wrap(static_cast<std::int64_t>(r.hitBottom) + shift.y2)};
  return CheckCenterMapChip(target, PlayerX(), PlayerY(), offsets);
}

int CheckCharacterMapChip(ActionTarget& target, int x, int y, const Square& shift, int checkType) {
  ICtx* ctx = target.context();
  if (!target.isNpcKind() || target.task() == nullptr || ctx == nullptr) return 0;
  const Probe p = ProbeOf(x, y, shift.x1, shift.x2, shift.y1, shift.y2);
  return ctx->checkMapRect(target.task(), p.x, p.y, p.left, p.right, p.top, p.bottom, 0, checkType);
}

// The script object supplies the context and must be an enemy, but the rectangle and the task
// handed to the check are the player's. Without a player the answer is 0.
int PcCharacterMapChip(ActionTarget& target, const Square& shift, int checkType) {
  ICtx* ctx = target.context();
  if (target.kind() != ScriptKind::Enemy || target.task() == nullptr || ctx == nullptr) return 0;
  ITask* player = ctx->player();
  if (player == nullptr) return 0;
  const auto& r = State().player.record;
  const Probe p = ProbeOf(PlayerX(), PlayerY(), static_cast<std::int64_t>(r.hitLeft) + shift.x1,
                          static_cast<std::int64_t>(r.hitRight) + shift.x2,
                          static_cast<std::int64_t>(r.hitTop) + shift.y1,
                          static_cast<std::int64_t>(r.hitBottom) + shift.y2);
  return ctx->checkMapRect(player, p.x, p.y, p.left, p.right, p.top, p.bottom, 0, checkType);
}

bool CheckOutside(ActionTarget& target, int x, int y, const Square& shift) {
  ICtx* ctx = target.context();
  if (target.task() == nullptr || ctx == nullptr) return false;
  WorldMapView view(ctx->enemyContext());
  const Probe p = ProbeOf(x, y, shift.x1, shift.x2, shift.y1, shift.y2);
  return MapCheck::RectHasOChip(view, p.x, p.y, p.left, p.right, p.top, p.bottom) != 0;
}

// The guard returns before the negation, so an object that cannot be checked reports no wall
// rather than a wall.
bool FrontIsWall(ActionTarget& target, double distance) {
  if (target.kind() != ScriptKind::Enemy || target.task() == nullptr || target.context() == nullptr) return false;
  return !Enemy::FrontIsOpen(*target.context(), WalkProbeOf(target), distance);
}

bool FrontIsFall(ActionTarget& target) {
  if (target.kind() != ScriptKind::Enemy || target.task() == nullptr || target.context() == nullptr) return false;
  // The look-ahead uses the object's own horizontal speed, where FrontIsWall takes its distance
  // from the caller.
  return Enemy::FrontIsFall(*target.context(), WalkProbeOf(target), target.speedX());
}

bool IsMapScrollAfterFrame(ActionTarget& target) {
  ICtx* ctx = target.context();
  return target.task() != nullptr && ctx != nullptr && ctx->isScrollFinished();
}

void InitializeSandDeath(ActionTarget& target, int x, int y) {
  ICtx* ctx = target.context();
  if (target.task() == nullptr || ctx == nullptr) return;
  WorldMapView view(ctx->enemyContext());
  // Positions arrive in pixels and cells are 32 pixels wide and high: (100, 64) means column 3,
  // row 2.
  MapCheck::UnmarkSandDeath(view, x / 32, y / 32);
}

void ChangeSandDeath(ActionTarget& target, int x, int y) {
  ICtx* ctx = target.context();
  if (target.task() == nullptr || ctx == nullptr) return;
  WorldMapView view(ctx->enemyContext());
  // Uses the same pixel-to-cell division as InitializeSandDeath; the two must agree, or a mark set
  // here could not be removed with the same coordinates.
  MapCheck::MarkSandDeath(view, x / 32, y / 32);
}

}  // namespace YMB::Action
