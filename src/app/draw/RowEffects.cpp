/*
 * Draws pictures row by row or band by band with random shifts, gaps or a moving sine. The random
 * effects share one generator with the game logic, so the number and order of its calls matter as
 * much as the picture. NoiseShifts and ShiftedRows split NoiseRows into drawing the numbers now
 * and the rows later.
 */
#include "app/draw/RowEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/FrameTiming.h"
#include "app/Random.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/WorkScreens.h"
#include "app/state/GameState.h"

namespace YMB::Draw {


namespace {

// The game's replacement for the C library's generator (0..32767), which
// replays re-seed at every stage start.
int NextRandom() { return System::Rand(); }

// Amplitude must be above 0, since it forms the divisor. The range leaves out the upper end:
// amplitude 3 gives -3 to 2.
int NoiseShift(int amplitude) { return NextRandom() % (2 * amplitude) - amplitude; }

void DrawCapturedRow(int row) {
  RectGraph(0, row, Graphic::kScreenWidth, row + 1, 0, row, State().graphics.capturedScreen, 1, 0, 0);
}

}  // namespace

void NoiseRows(int y, int firstRow, int left, int x, int amplitude, int graph, int right, int endRow) {
  if (amplitude <= 0) {
    RectGraph(left, firstRow, right, endRow, x, y, graph, 1, 0, 0);
    return;
  }
  for (int row = firstRow; row < endRow; ++row) {
    const int shift = NoiseShift(amplitude);
    RectGraph(left, row, right, row + 1, x + shift, y + row - firstRow, graph, 1, 0, 0);
  }
}

std::vector<int> NoiseShifts(int rows, int amplitude) {
  std::vector<int> shifts;
  // Like NoiseRows, this takes no random value without an amplitude; ShiftedRows then draws every
  // row unshifted from the empty list.
  if (amplitude <= 0) return shifts;
  shifts.reserve(static_cast<std::size_t>(std::max(rows, 0)));
  for (int row = 0; row < rows; ++row) shifts.push_back(NoiseShift(amplitude));
  return shifts;
}

void ShiftedRows(int y, int firstRow, int left, int x, int graph, int right, int endRow, std::span<const int> shifts) {
  for (int row = firstRow; row < endRow; ++row) {
    const auto index = static_cast<std::size_t>(row - firstRow);
    const int shift = index < shifts.size() ? shifts[index] : 0;
    RectGraph(left, row, right, row + 1, x + shift, y + row - firstRow, graph, 1, 0, 0);
  }
}

void ScanLines(int n) {
  if (n > 0) {
    for (int row = n; row < Graphic::kScreenHeight; row += n) DrawCapturedRow(row);
  } else if (n < 0) {
    // The remainder takes the sign of the dividend, so a negative n still gives 0 to |n| - 1: a
    // random 1234 with n = -400 leaves 34 and a step of 35. The added 1 keeps the loop moving.
    for (int row = NextRandom() % n + 1; row < Graphic::kScreenHeight; row += NextRandom() % n + 1)
      DrawCapturedRow(row);
  }
}

void WaveScreen(double speed, int graph) {
  int bandEnd = 0;
  for (int row = 0; row < Graphic::kScreenHeight && System::IsFrameDrawn(); ++row) {
    // The sine is scaled to source rows 0 to 480. Each screen row shows the source rows passed
    // since the row before: after fold 100, a fold of 103 squeezes rows 101 to 103 into one band.
    // Where the curve falls or stands still nothing is drawn, but bandEnd still follows it.
    const int fold = static_cast<int>(240.0 * std::sin(2.0 * std::numbers::pi * (row + State().graphics.waveScreenPhase) / 479.0) + 240.0);
    if (bandEnd <= fold)
      StretchRectGraph(0, bandEnd, Graphic::kScreenWidth, fold + 1 - bandEnd, 0, row, Graphic::kScreenWidth, row + 2,
                       graph, 1, 0, 0);
    bandEnd = fold + 1;
  }
  // The phase moves even on a frame that is not drawn, so the speed does not depend on skipped
  // frames.
  State().graphics.waveScreenPhase -= static_cast<float>(speed * 0.016);
  if (State().graphics.waveScreenPhase < 0.0f) State().graphics.waveScreenPhase += 480.0f;
}

}  // namespace YMB::Draw
