/*
 * Creates enemies and enemy shots on behalf of an enemy and removes tasks. The front and facing
 * forms turn an offset into a world position and pass it on to one of two creators, which turn an
 * out-of-memory failure into null, so a caller must test the result before using it.
 */
#include "enemy/EnemyFire.h"

#include <cmath>
#include <new>

#include "enemy/EnemyTask.h"
#include "player/Numbers.h"
#include "player/shot/IShotTask.h"
#include "world/GameConstants.h"
#include "world/ICtxEnemy.h"

namespace YMB::Enemy {
namespace {

// With x 100, width 40 and dx 10, way 1 gives 130 and way 0 gives 110.
int MirroredX(const EnemyTask& enemy, int dx, int way) {
  return way == 1 ? enemy.sprite.x + enemy.sprite.sizeX - dx : enemy.sprite.x + dx;
}

ITask* FireShot(EnemyTask& enemy, ICtx& ctx, int kind, Point at, int way) {
  try {
    return ctx.enemyContext().fireEnemyShot(kind, at, FacingOf(way), Const::PRIORITY_NONE, enemy.self());
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

ITask* Fire(ICtx& ctx, int kind, int x, int y, int way, int priority, const TaskParent& parent) {
  try {
    return ctx.enemyContext().createEnemy(
        {.kind = kind, .at = {x, y}, .facing = FacingOf(way), .cellId = -1, .roomFlag = false, .parent = parent},
        priority);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

ITask* FireEnemyFront(EnemyTask& enemy, ICtx& ctx, int kind, int dx, int dy, int priority,
                      const TaskParent& parent) {
  const int way = enemy.sprite.way;
  return Fire(ctx, kind, MirroredX(enemy, dx, way), enemy.sprite.y + dy, way, priority, parent);
}

ITask* FireEnemyShotFront(EnemyTask& enemy, ICtx& ctx, int kind, int dx, int dy) {
  return FireEnemyShotFacing(enemy, ctx, kind, dx, dy, enemy.sprite.way);
}

ITask* FireEnemyShotFacing(EnemyTask& enemy, ICtx& ctx, int kind, int dx, int dy, int way) {
  return FireShot(enemy, ctx, kind, {MirroredX(enemy, dx, way), enemy.sprite.y + dy}, way);
}

ITask* FireOnCircle(EnemyTask& enemy, ICtx& ctx, int kind, float angle, float radius) {
  // Multiplying the width by way puts the centre on the right edge for 1 and on the left for 0.
  // With x 100, width 40, way 1, angle 0 and radius 50, px is 190.
  const int px = enemy.sprite.x + enemy.sprite.sizeX * enemy.sprite.way + Numbers::Trunc(std::cos(angle) * radius);
  const int py = enemy.sprite.y + Numbers::Trunc(std::sin(angle) * radius);
  ITask* shot = FireShot(enemy, ctx, kind, {px, py}, enemy.sprite.way);
  // A null shot fails this cast too, so a failed creation skips the placement and is returned as
  // null.
  if (auto* placed = dynamic_cast<IShotTask*>(shot)) {
    placed->sprite.orgX = px;
    placed->sprite.orgY = py;
    placed->sprite.angle = angle;
    placed->c_radius = radius;
    placed->sprite.notDraw = 1;
  }
  return shot;
}

void KillTask(ICtx& ctx, ITask* task) {
  // The dead test keeps a second call from disposing the task again.
  if (task != nullptr && !task->isDead()) task->kill(ctx);
}

}  // namespace YMB::Enemy
