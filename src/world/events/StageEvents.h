#pragma once
// The stage's happenings that are not tasks: the map event cells (codes of
// map layers 5 to 7), the resets of the player record, weapons, progress and
// stage effects, and the scroll snapping. Their state is the stage data
// record's (gimmicks, events) and the game state's.

#include "world/TaskSystem.h"

namespace YMB::Stage {

// One map event; the cell is (column, row), code = layer value / 1000.
void HandleEventCell(TaskSystem::Impl& world, int code, int column, int row);

// New stage: the player record and the per-stage values.
void ResetPlayerState();
// New game: the weapon table.
void ResetWeapons();
// New game: lives, progress, replay stage tables.
void ResetGameState();
// A requested restart: the player record, then the world's restart.
void ResetForRestart(TaskSystem::Impl& world);
// Stage start and demo worlds: every room gimmick and effect state.
void ResetStageEffects(TaskSystem::Impl& world);

// Snap the scroll to the 32-pixel grid (ties away from zero).
void AlignScrollX();
void AlignScrollY();

}  // namespace YMB::Stage
