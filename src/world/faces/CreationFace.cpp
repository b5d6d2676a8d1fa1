// The faces' creations: the spawner builds each task and the world adds it.
#include "world/faces/CreationFace.h"

#include "world/GameConstants.h"
#include "world/TaskSystemImpl.h"

namespace YMB {

namespace {
// The older fire natives make built-in tasks at no particular priority.
constexpr int kOldFirePriority = Const::PRIORITY_NONE;
}  // namespace

// The scripts' fire natives are the creators below with their remaining
// arguments fixed: the older forms make built-in tasks, the others
// script-driven ones handed the script's creation argument.
ITask* CreationFace::fireEnemyOld(int kind, Point at, Facing facing, const TaskParent& parent) {
  // The named members are the only ones set; the request's remaining ones keep their defaults.
  return createEnemy({.kind = kind, .at = at, .facing = facing, .parent = parent}, kOldFirePriority);
}
ITask* CreationFace::fireEnemy(int kind, Point at, Facing facing, const TaskParent& parent,
                               const moss::Any& argument) {
  // kNoParameter fills the creator's last argument, as this form has no parameter of its own to
  // hand on. The script's values travel in the argument instead.
  return createEnemyScript({.kind = kind, .at = at, .facing = facing, .parent = parent}, argument, kNoParameter);
}
ITask* CreationFace::fireShotOld(int kind, Point at, Facing facing, const TaskParent& parent) {
  // The creator takes the priority before the parent, while this form ends with the parent.
  return createEnemyShot(kind, at, facing, kOldFirePriority, parent);
}
ITask* CreationFace::fireShot(int kind, Point at, Facing facing, const TaskParent& parent,
                              const moss::Any& argument) {
  // The script-driven creators take no priority, unlike the built-in ones.
  return createEnemyShotScript(kind, at, facing, parent, argument);
}
ITask* CreationFace::fireWeaponOld(int kind, Point at, Facing facing, const TaskParent& parent) {
  // Player shots follow the same split as enemy shots: this form fixes the priority, fireWeapon
  // below passes the script's argument.
  return createPlayerShot(kind, at, facing, kOldFirePriority, parent);
}
ITask* CreationFace::fireWeapon(int kind, Point at, Facing facing, const TaskParent& parent,
                                const moss::Any& argument) {
  return createPlayerShotScript(kind, at, facing, parent, argument);
}
// A built-in particle starts facing 0 whatever the caller faces.
ITask* CreationFace::fireEffectOld(int kind, Point at, Facing, const TaskParent& parent, int parameter) {
  // The parameter goes through unchanged; of the older forms this is the only one that takes one.
  return createEffect({.kind = kind, .at = at, .parameter = parameter, .priority = kOldFirePriority, .parent = parent});
}
ITask* CreationFace::fireEffect(int kind, Point at, Facing facing, const TaskParent& parent,
                                const moss::Any& argument) {
  // Here the caller's facing does reach the effect, so switching a call between the two effect
  // forms can change its direction.
  return createEffectScript(kind, at, facing, parent, argument);
}
ITask* CreationFace::fireBg(int kind, Point at, const TaskParent& parent, const moss::Any& argument) {
  // kNoCell marks an object made at a free position. One that belongs to a map cell goes through
  // createBgScriptAtCell, which takes the cell in place of a point.
  return createBgScript(kind, at, kNoCell, parent, argument);
}

// The creators from here on hand their arguments to the spawner unchanged and return its result,
// so rules about kinds, limits or placement belong in the spawner.
ITask* CreationFace::createEnemy(const EnemyRequest& request, int priority) {
  return world_.spawner().createEnemy(request, priority);
}
ITask* CreationFace::createEnemyScript(const EnemyRequest& request, const moss::Any& argument, int parameter) {
  return world_.spawner().createEnemyScript(request, argument, parameter);
}
ITask* CreationFace::fireEnemyWithPriority(int kind, Point at, Facing facing, int priority,
                                           const TaskParent& parent) {
  // A separate spawner entry, not createEnemy with a priority: it takes loose values, so the
  // request's other members cannot be set through it.
  return world_.spawner().fireEnemyWithPriority(kind, at, facing, priority, parent);
}
ITask* CreationFace::createEnemyShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  return world_.spawner().createEnemyShot(kind, at, facing, priority, parent);
}
ITask* CreationFace::createEnemyShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                           const moss::Any& argument) {
  return world_.spawner().createEnemyShotScript(kind, at, facing, parent, argument);
}
// Has the same arguments as createEnemyShot but reaches a different spawner function, so the two
// are not interchangeable; the same goes for firePlayerShot and createPlayerShot.
ITask* CreationFace::fireEnemyShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  return world_.spawner().fireEnemyShot(kind, at, facing, priority, parent);
}
ITask* CreationFace::createPlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  return world_.spawner().createPlayerShot(kind, at, facing, priority, parent);
}
ITask* CreationFace::createPlayerShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                            const moss::Any& argument) {
  return world_.spawner().createPlayerShotScript(kind, at, facing, parent, argument);
}
// Only the kind and the parent are passed; position, facing and priority are left to the spawner.
ITask* CreationFace::firePlayerWeapon(int kind, const TaskParent& parent) {
  return world_.spawner().firePlayerWeapon(kind, parent);
}
ITask* CreationFace::firePlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  return world_.spawner().firePlayerShot(kind, at, facing, priority, parent);
}
ITask* CreationFace::createEffect(const EffectRequest& request) { return world_.spawner().createEffect(request); }
ITask* CreationFace::createEffectScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                        const moss::Any& argument) {
  return world_.spawner().createEffectScript(kind, at, facing, parent, argument);
}
// One pointer comes back whatever the count, so a caller who needs a hold on each effect has to
// create them one at a time.
ITask* CreationFace::fireEffects(int kind, Point at, int count, int parameter, const TaskParent& parent) {
  return world_.spawner().fireEffects(kind, at, count, parameter, parent);
}
// In this short form the third argument is the parameter, not the count: fireEffects(19, at, 3)
// asks for one effect with parameter 3, not for three effects. It has no parent, and the created
// task is not returned.
void CreationFace::fireEffects(int kind, Point at, int parameter) { fireEffects(kind, at, 1, parameter, {}); }
// The cell id and the room flag tie the item to its place in the map and are passed on as given.
ITask* CreationFace::createItem(int kind, Point at, int cellId, bool roomFlag, const TaskParent& parent) {
  return world_.spawner().createItem(kind, at, cellId, roomFlag, parent);
}
ITask* CreationFace::createBgScriptAtCell(int kind, MapCell cell) {
  return world_.spawner().createBgScriptAtCell(kind, cell);
}
// Takes a pixel position and a cell id side by side; fireBg uses it with kNoCell.
ITask* CreationFace::createBgScript(int kind, Point at, int cellId, const TaskParent& parent,
                                    const moss::Any& argument) {
  return world_.spawner().createBgScript(kind, at, cellId, parent, argument);
}
ITask* CreationFace::createPlayer(int character) { return world_.spawner().createPlayer(character); }

}  // namespace YMB
