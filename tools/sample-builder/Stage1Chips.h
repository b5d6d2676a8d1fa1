#pragma once
// Stage 1's chip sheet ("mapchip001.bmp", 16 x 8 chips) and its
// transparent-chip table: the stages laid out on stage 1's chips show them
// in a tint of their own.

#include <cstdint>
#include <vector>

#include "SampleStep.h"

namespace sample {

Picture Stage1ChipSheet();
std::vector<std::uint8_t> Stage1TransChipTable();

}  // namespace sample
