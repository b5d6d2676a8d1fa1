#include "world/StageResetStandIn.h"

#include "app/GameStateStandIns.h"

namespace YMB::Stage {

void ResetPlayerState() {}

void ResetWeapons() {
  for (auto& weapon : Player::weapons) {
    weapon.energy = 28.0;
    weapon.owned = 0;
  }
  Player::weapons[0].owned = 1;
  if (Player::kind != 2) {
    Player::weapons[0].cost = 0;
    Player::weapons[0].chargeThreshold = 81;
  }
}

void ResetGameState() {}

}  // namespace YMB::Stage
