/*
 * Turns a script's fire request into a call on the world context, handing over the caller's facing
 * (backgrounds take none) and the caller itself as parent. Fire goes through Create and answers
 * the new task's script value, while FireOld and FireEffectOld use the old-style calls and answer
 * nothing. Fire and FireOld share one rule for when an offset must first become a world point.
 * Without a task or a context nothing is created.
 */
#include "binding/actions/CreationActions.h"

#include <cstdint>

#include "world/ICtx.h"
#include "world/ICtxEnemy.h"

namespace YMB::Action {
namespace {

constexpr int kOldStylePriority = Const::PRIORITY_NONE;

// True only when an enemy fires an enemy or a shot. Its weapons, effects and backgrounds pass the
// script's offset on unchanged, as do all fire actions of the other kinds.
bool UsesBoxOffsets(ActionTarget& target, FireKind kind) {
  return target.kind() == ScriptKind::Enemy && (kind == FireKind::Enemy || kind == FireKind::Shot);
}

ITask* Create(ActionTarget& target, FireKind kind, int num, Point offset, const moss::Any& args) {
  ITaskDrawable* task = target.task();
  ICtx* ctx = target.context();
  if (task == nullptr || ctx == nullptr) return nullptr;
  const Point at = UsesBoxOffsets(target, kind) ? EnemyFirePoint(*task, offset) : offset;
  const int way = task->sprite.way;
  switch (kind) {
    case FireKind::Enemy:
      return ctx->fireEnemy(num, at, FacingOf(way), task->self(), args);
    case FireKind::Shot:
      return ctx->fireShot(num, at, FacingOf(way), task->self(), args);
    case FireKind::Weapon:
      return ctx->fireWeapon(num, at, FacingOf(way), task->self(), args);
    case FireKind::Effect:
      return ctx->fireEffect(num, at, FacingOf(way), task->self(), args);
    case FireKind::Bg:
      return ctx->fireBg(num, at, task->self(), args);
  }
  return nullptr;
}

}  // namespace

Point EnemyFirePoint(const ITaskDrawable& enemy, Point offset) {
  // Facing right mirrors the offset across the box width: with x 100, width 32 and offset 8 the
  // point is 108 when way is 0 and 124 otherwise. The cast keeps the subtraction from overflowing
  // before Wrap.
  const std::int64_t dx = enemy.sprite.way != 0 ? static_cast<std::int64_t>(enemy.sprite.sizeX) - offset.x : offset.x;
  return {Wrap(enemy.sprite.x + dx), Wrap(static_cast<std::int64_t>(enemy.sprite.y) + offset.y)};
}

moss::AnyRef Fire(ActionTarget& target, FireKind kind, int num, Point offset, const moss::Any& args) {
  ITask* created = Create(target, kind, num, offset, args);
  return created == nullptr ? moss::AnyRef() : created->scriptValue;
}

void FireOld(ActionTarget& target, FireKind kind, int num, Point offset) {
  ITaskDrawable* task = target.task();
  ICtx* ctx = target.context();
  if (task == nullptr || ctx == nullptr) return;
  const int way = task->sprite.way;
  if (UsesBoxOffsets(target, kind)) {
    const Point at = EnemyFirePoint(*task, offset);
    ICtxEnemy& enemy = ctx->enemyContext();
    if (kind == FireKind::Enemy)
      enemy.createEnemy({.kind = num, .at = at, .facing = FacingOf(way), .parent = task->self()}, kOldStylePriority);
    else
      enemy.fireEnemyShot(num, at, FacingOf(way), kOldStylePriority, task->self());
    return;
  }
  switch (kind) {
    case FireKind::Enemy:
      ctx->fireEnemyOld(num, offset, FacingOf(way), task->self());
      break;
    case FireKind::Shot:
      ctx->fireShotOld(num, offset, FacingOf(way), task->self());
      break;
    case FireKind::Weapon:
      ctx->fireWeaponOld(num, offset, FacingOf(way), task->self());
      break;
    // Effect and Bg create nothing here; old-style effects come through FireEffectOld, which
    // carries their extra parameter.
    default: break;
  }
}

void FireEffectOld(ActionTarget& target, int num, Point offset, int parameter) {
  ITaskDrawable* task = target.task();
  ICtx* ctx = target.context();
  if (task == nullptr || ctx == nullptr) return;
  ctx->fireEffectOld(num, offset, FacingOf(task->sprite.way), task->self(), parameter);
}

}  // namespace YMB::Action
