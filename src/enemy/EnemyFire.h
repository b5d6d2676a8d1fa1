#pragma once
// Enemies firing enemies and enemy shots: offsets measured from the facing
// side (dx from the right edge when facing right), creations that may fail,
// and the removal of another task.

#include "world/CreationRequests.h"
#include "world/ITask.h"

namespace YMB {

class EnemyTask;
class ICtx;

namespace Enemy {

// A new built-in enemy, or null when the world makes none (memory included).
ITask* Fire(ICtx& ctx, int kind, int x, int y, int way, int priority, const TaskParent& parent);
// At the mirrored offset (dx, dy) with this enemy's facing.
ITask* FireEnemyFront(EnemyTask& enemy, ICtx& ctx, int kind, int dx, int dy, int priority,
                      const TaskParent& parent);
ITask* FireEnemyShotFront(EnemyTask& enemy, ICtx& ctx, int kind, int dx, int dy);
// With the given facing for the mirroring and for the shot.
ITask* FireEnemyShotFacing(EnemyTask& enemy, ICtx& ctx, int kind, int dx, int dy, int way);
// A shot placed on a circle round the enemy's facing edge; it keeps its
// centre, angle and radius and is not drawn (its kind draws itself).
ITask* FireOnCircle(EnemyTask& enemy, ICtx& ctx, int kind, float angle, float radius);
// Another task's removal as its own kill does it: disposed once, then dead.
void KillTask(ICtx& ctx, ITask* task);

}  // namespace Enemy
}  // namespace YMB
