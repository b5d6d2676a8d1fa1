#pragma once
// A stage's start as a game gives it (StageStartText.h), taken from the game
// state and the kit as a stage-play scene is made, and put back before the
// stage of a --stage-start run is made, over the new game its start-up
// shortcut began.

#include "SimKit.h"
#include "StageStartText.h"

namespace YMB::Sim {

StageStart CaptureStageStart(const SimKit& kit);

// After the shortcut's new game (player kind, weapons, recording) and before
// the stage-play scene is made.
void ApplyStageStart(const StageStart& start, SimKit& kit);

}  // namespace YMB::Sim
