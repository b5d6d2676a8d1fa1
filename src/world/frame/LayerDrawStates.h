#pragma once
// The wave records and per-layer flags the background layer tasks draw with,
// recomputed every drawn frame from the stage's properties.

#include <array>
#include <cstdint>

#include "app/draw/WaveRect.h"

namespace YMB::World {

struct LayerDrawStates {
  std::array<Draw::WaveRecord, 2> records{};
  // long 0, long 1, middle 0, middle 1, short 0, short 1.
  std::array<bool, 6> flags{};
};

// Writes the words the stage properties ask for into `states` (words they do
// not name keep their values) and sets the six flags afresh. `longWaves` are
// the stage's extra amplitudes of layers 0 and 1; `bossWave` says the giant
// boss whose fight ripples the far background is alive and hurt within range.
void SetUpLayerDrawStates(const std::array<std::uint8_t, 100>& properties, const std::array<int, 2>& longWaves,
                          bool bossWave, LayerDrawStates& states);

}  // namespace YMB::World
