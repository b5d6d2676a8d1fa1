#include "binding/actions/CreationActions.h"

#include <cstdint>

#include "world/ICtx.h"
#include "world/ICtxEnemy.h"

namespace YMB::Action {
namespace {

constexpr int kOldStylePriority = Const::PRIORITY_NONE;

bool UsesBoxOffsets(ActionTarget& target, FireKind kind) {
  return target.kind() == ScriptKind::Enemy && (kind == FireKind::Enemy || kind == FireKind::Shot);
}

ITask* Create(ActionTarget& target, FireKind kind, int num, int x, int y, const moss::Any& args) {
  ITaskDrawable* task = target.task();
  ICtx* ctx = target.context();
  if (task == nullptr || ctx == nullptr) return nullptr;
  Point at{x, y};
  if (UsesBoxOffsets(target, kind)) at = EnemyFirePoint(*task, x, y);
  const int way = task->sprite.way;
  switch (kind) {
    case FireKind::Enemy: return ctx->fireEnemy(num, at.x, at.y, way, task->self(), args);
    case FireKind::Shot: return ctx->fireShot(num, at.x, at.y, way, task->self(), args);
    case FireKind::Weapon: return ctx->fireWeapon(num, at.x, at.y, way, task->self(), args);
    case FireKind::Effect: return ctx->fireEffect(num, at.x, at.y, way, task->self(), args);
    case FireKind::Bg: return ctx->fireBg(num, at.x, at.y, task->self(), args);
  }
  return nullptr;
}

}  // namespace

Point EnemyFirePoint(const ITaskDrawable& enemy, int x, int y) {
  const std::int64_t dx = enemy.sprite.way != 0 ? static_cast<std::int64_t>(enemy.sprite.sizeX) - x : x;
  return {Wrap(enemy.sprite.x + dx), Wrap(static_cast<std::int64_t>(enemy.sprite.y) + y)};
}

moss::AnyRef Fire(ActionTarget& target, FireKind kind, int num, int x, int y, const moss::Any& args) {
  ITask* created = Create(target, kind, num, x, y, args);
  return created == nullptr ? moss::AnyRef() : created->scriptValue;
}

void FireOld(ActionTarget& target, FireKind kind, int num, int x, int y) {
  ITaskDrawable* task = target.task();
  ICtx* ctx = target.context();
  if (task == nullptr || ctx == nullptr) return;
  const int way = task->sprite.way;
  if (UsesBoxOffsets(target, kind)) {
    const Point at = EnemyFirePoint(*task, x, y);
    ICtxEnemy& enemy = ctx->enemyContext();
    if (kind == FireKind::Enemy)
      enemy.createEnemy(num, way, -1, at.x, at.y, false, kOldStylePriority, task->self());
    else
      enemy.fireEnemyShot(num, at.x, at.y, way, kOldStylePriority, task->self());
    return;
  }
  switch (kind) {
    case FireKind::Enemy: ctx->fireEnemyOld(num, x, y, way, task->self()); break;
    case FireKind::Shot: ctx->fireShotOld(num, x, y, way, task->self()); break;
    case FireKind::Weapon: ctx->fireWeaponOld(num, x, y, way, task->self()); break;
    default: break;
  }
}

void FireEffectOld(ActionTarget& target, int num, int x, int y, int parameter) {
  ITaskDrawable* task = target.task();
  ICtx* ctx = target.context();
  if (task == nullptr || ctx == nullptr) return;
  ctx->fireEffectOld(num, x, y, task->sprite.way, task->self(), parameter);
}

}  // namespace YMB::Action
