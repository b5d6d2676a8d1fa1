// Creation of tasks by kind for the context faces, the fire operations the
// script natives call, and the factories they end in. Until the task classes
// land, each creation makes the stand-in of its owner.
#include "world/create/Spawner.h"

#include <memory>
#include <new>
#include <vector>

#include "app/Log.h"
#include "app/state/GameState.h"
#include "effect/BgScript.h"
#include "effect/ParticleScript.h"
#include "effect/ParticleStatic.h"
#include "enemy/EnemyScript.h"
#include "enemy/EnemyShotScript.h"
#include "enemy/EnemyStatic.h"
#include "enemy/shot/EnemyShotStatic.h"
#include "player/PlayerTask.h"
#include "player/item/ItemTask.h"
#include "player/shot/PlayerShotScript.h"
#include "player/shot/PlayerShotStatic.h"
#include "script/runtime/values/Map.h"
#include "effect/ParticleSpawners.h"
#include "world/TaskSystemImpl.h"

namespace YMB {

namespace {

// Creates tasks of each sort by kind and enters them into the world. The fire methods fill in what
// their callers leave out, such as priority, cell or parameter, and call a create method; that one
// ends in make, directly or through an add method, and make allocates the task and passes it to
// world_.add. The player, the displayed player, the demo figure and fireEffects do not go through
// make. Where a static and a script form both exist, the static one carries a priority and the
// script one a moss argument. Player shots also depend on the player's state in State(), read at
// the time of the call.
constexpr int kDefaultPriority = Const::PRIORITY_NONE;
constexpr int kParticlePriority = Const::PRIORITY_PARTICLE;
constexpr PlayerKind kScriptShotCharacter = PlayerKind::Third;
// Character 2's weapon shots sit this far in from the player's edge and down from its top.
constexpr int kScriptShotInset = 28;
constexpr int kScriptShotDrop = 72;

// These kinds become script shots for PlayerKind::Third only; for the other characters the same
// numbers go to PlayerShotStatic.
bool IsScriptShotOfCharacter2(int kind) { return kind == 3 || kind == 5 || kind == 9 || kind == 10 || kind == 105; }

// An empty map for a creation that takes no argument: fresh each time, since
// a script may write into the map it is given.
moss::AnyRef EmptyCreationMap() { return moss::make_map(); }

}  // namespace

// A creation that runs out of memory is logged and makes nothing; every
// caller handles a null task.
template <typename Task, typename... Args>
ITask* Spawner::make(const char* what, Args&&... args) {
  // Declared outside the try so that the add below can use it. Only the construction is guarded:
  // an exception other than bad_alloc, or one thrown by add, goes on to the caller.
  std::shared_ptr<Task> task;
  try {
    task = std::make_shared<Task>(std::forward<Args>(args)...);
  } catch (const std::bad_alloc&) {
    // The text in what serves this message only; it has no effect on the task made.
    Log::Error("task creation", "out of memory creating %s", what);
    return nullptr;
  }
  // The world receives the shared_ptr, and the caller gets only the raw pointer that add returns.
  return world_.add(task);
}

// ---- factories ------------------------------------------------------------

ITask* Spawner::addParticleScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                  const moss::Any& argument) {
  return make<ParticleScript>("a script particle", kind, at.x, at.y, ToInt(facing), parent, argument);
}

ITask* Spawner::addEnemyShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                   const moss::Any& argument) {
  return make<EnemyShotScript>("a script enemy shot", kind, at.x, at.y, ToInt(facing), parent, argument);
}

ITask* Spawner::addPlayerShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                    const moss::Any& argument) {
  // The facing goes before the coordinates here, but after them for EnemyShotScript and
  // ParticleScript. Check the constructor when copying one of these calls, since swapped integers
  // would compile unnoticed.
  return make<PlayerShotScript>("a script player shot", kind, ToInt(facing), at.x, at.y, parent, argument);
}

// A Static shot starts as a Script shot with a null argument; only its
// priority differs.
ITask* Spawner::addEnemyShotStatic(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  return make<EnemyShotStatic>("an enemy shot", kind, at.x, at.y, ToInt(facing), priority, parent);
}

ITask* Spawner::addPlayerShotStatic(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  return make<PlayerShotStatic>("a player shot", kind, ToInt(facing), at.x, at.y, priority, parent);
}

// ---- creation operations --------------------------------------------------

ITask* Spawner::createEnemy(const EnemyRequest& request, int priority) {
  // Unpacks the request into the constructor's positional order, with the facing turned into its
  // integer form. The priority travels beside the request because createEnemyScript uses the same
  // request type and has no priority.
  return make<EnemyStatic>("an enemy", request.kind, ToInt(request.facing), request.cellId, request.at.x,
                           request.at.y, request.roomFlag, priority, request.parent);
}

ITask* Spawner::createEnemyScript(const EnemyRequest& request, const moss::Any& argument, int parameter) {
  return make<EnemyScript>("a script enemy", request.kind, ToInt(request.facing), request.cellId, request.at.x,
                           request.at.y, request.roomFlag, request.parent, argument, parameter);
}

ITask* Spawner::createEnemyShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  return addEnemyShotStatic(kind, at, facing, priority, parent);
}

ITask* Spawner::createEnemyShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                      const moss::Any& argument) {
  return addEnemyShotScript(kind, at, facing, parent, argument);
}

ITask* Spawner::createPlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  // Both tests must hold. The character is looked up at each call, so the same kind can take
  // either path as the player changes.
  if (State().player.kind == kScriptShotCharacter && IsScriptShotOfCharacter2(kind)) {
    // Any facing but Left measures from the far edge. For a record width of 80 the inset is 80 -
    // 28 = 52, and facing left it is 28; a shot asked for at (10, 20) then starts at (62, 92) or
    // (38, 92).
    const int inset = facing != Facing::Left ? State().player.record.width - kScriptShotInset : kScriptShotInset;
    // The caller's priority is not passed on, as the script path has no place for it.
    return createPlayerShotScript(kind, {at.x + inset, at.y + kScriptShotDrop}, facing, parent, EmptyCreationMap());
  }
  return addPlayerShotStatic(kind, at, facing, priority, parent);
}

ITask* Spawner::createPlayerShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                       const moss::Any& argument) {
  return addPlayerShotScript(kind, at, facing, parent, argument);
}

ITask* Spawner::createEffect(const EffectRequest& request) {
  // The request has no facing to give: a static particle is set up by its position, parameter,
  // half and priority.
  return make<ParticleStatic>("a particle", request.kind, request.at.x, request.at.y, request.parameter, request.half,
                              request.priority, request.parent);
}

ITask* Spawner::createEffectScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                   const moss::Any& argument) {
  return addParticleScript(kind, at, facing, parent, argument);
}

ITask* Spawner::createItem(int kind, Point at, int cellId, bool roomFlag, const TaskParent& parent) {
  // ItemTask takes x first and y only after the world and the cell id, so the point is split
  // across the argument list.
  return make<ItemTask>("an item", at.x, kind, world_, cellId, at.y, roomFlag, parent);
}

// The cell id is accepted and not passed on; a background object starts facing 0.
ITask* Spawner::createBgScript(int kind, Point at, int, const TaskParent& parent, const moss::Any& argument) {
  return make<BgScript>("a background object", kind, at.x, at.y, parent, argument);
}

ITask* Spawner::createPlayer(int character) {
  auto player = PlayerTask::create(character);
  // The player is added before it is made the world's player, so setPlayer gets a task that has
  // already been through add.
  world_.add(player);
  world_.setPlayer(player);
  return player.get();
}

ITask* Spawner::addPlayerForDisplay(int character) {
  std::shared_ptr<ITask> player = PlayerTask::create(character);
  // Goes straight into the container instead of through world_.add, which is what keeps this
  // player out of the ordinary handling. It still becomes the world's player on the next line,
  // just as in createPlayer.
  world_.container().insertOverlapOnly(player);
  world_.setPlayer(player);
  return player.get();
}

ITask* Spawner::addDemoPlayerEvent() {
  std::shared_ptr<ITask> figure = std::make_shared<DemoPlayerEvent>();
  // The figure does not pass through world_.add, so it is attached by hand, before it is inserted.
  // It is given its own shared_ptr along with the world.
  figure->attach(world_, figure);
  world_.container().insertOutsideWallFree(figure);
  world_.setDemoPlayer(figure);
  return figure.get();
}

ITask* Spawner::createBgScriptAtCell(int kind, MapCell cell) {
  // Column 3, row 2 gives the position (96, 64) and the cell id 3 + 2 * 10000 = 20003. The ids of
  // different cells stay distinct as long as columns lie between 0 and 9999.
  return createBgScript(kind, {cell.column * 32, cell.row * 32}, cell.column + cell.row * 10000, {},
                        EmptyCreationMap());
}

// ---- convenience forms and fire operations ----------------------------------

ITask* Spawner::fireEnemyWithPriority(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  // The fields not named here, the cell id and the room flag, keep the defaults of EnemyRequest.
  // Designated initializers must follow the order in which the struct declares its fields.
  return createEnemy({.kind = kind, .at = at, .facing = facing, .parent = parent}, priority);
}

ITask* Spawner::fireEffects(int kind, Point at, int count, int parameter, const TaskParent& parent) {
  // The count is handed on whole; the loop over single particles, if one is needed, is not this
  // class's work, and neither make nor createEffect is involved here.
  return Particle::FireParticles(world_, kind, at, count, parameter, parent);
}

ITask* Spawner::fireEnemyShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  return createEnemyShot(kind, at, facing, priority, parent);
}

ITask* Spawner::firePlayerWeapon(int kind, const TaskParent& parent) {
  // The default position suits a weapon fired without a given place; for a script shot of
  // PlayerKind::Third the inset and drop are added to it.
  return createPlayerShot(kind, {}, FacingOf(State().player.record.way), kDefaultPriority, parent);
}

ITask* Spawner::firePlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  return createPlayerShot(kind, at, facing, priority, parent);
}

// Only the kind is chosen by the caller; position, facing, cell, room flag and parent come from
// the defaults of EnemyRequest.
ITask* Spawner::fireEnemyForDemo(int kind) { return createEnemy({.kind = kind}, kDefaultPriority); }

ITask* Spawner::fireEffectForDemo(int kind, int y, int parameter, int half) {
  // Uses the particle priority, unlike fireEffectOld, which passes the default one. x is fixed at
  // 0 and no parent is set.
  return createEffect(
      {.kind = kind, .at = {0, y}, .parameter = parameter, .half = half, .priority = kParticlePriority});
}

ITask* Spawner::fireWeaponForDemo(int kind, Point at, Facing facing) {
  return createPlayerShot(kind, at, facing, kDefaultPriority, {});
}

ITask* Spawner::fireEnemyOld(int kind, Point at, Facing facing, const TaskParent& parent) {
  return createEnemy({.kind = kind, .at = at, .facing = facing, .parent = parent}, kDefaultPriority);
}

ITask* Spawner::fireEnemy(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument) {
  // A script enemy gets its data through the argument, so the numeric parameter is filled with the
  // marker kNoParameter.
  return createEnemyScript({.kind = kind, .at = at, .facing = facing, .parent = parent}, argument, kNoParameter);
}

ITask* Spawner::fireShotOld(int kind, Point at, Facing facing, const TaskParent& parent) {
  return createEnemyShot(kind, at, facing, kDefaultPriority, parent);
}

ITask* Spawner::fireShot(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument) {
  return createEnemyShotScript(kind, at, facing, parent, argument);
}

ITask* Spawner::fireWeaponOld(int kind, Point at, Facing facing, const TaskParent& parent) {
  // Even though no argument is taken here, the result may be a script shot: createPlayerShot
  // decides by character and kind.
  return createPlayerShot(kind, at, facing, kDefaultPriority, parent);
}

ITask* Spawner::fireWeapon(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument) {
  // Goes to the script path directly, so neither the character test nor the inset and drop of
  // createPlayerShot apply, and the shot starts exactly at the given point.
  return createPlayerShotScript(kind, at, facing, parent, argument);
}

// A built-in particle starts facing 0 whatever the caller faces.
ITask* Spawner::fireEffectOld(int kind, Point at, Facing, const TaskParent& parent, int parameter) {
  // half is left at the default of EffectRequest; only fireEffectForDemo sets it among the fire
  // methods here.
  return createEffect({.kind = kind, .at = at, .parameter = parameter, .priority = kDefaultPriority, .parent = parent});
}

ITask* Spawner::fireEffect(int kind, Point at, Facing facing, const TaskParent& parent, const moss::Any& argument) {
  return createEffectScript(kind, at, facing, parent, argument);
}

ITask* Spawner::fireBg(int kind, Point at, const TaskParent& parent, const moss::Any& argument) {
  // The object belongs to no map cell, which kNoCell marks for createBgScript.
  return createBgScript(kind, at, kNoCell, parent, argument);
}

}  // namespace YMB
