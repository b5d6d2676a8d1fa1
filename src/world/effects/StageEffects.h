#pragma once
// Weather, scrolling effect layers, timed gimmicks and small player-relative
// effects: one per-frame update of the stage data record's effect state, run
// by the SimpleEffect layer task; the drawing routines draw what it leaves.

#include <array>

#include "world/TaskSystem.h"
#include "world/effects/StageEffectState.h"

namespace YMB::Stage {

void UpdateEffects(TaskSystem::Impl& world);
void UpdateSimpleEffects(TaskSystem::Impl& world);
void StartSlidingEffect();
void StartSweatEffect();
void StartBubbleEffect();
// The storm field (enemies and shots).
void StartRain(TaskSystem::Impl& world);
void StopRain(TaskSystem::Impl& world);
// The rain-drop field of map event 150.
void StartRainField(TaskSystem::Impl& world);
// One step of the closing spiral (step = timeline - 300).
void SpiralStep(TaskSystem::Impl& world, int step);
// The cell the n-th fill takes, walking clockwise inward from the top left.
SpiralCellPosition SpiralCell(int n);
// Every cell waiting again, none filled.
void ResetSpiral(StageEffectState& state);

// Time runs when it is not stopped or a boss sequence is under way.
bool TimeRuns();

}  // namespace YMB::Stage
