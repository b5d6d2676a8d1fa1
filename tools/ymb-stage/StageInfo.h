#pragma once
// The counts `ymb-stage info` prints: what a stage file holds, layer by layer.

#include <array>
#include <cstdint>
#include <string>

#include "LoadedStage.h"

namespace ymbstage {

struct StageCounts {
  std::array<std::int64_t, 8> nonZero{};  // cells != 0 per layer
  std::int64_t items = 0;                 // layer 3, 1..199
  std::int64_t roomItems = 0;             // layer 3, -199..-1
  std::int64_t enemies = 0;               // layer 3, |v| >= 200, scripted ones included
  std::int64_t scriptEnemies = 0;         // layer 3, |v| in the scripted ranges
  std::int64_t backgroundCommands = 0;    // layers 5..7, v < 0
  std::int64_t eventCells = 0;            // layers 5..7, v >= 1000
  std::int64_t animatedChips = 0;         // layers 1, 2, 4, v < 0
};

StageCounts CountStage(const LoadedStage& stage);

// The `key value` lines of `info`, in their fixed order.
std::string FormatInfo(const LoadedStage& stage);

}  // namespace ymbstage
