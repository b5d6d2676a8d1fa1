#pragma once
// The great creatures that only bosses are: a snow ape, a tower spider, a sea
// serpent, a winged dragon and a horned lord. Each faces left like the other
// families; the column steps the motion and an odd row shows the attack.

#include <cstdint>

#include "figures/CreatureCell.h"

namespace sample {

void DrawYeti(const CreatureCell& cell, std::uint32_t colour, int column, int row);
void DrawSpider(const CreatureCell& cell, std::uint32_t colour, int column, int row);
void DrawSerpent(const CreatureCell& cell, std::uint32_t colour, int column, int row);
void DrawDragon(const CreatureCell& cell, std::uint32_t colour, int column, int row);
void DrawDemon(const CreatureCell& cell, std::uint32_t colour, int column, int row);

}  // namespace sample
