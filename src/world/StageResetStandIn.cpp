#include "world/StageResetStandIn.h"

#include "app/GameState.h"
#include "world/ICtx.h"

namespace YMB::Stage {

void ResetPlayerState() {}

void ResetWeapons() {
  for (auto& weapon : State().player.weaponRecords) {
    weapon.energy = 28.0;
    weapon.owned = 0;
  }
  State().player.weaponRecords[0].owned = 1;
  if (State().player.kind != PlayerKind::Third) {
    State().player.weaponRecords[0].consum = 0;
    State().player.weaponRecords[0].chargeFrames = 81;
  }
}

void ResetGameState() {}

void ResetEffects(ICtx&) {}

void ResetForRestart(ICtx& ctx) { ctx.restartStage(); }

}  // namespace YMB::Stage

namespace YMB::Background {

void DecodeCommand(int, int, int, int) {}
void RecomputeLayerRates() {}

}  // namespace YMB::Background

namespace YMB::Player {

void ResetForStage(ICtx&) {}

}  // namespace YMB::Player
