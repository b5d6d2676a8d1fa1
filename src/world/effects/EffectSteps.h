#pragma once
// Steps of the stage-wide effects kept in their own files.

#include "world/effects/WeatherEffect.h"
#include "world/effects/StageEffectState.h"

namespace YMB::Stage {

void StepRain(const RainState& rain, DropField& field, bool timeRuns);
void StepStorm(const StormState& storm, DropField& field, bool timeRuns);
void AdvanceSpiralCells(StageEffectState& state);

}  // namespace YMB::Stage
