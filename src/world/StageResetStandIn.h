#pragma once
// Stand-in for the stage world's resets (new game, new stage, restart, the
// stage effects and the background commands) until they land.

namespace YMB {
class ICtx;
}

namespace YMB::Stage {

// The player record and the per-stage values for a new stage.
void ResetPlayerState();
// The new-game weapon table (Weapons::ResetForNewGame).
void ResetWeapons();
// The new-game reset of lives, stage number, progress and replay tables.
void ResetGameState();
// The stage effects' own values, at every stage start.
void ResetEffects(ICtx& ctx);
// A requested restart: the player record, then the world's restart.
void ResetForRestart(ICtx& ctx);

}  // namespace YMB::Stage

namespace YMB::Background {

// The background command decoder; (-1, 0, 0, 0) resets it.
void DecodeCommand(int command, int a, int b, int c);
// The scroll rates of the background layers for the current map.
void RecomputeLayerRates();

}  // namespace YMB::Background

namespace YMB::Player {

// The player's per-stage reset, before the player is created.
void ResetForStage(ICtx& ctx);

}  // namespace YMB::Player
