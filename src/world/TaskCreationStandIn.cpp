// Creation of tasks by kind: a stand-in that makes nothing until the task
// classes and their factories land. The convenience forms already pass their
// defaults on to the creations they name.
#include "app/GameState.h"
#include "world/ParticleStandIn.h"
#include "world/TaskSystemImpl.h"

namespace YMB {

namespace {
// Handed on by the forms whose callers give no priority.
constexpr int kDefaultPriority = 22;
// Passed as the cell by forms that create at a position instead of from a map cell.
constexpr int kNoCell = -1;
}  // namespace

// The creations up to createPlayer return null and use none of their arguments, so a form below
// that forwards to one yields null too. Callers must be ready for a null task.
ITask* TaskSystem::Impl::createEnemy(int, int, int, int, int, bool, int, const TaskParent&) { return nullptr; }
ITask* TaskSystem::Impl::createEnemyScript(int, int, int, int, int, bool, const TaskParent&, const moss::Any&, int) {
  return nullptr;
}
ITask* TaskSystem::Impl::createEnemyShot(int, int, int, int, int, const TaskParent&) { return nullptr; }
ITask* TaskSystem::Impl::createEnemyShotScript(int, int, int, int, const TaskParent&, const moss::Any&) {
  return nullptr;
}
ITask* TaskSystem::Impl::createPlayerShot(int, int, int, int, int, const TaskParent&) { return nullptr; }
ITask* TaskSystem::Impl::createPlayerShotScript(int, int, int, int, const TaskParent&, const moss::Any&) {
  return nullptr;
}
ITask* TaskSystem::Impl::createEffect(int, int, int, int, int, int, const TaskParent&) { return nullptr; }
ITask* TaskSystem::Impl::createEffectScript(int, int, int, int, const TaskParent&, const moss::Any&) {
  return nullptr;
}
ITask* TaskSystem::Impl::createItem(int, int, int, int, bool, const TaskParent&) { return nullptr; }
ITask* TaskSystem::Impl::createBgScript(int, int, int, int, const TaskParent&, const moss::Any&) { return nullptr; }
ITask* TaskSystem::Impl::createPlayer(int) { return nullptr; }

ITask* TaskSystem::Impl::createBgScriptAtCell(int column, int row, int kind) {
  // Packs the cell into one number and scales it to pixels: column 12, row 7 gives cell 70012 at x
  // 384, y 224. The packing is unique only while columns stay within 0 to 9999. The parent and the
  // script argument are left empty.
  return createBgScript(kind, column + row * 10000, column * 32, row * 32, {}, moss::Any());
}

ITask* TaskSystem::Impl::fireEnemyWithPriority(int kind, int x, int y, int way, int priority,
                                               const TaskParent& parent) {
  // The way moves ahead of the position here. These are all ints, so a swapped pair would still
  // compile.
  return createEnemy(kind, way, kNoCell, x, y, false, priority, parent);
}

ITask* TaskSystem::Impl::fireEffects(int kind, const TaskParent& parent, int count, int x, int y, int parameter) {
  // The count goes before the kind, the reverse of this function's own order, and this object goes
  // along as the first argument.
  return Particle::FireParticles(*this, count, kind, parent, x, y, parameter);
}

// Unlike its neighbours, this form forwards to no creation.
ITask* TaskSystem::Impl::fireEnemyShot(int, int, int, int, int, const TaskParent&) { return nullptr; }

ITask* TaskSystem::Impl::firePlayerWeapon(int kind, const TaskParent& parent) {
  // The way is the player's facing at the moment of firing, and the position is passed as 0, 0
  // because the caller gives none.
  return createPlayerShot(kind, State().player.record.facing, 0, 0, kDefaultPriority, parent);
}

ITask* TaskSystem::Impl::firePlayerShot(int kind, int x, int y, int way, int priority, const TaskParent& parent) {
  return createPlayerShot(kind, way, x, y, priority, parent);
}

ITask* TaskSystem::Impl::fireEnemyOld(int kind, int x, int y, int way, const TaskParent& parent) {
  // Equals fireEnemyWithPriority with priority 22.
  return createEnemy(kind, way, kNoCell, x, y, false, kDefaultPriority, parent);
}

ITask* TaskSystem::Impl::fireEnemy(int kind, int x, int y, int way, const TaskParent& parent,
                                   const moss::Any& argument) {
  // The scripted creation gets the caller's argument, and the default priority is not passed.
  return createEnemyScript(kind, way, kNoCell, x, y, false, parent, argument, -1);
}

ITask* TaskSystem::Impl::fireShotOld(int kind, int x, int y, int way, const TaskParent& parent) {
  return createEnemyShot(kind, way, x, y, kDefaultPriority, parent);
}

ITask* TaskSystem::Impl::fireShot(int kind, int x, int y, int way, const TaskParent& parent,
                                  const moss::Any& argument) {
  // The scripted shot creations take x, y, way, while the plain ones take way, x, y; keep the two
  // orders apart when editing.
  return createEnemyShotScript(kind, x, y, way, parent, argument);
}

ITask* TaskSystem::Impl::fireWeaponOld(int kind, int x, int y, int way, const TaskParent& parent) {
  // Equals firePlayerShot with priority 22.
  return createPlayerShot(kind, way, x, y, kDefaultPriority, parent);
}

ITask* TaskSystem::Impl::fireWeapon(int kind, int x, int y, int way, const TaskParent& parent,
                                    const moss::Any& argument) {
  return createPlayerShotScript(kind, x, y, way, parent, argument);
}

ITask* TaskSystem::Impl::fireEffectOld(int kind, int x, int y, int /*way*/, const TaskParent& parent, int parameter) {
  // The way is dropped, since the plain effect creation is given none; the parameter follows the
  // position, then a fixed 0.
  return createEffect(kind, x, y, parameter, 0, kDefaultPriority, parent);
}

ITask* TaskSystem::Impl::fireEffect(int kind, int x, int y, int way, const TaskParent& parent,
                                    const moss::Any& argument) {
  // Here the way is kept and passed on, unlike in fireEffectOld.
  return createEffectScript(kind, x, y, way, parent, argument);
}

ITask* TaskSystem::Impl::fireBg(int kind, int x, int y, const TaskParent& parent, const moss::Any& argument) {
  // Gives -1 where createBgScriptAtCell gives a packed cell, and takes x and y as they are,
  // without scaling by 32.
  return createBgScript(kind, kNoCell, x, y, parent, argument);
}

}  // namespace YMB
