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
constexpr int kScriptShotCharacter = 2;
// Character 2's weapon shots sit this far in from the player's edge and down from its top.
constexpr int kScriptShotInset = 28;
constexpr int kScriptShotDrop = 72;

bool IsScriptShotOfCharacter2(int kind) { return kind == 3 || kind == 5 || kind == 9 || kind == 10 || kind == 105; }

// An empty map for a creation that takes no argument: fresh each time, since
// a script may write into the map it is given.
moss::AnyRef EmptyCreationMap() { return moss::make_map(); }

CreationArguments Arguments(int kind, Point at, Facing facing, int cellId = kNoCell, bool roomFlag = false,
                            int parameter = kNoParameter) {
  CreationArguments arguments;
  arguments.kind = kind;
  arguments.way = ToInt(facing);
  arguments.cellId = cellId;
  arguments.x = at.x;
  arguments.y = at.y;
  arguments.roomFlag = roomFlag;
  arguments.parameter = parameter;
  arguments.argument = moss::AnyRef(moss::null_value());
  return arguments;
}

}  // namespace

// A creation that runs out of memory is logged and makes nothing; every
// caller handles a null task.
template <typename Task, typename... Args>
ITask* TaskSystem::Impl::make(const char* what, Args&&... args) {
  std::shared_ptr<Task> task;
  try {
    task = std::make_shared<Task>(std::forward<Args>(args)...);
  } catch (const std::bad_alloc&) {
    Log::Error("task creation", "out of memory creating %s", what);
    return nullptr;
  }
  return add(task);
}

// ---- factories ------------------------------------------------------------

ITask* TaskSystem::Impl::addParticleScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                           const moss::Any& argument) {
  return make<ParticleScript>("a script particle", kind, at.x, at.y, ToInt(facing), parent, argument);
}

ITask* TaskSystem::Impl::addEnemyShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                            const moss::Any& argument) {
  return make<EnemyShotScript>("a script enemy shot", kind, at.x, at.y, ToInt(facing), parent, argument);
}

ITask* TaskSystem::Impl::addPlayerShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                             const moss::Any& argument) {
  return make<PlayerShotScript>("a script player shot", kind, ToInt(facing), at.x, at.y, parent, argument);
}

// A Static shot starts as a Script shot with a null argument; only its
// priority differs.
ITask* TaskSystem::Impl::addEnemyShotStatic(int kind, Point at, Facing facing, int priority,
                                            const TaskParent& parent) {
  return make<ShotStandInTask>("an enemy shot", priority, Arguments(kind, at, facing), parent);
}

ITask* TaskSystem::Impl::addPlayerShotStatic(int kind, Point at, Facing facing, int priority,
                                             const TaskParent& parent) {
  return make<PlayerShotStatic>("a player shot", kind, ToInt(facing), at.x, at.y, priority, parent);
}

// The predicate may kill the shot it is given, which takes it out of the
// set: the walk goes over a copy (a killed task lives on until the sweep).
ITask* TaskSystem::Impl::findShotInSet(const std::multimap<int, ITask*>& set, TaskPredicate predicate) {
  std::vector<ITask*> shots;
  shots.reserve(set.size());
  for (const auto& entry : set) shots.push_back(entry.second);
  for (ITask* shot : shots)
    if (!shot->isDead() && shot->c_num >= 0 && predicate(*shot)) return shot;
  return nullptr;
}

// ---- creation operations --------------------------------------------------

ITask* TaskSystem::Impl::createEnemy(const EnemyRequest& request, int priority) {
  return make<EnemyStandInTask>("an enemy", false, priority,
                                Arguments(request.kind, request.at, request.facing, request.cellId, request.roomFlag),
                                request.parent);
}

ITask* TaskSystem::Impl::createEnemyScript(const EnemyRequest& request, const moss::Any& argument, int parameter) {
  return make<EnemyScript>("a script enemy", request.kind, ToInt(request.facing), request.cellId, request.at.x,
                           request.at.y, request.roomFlag, request.parent, argument, parameter);
}

ITask* TaskSystem::Impl::createEnemyShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  return addEnemyShotStatic(kind, at, facing, priority, parent);
}

ITask* TaskSystem::Impl::createEnemyShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                               const moss::Any& argument) {
  return addEnemyShotScript(kind, at, facing, parent, argument);
}

ITask* TaskSystem::Impl::createPlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  if (ToInt(State().player.kind) == kScriptShotCharacter && IsScriptShotOfCharacter2(kind)) {
    const int inset = facing != Facing::Left ? State().player.record.width - kScriptShotInset : kScriptShotInset;
    return createPlayerShotScript(kind, {at.x + inset, at.y + kScriptShotDrop}, facing, parent, EmptyCreationMap());
  }
  return addPlayerShotStatic(kind, at, facing, priority, parent);
}

ITask* TaskSystem::Impl::createPlayerShotScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                                const moss::Any& argument) {
  return addPlayerShotScript(kind, at, facing, parent, argument);
}

ITask* TaskSystem::Impl::createEffect(const EffectRequest& request) {
  CreationArguments arguments =
      Arguments(request.kind, request.at, Facing::Left, kNoCell, false, request.parameter);
  arguments.half = request.half;
  return make<ParticleStandInTask>("a particle", false, request.priority, arguments, request.parent);
}

ITask* TaskSystem::Impl::createEffectScript(int kind, Point at, Facing facing, const TaskParent& parent,
                                            const moss::Any& argument) {
  return addParticleScript(kind, at, facing, parent, argument);
}

ITask* TaskSystem::Impl::createItem(int kind, Point at, int cellId, bool roomFlag, const TaskParent& parent) {
  return make<ItemTask>("an item", at.x, kind, *this, cellId, at.y, roomFlag, parent);
}

// The cell id is accepted and not passed on; a background object starts facing 0.
ITask* TaskSystem::Impl::createBgScript(int kind, Point at, int, const TaskParent& parent,
                                        const moss::Any& argument) {
  return make<BgScript>("a background object", kind, at.x, at.y, parent, argument);
}

ITask* TaskSystem::Impl::createPlayer(int character) {
  auto player = PlayerTask::create(character);
  add(player);
  setPlayer(player);
  return player.get();
}

ITask* TaskSystem::Impl::addPlayerForDisplay(int character) {
  std::shared_ptr<ITask> player = PlayerTask::create(character);
  container_->insertOverlapOnly(player);
  setPlayer(player);
  return player.get();
}

ITask* TaskSystem::Impl::addDemoPlayerEvent() {
  std::shared_ptr<ITask> figure = std::make_shared<DemoPlayerEvent>();
  figure->attach(*this, figure);
  container_->insertOutsideWallFree(figure);
  setDemoPlayer(figure);
  return figure.get();
}

ITask* TaskSystem::Impl::createBgScriptAtCell(int kind, MapCell cell) {
  return createBgScript(kind, {cell.column * 32, cell.row * 32}, cell.column + cell.row * 10000, {},
                        EmptyCreationMap());
}

// ---- convenience forms and fire operations ----------------------------------

ITask* TaskSystem::Impl::fireEnemyWithPriority(int kind, Point at, Facing facing, int priority,
                                               const TaskParent& parent) {
  return createEnemy({.kind = kind, .at = at, .facing = facing, .parent = parent}, priority);
}

ITask* TaskSystem::Impl::fireEffects(int kind, Point at, int count, int parameter, const TaskParent& parent) {
  return Particle::FireParticles(*this, kind, at, count, parameter, parent);
}

// The built-in enemy shots arrive with their own issue; until then the old
// form fires nothing.
ITask* TaskSystem::Impl::fireEnemyShot(int, Point, Facing, int, const TaskParent&) { return nullptr; }

ITask* TaskSystem::Impl::firePlayerWeapon(int kind, const TaskParent& parent) {
  return createPlayerShot(kind, {}, FacingOf(State().player.record.way), kDefaultPriority, parent);
}

ITask* TaskSystem::Impl::firePlayerShot(int kind, Point at, Facing facing, int priority, const TaskParent& parent) {
  return createPlayerShot(kind, at, facing, priority, parent);
}

ITask* TaskSystem::Impl::fireEnemyForDemo(int kind) { return createEnemy({.kind = kind}, kDefaultPriority); }

ITask* TaskSystem::Impl::fireEffectForDemo(int kind, int y, int parameter, int half) {
  return createEffect(
      {.kind = kind, .at = {0, y}, .parameter = parameter, .half = half, .priority = kParticlePriority});
}

ITask* TaskSystem::Impl::fireWeaponForDemo(int kind, Point at, Facing facing) {
  return createPlayerShot(kind, at, facing, kDefaultPriority, {});
}

ITask* TaskSystem::Impl::fireEnemyOld(int kind, Point at, Facing facing, const TaskParent& parent) {
  return createEnemy({.kind = kind, .at = at, .facing = facing, .parent = parent}, kDefaultPriority);
}

ITask* TaskSystem::Impl::fireEnemy(int kind, Point at, Facing facing, const TaskParent& parent,
                                   const moss::Any& argument) {
  return createEnemyScript({.kind = kind, .at = at, .facing = facing, .parent = parent}, argument, kNoParameter);
}

ITask* TaskSystem::Impl::fireShotOld(int kind, Point at, Facing facing, const TaskParent& parent) {
  return createEnemyShot(kind, at, facing, kDefaultPriority, parent);
}

ITask* TaskSystem::Impl::fireShot(int kind, Point at, Facing facing, const TaskParent& parent,
                                  const moss::Any& argument) {
  return createEnemyShotScript(kind, at, facing, parent, argument);
}

ITask* TaskSystem::Impl::fireWeaponOld(int kind, Point at, Facing facing, const TaskParent& parent) {
  return createPlayerShot(kind, at, facing, kDefaultPriority, parent);
}

ITask* TaskSystem::Impl::fireWeapon(int kind, Point at, Facing facing, const TaskParent& parent,
                                    const moss::Any& argument) {
  return createPlayerShotScript(kind, at, facing, parent, argument);
}

// A built-in particle starts facing 0 whatever the caller faces.
ITask* TaskSystem::Impl::fireEffectOld(int kind, Point at, Facing, const TaskParent& parent, int parameter) {
  return createEffect(
      {.kind = kind, .at = at, .parameter = parameter, .priority = kDefaultPriority, .parent = parent});
}

ITask* TaskSystem::Impl::fireEffect(int kind, Point at, Facing facing, const TaskParent& parent,
                                    const moss::Any& argument) {
  return createEffectScript(kind, at, facing, parent, argument);
}

ITask* TaskSystem::Impl::fireBg(int kind, Point at, const TaskParent& parent, const moss::Any& argument) {
  return createBgScript(kind, at, kNoCell, parent, argument);
}

}  // namespace YMB
