/*
 * Draws a picture as horizontal strips, each shifted sideways by a sine of its source row plus a
 * running phase. WaveRect chooses between plain and waved drawing and then advances the phase
 * stored in the caller's record, so each moving layer needs its own record and one call per frame.
 */
#include "app/draw/WaveRect.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "app/state/BossPhase.h"
#include "app/FrameTiming.h"
#include "app/draw/DrawPrimitives.h"
#include "app/state/GameState.h"

namespace YMB::Draw {

namespace {

void DrawBands(const WaveRecord& wave, int x, int y, int graph, int left, int top, int right, int bottom,
               int transparent) {
  // Everything is drawn this far to the left, so with amplitudes of zero or more no band moves
  // right of x.
  const int amplitudes = wave.baseAmplitude + wave.extraAmplitude;
  int start = wave.firstRow == -1 ? top : wave.firstRow;
  int end = wave.lastRow == -1 ? bottom : wave.lastRow;
  // A first row below the last one turns the ramp round: the extra amplitude then grows upwards.
  const bool reversed = end < start;
  if (reversed) std::swap(start, end);

  if (start > top) RectGraph(left, top, right, start, x - amplitudes, y, graph, transparent, 0, 0);
  int sign = 1;
  for (int row = start; row < end; row += wave.bandHeight) {
    double ramp = 0.0;
    if (wave.extraAmplitude > 0)
      ramp = static_cast<double>(reversed ? end - row : row - start) / static_cast<double>(end - start);
    // With rows 100 to 200, base 2 and extra 10, row 150 has a ramp of 0.5 and an amplitude of 7.
    const int amplitude = static_cast<int>(wave.extraAmplitude * ramp + wave.baseAmplitude);
    const int angle = static_cast<int>(row * wave.frequency + wave.phase);
    const int offset = static_cast<int>(std::sin(angle * 2.0 * std::numbers::pi / 360.0) * amplitude) * sign;
    RectGraph(left, row, right, row + wave.bandHeight, x + offset - amplitudes, y + row - top, graph, transparent,
              0, 0);
    if (wave.alternate == 1) sign = -sign;
  }
  // The rows below the wave keep their place.
  if (end + top < bottom) RectGraph(left, end + top, right, bottom, x - amplitudes, y + end, graph, transparent, 0, 0);
}

}  // namespace

void WaveRect(WaveRecord* wave, int x, int y, int graph, int left, int top, int right, int bottom,
              int transparent) {
  if (wave == nullptr || !wave->enabled) {
    RectGraph(left, top, right, bottom, x, y, graph, transparent, 0, 0);
    return;
  }
  // A band height below 1 would keep the row loop from advancing, so such a record draws nothing.
  if (wave->bandHeight >= 1 && System::IsFrameDrawn()) DrawBands(*wave, x, y, graph, left, top, right, bottom, transparent);
  if (State().stage.timeStopped && CurrentBossPhase() <= BossPhase::None) return;
  // A speed of 100 turns the phase by 1.6 degrees per call.
  wave->phase += wave->speed * 0.016f;
  if (wave->phase >= 360.0f) wave->phase -= 360.0f;
}

}  // namespace YMB::Draw
