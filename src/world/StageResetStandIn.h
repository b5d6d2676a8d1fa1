#pragma once
// Stand-in for the stage world's new-game and new-stage resets until it lands.

namespace YMB::Stage {

// The player record and the per-stage values for a new stage.
void ResetPlayerState();
// The new-game weapon table: weapon 0 owned, 1..11 full and not owned.
void ResetWeapons();
// The new-game reset of lives, stage number, progress and replay tables.
void ResetGameState();

}  // namespace YMB::Stage
