// The player face of the world: the shot-clear and the weapon change; the
// player's own moves are the player controller's.
#include "app/state/GameState.h"
#include "player/PlayerRoutines.h"
#include "world/TaskSystemImpl.h"

namespace YMB {

void TaskSystem::Impl::clearShotClearTasks() {
  container_->killAll(*this, KillFilter::ByShotClear);
  container_->sweep();
}

bool TaskSystem::Impl::noExclusiveShotAlive() {
  if (shotRegistry_.noChangeShots() > 0) State().stage.menuBlock = true;
  return shotRegistry_.exclusiveShots() == 0;
}

void TaskSystem::Impl::onWeaponChanged() { Player::ChangeWeapon(*this); }

}  // namespace YMB
