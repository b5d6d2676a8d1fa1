// Creation of tasks by kind through the context faces, the fire operations
// the script natives call, and the factories they end in. Until the task
// classes land, each creation makes the stand-in of its owner.
#include <memory>
#include <new>

#include <vector>

#include "app/state/GameState.h"
#include "app/Log.h"
#include "effect/BgScript.h"
#include "effect/ParticleScript.h"
#include "enemy/EnemyScript.h"
#include "enemy/EnemyShotScript.h"
#include "script/runtime/values/Map.h"
#include "world/ParticleStandIn.h"
#include "player/PlayerTask.h"
#include "world/TaskSystemImpl.h"
#include "player/item/ItemTask.h"
#include "player/shot/PlayerShotScript.h"
#include "player/shot/PlayerShotStatic.h"
#include "world/create/CreatedTaskStandIns.h"

namespace YMB {

namespace {

constexpr int kDefaultPriority = Const::PRIORITY_NONE;
constexpr int kParticlePriority = Const::PRIORITY_PARTICLE;
// Passed as the cell id where a task is not made from a map cell. createBgScriptAtCell cannot
// yield -1 for columns and rows of 0 or more, so the two do not collide.
constexpr int kNoCell = -1;
constexpr int kNoParameter = -1;
constexpr PlayerKind kScriptShotCharacter = PlayerKind::Third;
// Character 2's weapon shots sit this far in from the player's edge and down from its top.
constexpr int kScriptShotInset = 28;
constexpr int kScriptShotDrop = 72;

// Only createPlayerShot asks this, and only for PlayerKind::Third; kind 11, for example, gives
// false and stays a static shot.
bool IsScriptShotOfCharacter2(int kind) { return kind == 3 || kind == 5 || kind == 9 || kind == 10 || kind == 105; }

// An empty map for a creation that takes no argument: fresh each time, since
// a script may write into the map it is given.
moss::AnyRef EmptyCreationMap() { return moss::make_map(); }

CreationArguments Arguments(int kind, int way, int cellId, int x, int y, bool roomFlag = false,
                            int parameter = kNoParameter, const moss::Any& argument = moss::null_value()) {
  // half is not among the parameters and keeps the struct's own default; createEffect sets it
  // afterwards.
  CreationArguments arguments;
  arguments.kind = kind;
  arguments.way = way;
  arguments.cellId = cellId;
  arguments.x = x;
  arguments.y = y;
  arguments.roomFlag = roomFlag;
  arguments.parameter = parameter;
  arguments.argument = moss::AnyRef(argument);
  return arguments;
}

}  // namespace

// A creation that runs out of memory is logged and makes nothing; every
// caller handles a null task.
template <typename Task, typename... Args>
ITask* TaskSystem::Impl::make(const char* what, Args&&... args) {
  // Lives outside the try because add needs it afterwards. The handler covers construction alone
  // and bad_alloc alone, so other exceptions pass through to the caller.
  std::shared_ptr<Task> task;
  try {
    task = std::make_shared<Task>(std::forward<Args>(args)...);
  } catch (const std::bad_alloc&) {
    Log::Error("task creation", "out of memory creating %s", what);
    // Nothing has been added to the world at this point, so there is nothing to undo.
    return nullptr;
  }
  // add takes over the shared_ptr's task, and its raw pointer goes back through the create and
  // fire methods unchanged.
  return add(task);
}

// ---- factories ------------------------------------------------------------

ITask* TaskSystem::Impl::addParticleScript(int kind, int x, int y, int way, const TaskParent& parent,
                                           const moss::Any& argument) {
  return make<ParticleScript>("a script particle", kind, x, y, way, parent, argument);
}

ITask* TaskSystem::Impl::addEnemyShotScript(int kind, int x, int y, int way, const TaskParent& parent,
                                            const moss::Any& argument) {
  return make<EnemyShotScript>("a script enemy shot", kind, x, y, way, parent, argument);
}

ITask* TaskSystem::Impl::addPlayerShotScript(int kind, int x, int y, int way, const TaskParent& parent,
                                             const moss::Any& argument) {
  // Here way moves in front of x and y, to fit the constructor of PlayerShotScript; the script
  // particle and script enemy shot above keep it last.
  return make<PlayerShotScript>("a script player shot", kind, way, x, y, parent, argument);
}

// A Static shot starts as a Script shot with a null argument; only its
// priority differs.
ITask* TaskSystem::Impl::addEnemyShotStatic(int kind, int way, int x, int y, int priority, const TaskParent& parent) {
  // A shot has no map cell, hence kNoCell; room flag, parameter and argument stay at the defaults
  // of Arguments, the argument being the null value.
  return make<ShotStandInTask>("an enemy shot", priority, Arguments(kind, way, kNoCell, x, y), parent);
}

ITask* TaskSystem::Impl::addPlayerShotStatic(int kind, int way, int x, int y, int priority, const TaskParent& parent) {
  return make<PlayerShotStatic>("a player shot", kind, way, x, y, priority, parent);
}

// The predicate may kill the shot it is given, which takes it out of the
// set: the walk goes over a copy (a killed task lives on until the sweep).
ITask* TaskSystem::Impl::findShotInSet(const std::multimap<int, ITask*>& set, TaskPredicate predicate) {
  // The copy keeps the multimap's order: ascending keys, and insertion order within a key. The
  // first match is therefore the one with the lowest key. A shot held under two keys is in the
  // copy twice and can be offered to the predicate twice.
  std::vector<ITask*> shots;
  shots.reserve(set.size());
  for (const auto& entry : set) shots.push_back(entry.second);
  // Death is tested just before each predicate call and not while copying, so a shot killed by an
  // earlier call in this same walk is skipped.
  for (ITask* shot : shots)
    if (!shot->isDead() && shot->c_num >= 0 && predicate(*shot)) return shot;
  // Reached for an empty set too, as well as when no shot was accepted.
  return nullptr;
}

// ---- creation operations --------------------------------------------------

ITask* TaskSystem::Impl::createEnemy(int kind, int way, int cellId, int x, int y, bool roomFlag, int priority,
                                     const TaskParent& parent) {
  // The enemy's values travel in a CreationArguments, with parameter and argument left at their
  // defaults; the priority goes to the task separately.
  return make<EnemyStandInTask>("an enemy", false, priority, Arguments(kind, way, cellId, x, y, roomFlag), parent);
}

ITask* TaskSystem::Impl::createEnemyScript(int kind, int way, int cellId, int x, int y, bool roomFlag,
                                           const TaskParent& parent, const moss::Any& argument, int parameter) {
  return make<EnemyScript>("a script enemy", kind, way, cellId, x, y, roomFlag, parent, argument, parameter);
}

ITask* TaskSystem::Impl::createEnemyShot(int kind, int way, int x, int y, int priority, const TaskParent& parent) {
  return addEnemyShotStatic(kind, way, x, y, priority, parent);
}

ITask* TaskSystem::Impl::createEnemyShotScript(int kind, int x, int y, int way, const TaskParent& parent,
                                               const moss::Any& argument) {
  return addEnemyShotScript(kind, x, y, way, parent, argument);
}

ITask* TaskSystem::Impl::createPlayerShot(int kind, int way, int x, int y, int priority, const TaskParent& parent) {
  // The player's kind is read at each call, so a change of character affects the next shot without
  // anything to reset here.
  if (State().player.kind == kScriptShotCharacter && IsScriptShotOfCharacter2(kind)) {
    // A way of 0 measures from the near edge, any other value from the far one. With a record
    // width of 90, x = 100 and y = 10, the shot starts at x = 162 for a nonzero way and 128 for
    // way 0, and at y = 82 in both cases.
    const int inset = way != 0 ? State().player.record.width - kScriptShotInset : kScriptShotInset;
    // The priority ends here, since script shots do not take one. The argument order also changes:
    // x and y now come before way.
    return createPlayerShotScript(kind, x + inset, y + kScriptShotDrop, way, parent, EmptyCreationMap());
  }
  return addPlayerShotStatic(kind, way, x, y, priority, parent);
}

ITask* TaskSystem::Impl::createPlayerShotScript(int kind, int x, int y, int way, const TaskParent& parent,
                                                const moss::Any& argument) {
  return addPlayerShotScript(kind, x, y, way, parent, argument);
}

ITask* TaskSystem::Impl::createEffect(int kind, int x, int y, int parameter, int half, int priority,
                                      const TaskParent& parent) {
  // A particle is given way 0 and no cell. The room flag has to be written out as false only to
  // reach the parameter behind it.
  CreationArguments arguments = Arguments(kind, 0, kNoCell, x, y, false, parameter);
  // Must come before make, which passes the struct to the new task's constructor.
  arguments.half = half;
  return make<ParticleStandInTask>("a particle", false, priority, arguments, parent);
}

ITask* TaskSystem::Impl::createEffectScript(int kind, int x, int y, int way, const TaskParent& parent,
                                            const moss::Any& argument) {
  return addParticleScript(kind, x, y, way, parent, argument);
}

ITask* TaskSystem::Impl::createItem(int kind, int cellId, int x, int y, bool roomFlag, const TaskParent& parent) {
  // The constructor wants x, kind, the world, the cell id and then y, which is unlike the order of
  // this method's own parameters.
  return make<ItemTask>("an item", x, kind, *this, cellId, y, roomFlag, parent);
}

// The cell id is accepted and not passed on; a background object starts facing 0.
ITask* TaskSystem::Impl::createBgScript(int kind, int, int x, int y, const TaskParent& parent,
                                        const moss::Any& argument) {
  return make<BgScript>("a background object", kind, x, y, parent, argument);
}

ITask* TaskSystem::Impl::createPlayer(int character) {
  auto player = PlayerTask::create(character);
  // Enters the world first and is named as its player second, so setPlayer receives a task that
  // add has already handled.
  add(player);
  setPlayer(player);
  return player.get();
}

ITask* TaskSystem::Impl::addPlayerForDisplay(int character) {
  std::shared_ptr<ITask> player = PlayerTask::create(character);
  // Skips add and uses the container directly, so this player is listed for overlap only;
  // setPlayer then treats it like any other player.
  container_->insertOverlapOnly(player);
  setPlayer(player);
  return player.get();
}

ITask* TaskSystem::Impl::addDemoPlayerEvent() {
  std::shared_ptr<ITask> figure = std::make_shared<DemoPlayerEvent>();
  // add is not used for this figure, so attaching is done here, ahead of the insertion.
  figure->attach(*this, figure);
  container_->insertOutsideWallFree(figure);
  setDemoPlayer(figure);
  return figure.get();
}

ITask* TaskSystem::Impl::createBgScriptAtCell(int column, int row, int kind) {
  // Column 5, row 1 gives the id 5 + 10000 = 10005 and the position (160, 32). A column of 10000
  // or more would produce the id of a cell in a later row.
  return createBgScript(kind, column + row * 10000, column * 32, row * 32, {}, EmptyCreationMap());
}

// ---- convenience forms and fire operations ----------------------------------

ITask* TaskSystem::Impl::fireEnemyWithPriority(int kind, int x, int y, int way, int priority,
                                               const TaskParent& parent) {
  // An enemy fired by another task comes from no map cell, so it gets kNoCell and a false room
  // flag.
  return createEnemy(kind, way, kNoCell, x, y, false, priority, parent);
}

ITask* TaskSystem::Impl::fireEffects(int kind, const TaskParent& parent, int count, int x, int y, int parameter) {
  // FireParticles wants the count ahead of the kind, and the parent ahead of the position, so the
  // arguments are reordered here.
  return Particle::FireParticles(*this, count, kind, parent, x, y, parameter);
}

ITask* TaskSystem::Impl::fireEnemyShot(int, int, int, int, int, const TaskParent&) { return nullptr; }

ITask* TaskSystem::Impl::firePlayerWeapon(int kind, const TaskParent& parent) {
  // Coordinates are 0, 0 with the player's own way. On the script path they become the inset and
  // the drop, so kind 3 for PlayerKind::Third at way 0 is created at (28, 72).
  return createPlayerShot(kind, State().player.record.way, 0, 0, kDefaultPriority, parent);
}

ITask* TaskSystem::Impl::firePlayerShot(int kind, int x, int y, int way, int priority, const TaskParent& parent) {
  return createPlayerShot(kind, way, x, y, priority, parent);
}

ITask* TaskSystem::Impl::fireEnemyForDemo(int kind) {
  // All values but the kind are neutral: way 0, no cell, the origin, no room flag and an empty
  // parent.
  return createEnemy(kind, 0, kNoCell, 0, 0, false, kDefaultPriority, {});
}

ITask* TaskSystem::Impl::fireEffectForDemo(int kind, int y, int parameter, int half) {
  // The only fire method here that passes kParticlePriority and a half of the caller's choice; x
  // stays 0.
  return createEffect(kind, 0, y, parameter, half, kParticlePriority, {});
}

ITask* TaskSystem::Impl::fireWeaponForDemo(int kind, int way, int x, int y) {
  return createPlayerShot(kind, way, x, y, kDefaultPriority, {});
}

ITask* TaskSystem::Impl::fireEnemyOld(int kind, int x, int y, int way, const TaskParent& parent) {
  return createEnemy(kind, way, kNoCell, x, y, false, kDefaultPriority, parent);
}

ITask* TaskSystem::Impl::fireEnemy(int kind, int x, int y, int way, const TaskParent& parent,
                                   const moss::Any& argument) {
  // There is no priority to choose for a script enemy, and kNoParameter shows that its only input
  // is the argument.
  return createEnemyScript(kind, way, kNoCell, x, y, false, parent, argument, kNoParameter);
}

ITask* TaskSystem::Impl::fireShotOld(int kind, int x, int y, int way, const TaskParent& parent) {
  return createEnemyShot(kind, way, x, y, kDefaultPriority, parent);
}

ITask* TaskSystem::Impl::fireShot(int kind, int x, int y, int way, const TaskParent& parent,
                                  const moss::Any& argument) {
  return createEnemyShotScript(kind, x, y, way, parent, argument);
}

ITask* TaskSystem::Impl::fireWeaponOld(int kind, int x, int y, int way, const TaskParent& parent) {
  // x and y swap places with way in this call. The shot may still turn out to be a script one,
  // depending on character and kind.
  return createPlayerShot(kind, way, x, y, kDefaultPriority, parent);
}

ITask* TaskSystem::Impl::fireWeapon(int kind, int x, int y, int way, const TaskParent& parent,
                                    const moss::Any& argument) {
  // Bypasses createPlayerShot, so the position is used as given, with no inset or drop, whichever
  // character is playing.
  return createPlayerShotScript(kind, x, y, way, parent, argument);
}

ITask* TaskSystem::Impl::fireEffectOld(int kind, int x, int y, int /*way*/, const TaskParent& parent, int parameter) {
  // way is accepted so the signature matches the other fire methods, but createEffect has no use
  // for it. half is fixed at 0.
  return createEffect(kind, x, y, parameter, 0, kDefaultPriority, parent);
}

ITask* TaskSystem::Impl::fireEffect(int kind, int x, int y, int way, const TaskParent& parent,
                                    const moss::Any& argument) {
  return createEffectScript(kind, x, y, way, parent, argument);
}

ITask* TaskSystem::Impl::fireBg(int kind, int x, int y, const TaskParent& parent, const moss::Any& argument) {
  // No cell applies to a background object fired at a free position; createBgScript ignores the id
  // in any case.
  return createBgScript(kind, kNoCell, x, y, parent, argument);
}

}  // namespace YMB
