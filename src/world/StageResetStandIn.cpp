/*
 * Two of these functions do work: the weapon reset passes the current player kind to the weapon
 * records, and the restart goes straight to the context. The others change nothing.
 */
#include "world/StageResetStandIn.h"

#include "app/GameState.h"
#include "player/weapon/WeaponRecords.h"
#include "world/ICtx.h"

namespace YMB::Stage {

void ResetPlayerState() {}

void ResetWeapons() { Weapons::ResetForNewGame(State().player.kind); }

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
