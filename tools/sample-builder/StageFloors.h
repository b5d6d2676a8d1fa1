#pragma once
// The floors of the stages that have chips of their own: each stage's stone
// in a colour chosen against its backdrop, so the ground the player stands
// on reads at once in front of the place behind it.

#include <cstdint>

#include "SampleStep.h"

namespace sample {

// The stone of stages 4 and 6 to 17 (stages 2, 3 and 5 stand on stage 1's chips).
std::uint32_t StageFloorColour(int stage);

// A 16 x 8 chip sheet laid out as stage 1's: bricks along the top row, stone
// blocks below, and the chips the maps use by name where stage 1's sheet has
// them (ladder, needles, ice, shutter, boss door, grass). No chip is
// transparent but the needles' and the grass's gaps.
Picture StoneChipSheet(std::uint32_t stone);

}  // namespace sample
