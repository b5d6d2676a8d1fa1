#pragma once
// The chip layers of the stage: the visible 22 x 17 window of 32 x 32 chips
// from the chip sheet, and the door shutters that live in the attribute map.

#include "app/stagedraw/StageDrawContext.h"

namespace YMB::Draw {

inline constexpr int kChipWindowColumns = 22;
inline constexpr int kChipWindowRows = 17;

// Pass 0 (the main chip layer): back and front chips between the first two
// surface passes, then the shutters. Pass 1 (the over-chip layer): the third
// surface pass and the over chips.
void StageChips(StageDrawContext& world, int pass, int quakeX, int quakeY);

}  // namespace YMB::Draw
