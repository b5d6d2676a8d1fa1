#pragma once
// A horizontal sine distortion of a picture, applied band by band: the stage
// layers' heat haze and water wobble.

#include <cstdint>

namespace YMB::Draw {

struct WaveRecord {
  std::uint8_t enabled = 0;
  int baseAmplitude = 0;   // A0, pixels
  int extraAmplitude = 0;  // A1, ramped in from the first row to the last
  float frequency = 0.0f;  // degrees per source row
  int bandHeight = 1;      // rows per band
  float speed = 0.0f;      // phase degrees per call, / 0.016
  int firstRow = -1;       // -1: the source top
  int lastRow = -1;        // -1: the source bottom
  std::uint8_t alternate = 0;  // 1: the displacement changes sign every band
  float phase = 0.0f;      // degrees
};

// Draws the source rectangle at (x, y) through the wave, or plain when the
// record is absent or disabled, and advances the wave's phase (also on a frame
// that is not drawn, but not while time stands still outside a boss battle).
void WaveRect(WaveRecord* wave, int x, int y, int graph, int left, int top, int right, int bottom,
              int transparent);

}  // namespace YMB::Draw
