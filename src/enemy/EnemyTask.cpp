#include "enemy/EnemyTask.h"

#include "player/Numbers.h"
#include "player/shot/PlayerShotTask.h"
#include "world/ICtxEnemy.h"

namespace YMB {

namespace {

// Facing codes 4 to 9 of a map object without parameter shift the enemy half a cell.
constexpr int kFirstShiftedFacing = 4;
constexpr int kFirstRaisedFacing = 7;
constexpr int kLastShiftedFacing = 9;

}  // namespace

EnemyTask::Placement EnemyTask::placementOf(int way, int x, int y, int parameter) {
  if (parameter != -1 || way < kFirstShiftedFacing || way > kLastShiftedFacing) return {x, y, way, false};
  const bool raised = way >= kFirstRaisedFacing;
  return {x - 16, raised ? y - 32 : y, way - (raised ? kFirstRaisedFacing : kFirstShiftedFacing), true};
}

EnemyTask::EnemyTask(int kind, int way, int cellId, int x, int y, bool roomFlag, int priority,
                     const TaskParent& parent, int parameter)
    : EnemyTask(kind, placementOf(way, x, y, parameter), cellId, roomFlag, priority, parent, parameter) {}

EnemyTask::EnemyTask(int kind, const Placement& at, int cellId, bool roomFlag, int priority, const TaskParent& parent,
                     int parameter)
    : ITaskNPC(parent, priority, kind, Const::LAYER_NONE, at.way, at.x, at.y) {
  fields.halfShift = at.halfShift ? 1 : 0;
  fields.id = cellId;
  fields.roomF = roomFlag;
  fields.numArg = parameter;
}

void EnemyTask::onAttach(ICtx& ctx) {
  if (fields.id != -1) ctx.enemyContext().markEnemySlotSpawned(fields.id);
}

void EnemyTask::onDispose(ICtx& ctx) {
  if (fields.id != -1) ctx.enemyContext().releaseEnemySlot(fields.id);
}

void EnemyTask::moveStep() {
  if (c_NotMoveF) return;
  c_move_x += c_vx;
  c_move_y += c_vy;
  sprite.x = Numbers::Trunc(c_move_x);
  sprite.y = Numbers::Trunc(c_move_y);
}

bool EnemyTask::hitBy(ICtx& ctx, ITask& shot) {
  auto* playerShot = dynamic_cast<PlayerShotTask*>(&shot);
  return playerShot == nullptr || playerShot->onHitted(ctx, this);
}

}  // namespace YMB
