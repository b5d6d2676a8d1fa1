#pragma once
// Map chips with edges and texture: bricks, stone, a ladder, needles, ice,
// a shutter, the boss door and grass, each drawn into one 32 x 32 cell.

#include <cstdint>

#include "figures/Canvas.h"

namespace sample {

enum class ChipLook { Brick, Stone, RoundStone, Ladder, Needles, Ice, Shutter, BossDoor, Grass };

// Looks with transparent parts (needles, a shutter's gaps, grass, a round
// stone's corners) leave them pure black.
void DrawChip(Canvas& canvas, ChipLook look, std::uint32_t colour, int seed);

}  // namespace sample
