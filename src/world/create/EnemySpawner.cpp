// Enemies by kind: a built-in enemy, or one driven by its script.
#include "world/create/EnemySpawner.h"

#include "enemy/EnemyScript.h"
#include "enemy/EnemyStatic.h"
#include "world/create/MadeInPlay.h"
#include "world/create/MakeTask.h"

namespace YMB {

namespace {
// The value the map's built-in enemies are also created with.
constexpr int kEnemyDefaultPriority = Const::PRIORITY_NONE;
}  // namespace

// The priority is a separate argument; createEnemyScript takes the same request type and passes no
// priority on.
ITask* EnemySpawner::createEnemy(const EnemyRequest& request, int priority) {
  return MakeTask<EnemyStatic>(world_, "an enemy", request.kind, ToInt(request.facing), request.cellId, request.at.x,
                               request.at.y, request.roomFlag, priority, request.parent);
}

ITask* EnemySpawner::createEnemyScript(const EnemyRequest& request, const moss::Any& argument, int parameter) {
  ITask* made = MakeTask<EnemyScript>(world_, "a script enemy", request.kind, ToInt(request.facing), request.cellId,
                                      request.at.x, request.at.y, request.roomFlag, request.parent, argument, parameter);
  // Runs even when MakeTask returned null: it needs only the kind and the parent, and the null
  // goes on to the caller.
  Spawn::NoteScriptTaskMade(world_, ScriptKind::Enemy, request.kind, request.parent);
  return made;
}

// cellId and roomFlag keep the request's defaults, since this enemy comes from a caller's point
// and not from a map cell.
ITask* EnemySpawner::fireEnemyWithPriority(int kind, Point at, Facing facing, int priority,
                                           const TaskParent& parent) {
  return createEnemy({.kind = kind, .at = at, .facing = facing, .parent = parent}, priority);
}

ITask* EnemySpawner::fireEnemyForDemo(int kind) { return createEnemy({.kind = kind}, kEnemyDefaultPriority); }

}  // namespace YMB
