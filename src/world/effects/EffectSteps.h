#pragma once
// Steps of the stage-wide effects kept in their own files.

#include "world/StageGimmicks.h"
#include "world/effects/StageEffectState.h"

namespace YMB::Stage {

void StepRain(StageGimmicks& gimmicks, DropField& field, bool timeRuns);
void StepStorm(StageGimmicks& gimmicks, DropField& field, bool timeRuns);
void AdvanceSpiralCells(StageEffectState& state);

}  // namespace YMB::Stage
