#pragma once
// A game started at one of the later stages from the title's stage-jump
// page: the stages of the group before the chosen one count as cleared, and
// the game opens on the select, the final part's opening or the map. The
// game's replay keeps the chosen stage in its first stage record's progress
// mask, above the bits every reader of the mask takes, so that its playback
// opens where the game did.

#include "app/scene/SceneId.h"

namespace YMB::StageJump {

inline constexpr int kFirstStage = 10;
inline constexpr int kLastStage = 17;

// Sets the stage number and the progress flags of a game started at `stage`
// (10..17) and answers the scene the game opens on.
SceneId Begin(int stage);

// The progress mask carrying the chosen stage besides its own bits.
int WithStage(int mask, int stage);
// The chosen stage a mask carries; 0 for a game not started by a stage jump,
// or for bits that name no stage of the page.
int StageOf(int mask);

}  // namespace YMB::StageJump
