#pragma once
// Map chips with edges and texture: bricks, stone, a ladder, needles, ice,
// a shutter, the boss door and grass, each drawn into one 32 x 32 cell.

#include <cstdint>

#include "figures/Canvas.h"

namespace sample {

enum class ChipLook {
  Brick, Stone, RoundStone, Ladder, Needles, Ice, Shutter, BossDoor, Grass, SconceLeft, SconceRight,
  PostLeft, PostRight, PostFootLeft, PostFootRight
};

// A wall torch's sconce is two chips side by side: a torch light stands on
// the corner of a cell, so its flames rise over the line between the two
// chips below it, out of the sconce's cup.
inline constexpr int kSconceCupTop = 8;  // the cup's rim, rows into the chips
// Where every stage's chip sheet keeps the sconce (row x 10000 + column).
inline constexpr std::int32_t kSconceLeftChip = 60010;
inline constexpr std::int32_t kSconceRightChip = 60011;
// Out of doors, where there is no wall to hang it on, the sconce stands on
// an iron post down to the floor: the post's halves on the same middle line,
// and its last cells with the feet that rest on the floor.
inline constexpr std::int32_t kPostLeftChip = 60012;
inline constexpr std::int32_t kPostRightChip = 60013;
inline constexpr std::int32_t kPostFootLeftChip = 60014;
inline constexpr std::int32_t kPostFootRightChip = 60015;

// Looks with transparent parts (needles, a shutter's gaps, grass, a round
// stone's corners, all but the sconce itself) leave them pure black.
void DrawChip(Canvas& canvas, ChipLook look, std::uint32_t colour, int seed);

}  // namespace sample
