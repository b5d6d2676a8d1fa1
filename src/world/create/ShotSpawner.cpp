// Shots by kind: built-in and scripted, for enemies and for the player.
#include "world/create/ShotSpawner.h"

#include "app/state/GameState.h"
#include "enemy/EnemyShotScript.h"
#include "enemy/shot/EnemyShotStatic.h"
#include "player/shot/PlayerShotScript.h"
#include "player/shot/PlayerShotStatic.h"
#include "script/runtime/values/Map.h"
#include "world/create/MadeInPlay.h"
#include "world/create/MakeTask.h"

namespace YMB {

namespace {

// Turns shot requests for both sides into tasks in the world. The fire methods pass through the
// create methods to the add methods, where MakeTask builds the task; the two script add methods
// then also report the creation to Spawn::NoteScriptTaskMade. The one choice by character is in
// createPlayerShot, which diverts certain kinds to the script path. Apart from the world reference
// nothing is stored here: the player's kind, width and direction are read from State() at the
// moment of each call.
constexpr int kShotDefaultPriority = Const::PRIORITY_NONE;
constexpr PlayerKind kScriptShotCharacter = PlayerKind::Third;
// Character 2's weapon shots sit this far in from the player's edge and down from its top.
constexpr int kScriptShotInset = 28;
constexpr int kScriptShotDrop = 72;

// A kind outside this set, 4 for instance, stays a static shot even for PlayerKind::Third.
bool IsScriptShotOfCharacter2(int kind) { return kind == 3 || kind == 5 || kind == 9 || kind == 10 || kind == 105; }

}  // namespace

// ---- enemy shots ------------------------------------------------------------

ITask* ShotSpawner::addEnemyShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                       const moss::Any& argument) {
  ITask* made = MakeTask<EnemyShotScript>(world_, "a script enemy shot", kind, at.x, at.y, ToInt(facing), parent, argument);
  // The note takes the kind and the parent, not the task, and is issued without looking at made.
  Spawn::NoteScriptTaskMade(world_, ScriptKind::EnemyShot, kind, parent);
  return made;
}

// A Static shot starts as a Script shot with a null argument; only its
// priority differs.
ITask* ShotSpawner::addEnemyShotStatic(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  return MakeTask<EnemyShotStatic>(world_, "an enemy shot", kind, at.x, at.y, ToInt(facing), priority, parent);
}

ITask* ShotSpawner::createEnemyShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  return addEnemyShotStatic(kind, at, facing, priority, parent);
}

ITask* ShotSpawner::createEnemyShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                          const moss::Any& argument) {
  return addEnemyShotScript(kind, at, facing, parent, argument);
}

ITask* ShotSpawner::fireEnemyShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  return createEnemyShot(kind, at, facing, priority, parent);
}

// ---- player shots -----------------------------------------------------------

ITask* ShotSpawner::addPlayerShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                        const moss::Any& argument) {
  // PlayerShotScript takes the facing before x and y, while EnemyShotScript takes it after them.
  // All of these are plain numbers, so a swapped order would still compile.
  ITask* made = MakeTask<PlayerShotScript>(world_, "a script player shot", kind, ToInt(facing), at.x, at.y, parent,
                                           argument);
  Spawn::NoteScriptTaskMade(world_, ScriptKind::PlayerShot, kind, parent);
  return made;
}

ITask* ShotSpawner::addPlayerShotStatic(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  return MakeTask<PlayerShotStatic>(world_, "a player shot", kind, ToInt(facing), at.x, at.y, priority, parent);
}

ITask* ShotSpawner::createPlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  if (State().player.kind == kScriptShotCharacter && IsScriptShotOfCharacter2(kind)) {
    // With a record width of 100 and at = (200, 50), the inset is 72 unless the player faces left,
    // giving (272, 122); facing left it is 28, giving (228, 122). The priority is dropped on this
    // path, because script shots take none.
    const int inset = facing != Facing::Left ? State().player.record.width - kScriptShotInset : kScriptShotInset;
    // A fresh map each time: a script may write into the map it is given.
    return createPlayerShotScript(kind, {at.x + inset, at.y + kScriptShotDrop}, facing, parent, moss::make_map());
  }
  return addPlayerShotStatic(kind, at, facing, priority, parent);
}

ITask* ShotSpawner::createPlayerShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                           const moss::Any& argument) {
  return addPlayerShotScript(kind, at, facing, parent, argument);
}

ITask* ShotSpawner::firePlayerWeapon(int kind, const TaskParent& parent) {
  // The position is left at its default, so on the script path the shot's coordinates are just the
  // inset and the drop. The facing comes from the player's record, not from the caller.
  return createPlayerShot(kind, {}, FacingOf(State().player.record.way), kShotDefaultPriority, parent);
}

ITask* ShotSpawner::firePlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  return createPlayerShot(kind, at, facing, priority, parent);
}

ITask* ShotSpawner::fireWeaponForDemo(int kind, Point at, Facing facing) {
  // The empty braces stand for a default TaskParent: a demo shot has no firing task to name.
  return createPlayerShot(kind, at, facing, kShotDefaultPriority, {});
}

}  // namespace YMB
