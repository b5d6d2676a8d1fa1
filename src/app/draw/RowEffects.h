#pragma once
// Row-by-row effects on whole pictures that the screen transitions and the
// stage layers build on: random horizontal noise, scan lines of the captured
// screen and a vertical fold. One kit call per row or band, no intermediate
// pictures.

#include <span>
#include <vector>

namespace YMB::Draw {

// Source rows firstRow..endRow-1 drawn one by one at y, each shifted by a random
// amount within +-amplitude; plain when the amplitude is 0 or less. Draws one
// value of System::Rand per row even on a frame that is not drawn, so that the
// sequence the game logic sees does not depend on drawing.
void NoiseRows(int y, int firstRow, int left, int x, int amplitude, int graph, int right, int endRow);

// The shifts NoiseRows would give `rows` rows at that amplitude, drawn from
// System::Rand now, for a draw that comes later (ShiftedRows).
std::vector<int> NoiseShifts(int rows, int amplitude);

// Source rows firstRow..endRow-1 drawn one by one at y, row i shifted by
// shifts[i] (rows past the end of the shifts unshifted); draws nothing random.
void ShiftedRows(int y, int firstRow, int left, int x, int graph, int right, int endRow, std::span<const int> shifts);

// Single rows of the captured screen at their own place: every n-th row for
// n > 0, rows 1..|n| apart at random for n < 0, nothing for 0.
void ScanLines(int n);

// Folds a 640x480 picture vertically along a moving sine; the phase is shared
// by every caller and moves by speed x 0.016 per call.
void WaveScreen(double speed, int graph);

}  // namespace YMB::Draw
