#include "enemy/EnemyTask.h"

#include <limits>

#include "world/ICtxEnemy.h"

namespace YMB {

namespace {

int Truncate(double value) {
  if (!(value == value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// Facing codes 4 to 9 of a map object without parameter shift the enemy half a cell.
constexpr int kFirstShiftedFacing = 4;
constexpr int kFirstRaisedFacing = 7;
constexpr int kLastShiftedFacing = 9;

}  // namespace

EnemyTask::EnemyTask(int kind, int way, int cellId, int x, int y, bool roomFlag, int priority,
                     const TaskParent& parent, int parameter)
    : ITaskCharacter(priority, kind, parent) {
  c_layer = Const::LAYER_NONE;
  if (parameter == -1 && way >= kFirstShiftedFacing && way <= kLastShiftedFacing) {
    x -= 16;
    if (way >= kFirstRaisedFacing) y -= 32;
    way -= way >= kFirstRaisedFacing ? kFirstRaisedFacing : kFirstShiftedFacing;
    fields.halfShift = 1;
  }
  sprite.x = x;
  sprite.y = y;
  sprite.way = way;
  sprite.blend = Const::ALPHA_NORMAL;
  sprite.drawType = Const::DRAW_FLAT;
  c_move_x = x;
  c_move_y = y;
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

void EnemyTask::freeze(ICtx&, int frames) {
  c_frozen = true;
  c_frozenCount = frames;
}

void EnemyTask::unfreeze() {
  c_frozen = false;
  c_frozenCount = 0;
}

bool EnemyTask::tickFreeze() { return Task::TickFreeze(c_frozenCount, c_frozen, sprite.shiftX); }

// Facing 1 mirrors the hit box inside the sprite box, unless c_NoWayF.
int EnemyTask::hitLeftOffset() const {
  return sprite.way == 1 && !c_NoWayF ? sprite.sizeX - c_hit_r : c_hit_l;
}

int EnemyTask::hitRightOffset() const {
  return sprite.way == 1 && !c_NoWayF ? sprite.sizeX - c_hit_l : c_hit_r;
}

void EnemyTask::moveStep() {
  if (c_NotMoveF) return;
  c_move_x += c_vx;
  c_move_y += c_vy;
  sprite.x = Truncate(c_move_x);
  sprite.y = Truncate(c_move_y);
}

}  // namespace YMB
