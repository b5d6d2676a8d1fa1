// The shot registry's operations on the faces; the shot clear and the weapon
// change.
#include "world/faces/ShotGateFace.h"

#include "app/state/GameState.h"
#include "player/PlayerRoutines.h"
#include "world/TaskSystemImpl.h"

namespace YMB {

ITask* ShotGateFace::findRegisteredShot(TaskPredicate predicate) {
  return world_.shotRegistry().findLive(predicate);
}
// Registration works on a key and shot pair, and removal takes the same two values.
void ShotGateFace::registerShot(int key, ITask* shot) { world_.shotRegistry().registerShot(key, shot); }
void ShotGateFace::unregisterShot(int key, ITask* shot) { world_.shotRegistry().unregisterShot(key, shot); }
// The add and remove calls must be paired: an exclusive shot that is never removed keeps
// noExclusiveShotAlive answering false.
void ShotGateFace::addExclusiveShot() { world_.shotRegistry().addExclusiveShot(); }
void ShotGateFace::removeExclusiveShot() { world_.shotRegistry().removeExclusiveShot(); }
void ShotGateFace::addNoChangeShot() { world_.shotRegistry().addNoChangeShot(); }
void ShotGateFace::removeNoChangeShot() { world_.shotRegistry().removeNoChangeShot(); }

// The kill picks the tasks by the shot-clear filter, and the sweep follows at once instead of
// being left to a later moment; it must come second to find them already killed.
void ShotGateFace::clearShotClearTasks() {
  world_.container().killAll(world_, KillFilter::ByShotClear);
  world_.container().sweep();
}

// More than a query: with a no-change shot counted it also raises the menu block, which is not
// lowered here. One no-change shot and no exclusive shot thus return true and still block the
// menu.
bool ShotGateFace::noExclusiveShotAlive() {
  if (world_.shotRegistry().noChangeShots() > 0) State().stage.menuBlock = true;
  return world_.shotRegistry().exclusiveShots() == 0;
}

bool ShotGateFace::noSpecialShotAlive() const { return world_.shotRegistry().noSpecialShotAlive(); }
bool ShotGateFace::canFireWeaponShot() const { return world_.shotRegistry().canFireWeaponShot(); }

void ShotGateFace::onWeaponChanged() { Player::ChangeWeapon(world_); }

}  // namespace YMB
