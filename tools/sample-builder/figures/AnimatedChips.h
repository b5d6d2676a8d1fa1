#pragma once
// The animated chip groups' sheets: 32 x 32 cells, one column a frame and one
// row a chip of the group, laid out as the stage drawing cuts them (a chip
// may start at a later column of its row, so the frames repeat along it).
// Each frame moves its pattern by a whole share of the cell, so the last
// frame runs on into the first without a jump.

#include <cstdint>

#include "SampleStep.h"

namespace sample {

// Water (and its tinted kinds): four frames; row 0 the surface with its
// crest, row 1 the body beneath, rows 2 and 3 the same for the group's later
// chips. Drawn translucent over the map.
Picture WaterChipSheet(std::uint32_t colour);
// A river: four frames of eight chips whose streaks flow to the right; rows
// 0 to 3 carry foam along their top edge, rows 4 to 7 are the flow beneath.
Picture RiverChipSheet();
// Magma, drawn added to what is behind: four frames of eight chips, the first
// two a crusted surface, the rest a glowing body with slow bubbles.
Picture MagmaChipSheet();
// Conveyor belts: six rows; the treads run right on even rows and left on
// odd ones, the rollers turning with them.
Picture BeltChipSheet();
// Crystals, added to what is behind: three frames of eight chips, a faceted
// stone whose glint travels across it.
Picture CrystalChipSheet();
// Rain chips, added to what is behind: three frames of four chips of falling
// streaks.
Picture RainChipSheet();
// The puzzle blocks: four frames of eight stone tiles, each with its own
// carved sign whose glow pulses.
Picture PuzzleChipSheet();
// Clouds: four frames of eight chips (the drawing runs the frames forward
// and back); rows 0 to 3 a cloud's billowing top, rows 4 to 7 its body.
Picture CloudChipSheet();

}  // namespace sample
