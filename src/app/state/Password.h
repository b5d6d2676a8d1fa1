#pragma once
// The 6 x 6 password grid of the game-over and continue screens. Cell
// row x 6 + column is 1 when marked. A made grid marks exactly six cells: one
// count cell for the number of owned key weapons (plus story mode) and one
// cell in each of five pair groups saying which of two weapons are owned.

#include <array>
#include <cstdint>

namespace YMB::Progress {

using PasswordGrid = std::array<std::uint8_t, 36>;

// The grid of the current progress. With atStart 1 (the game over's grid)
// it is empty before stage 2 and whenever DecodePassword would refuse it, so
// the game never shows a grid it does not take back. Beyond stage 13 flag C
// is set first.
void MakePassword(PasswordGrid& grid, int atStart);

// The progress mask a valid grid encodes, or 0 for an invalid grid (and for
// one that encodes nothing). Only the grid is read: the caller applies a
// result above 0 with SetBits. Decoding cannot tell weapon 9 from weapon 8 nor
// weapon 10 from weapon 4, which the grid marks together.
int DecodePassword(const PasswordGrid& grid);

}  // namespace YMB::Progress
