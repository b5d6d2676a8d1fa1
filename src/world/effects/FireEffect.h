#pragma once
// The fire gimmicks the background codes switch (100 and 140 the burning
// room, 102 its mode, 300 and 301 the blaze and its rise) and the sparks
// (101, 103..105): what the stage effects' glow and spark steps, the fire
// sound and the map effects read.

#include <array>

#include "world/effects/RoomFlag.h"

namespace YMB::Stage {

struct FireState {
  RoomFlag burning;      // codes 100 and 140 (and map event 500)
  bool lit = false;      // the burning began in this room; the glow rises while it holds
  bool putOut = false;   // a boss defeat put the fire out
  float level = 0.0f;    // restarted when the fire is lit
  int modeHere = 0;      // code 102 sets 5; the burning codes reset it
  int modeNext = 0;
  RoomFlag blaze;        // code 300: the fire sound loops
  RoomFlag blazeRising;  // code 301: the blaze fades; the cliff counter runs
  std::array<float, 2> glow{};
};

// Codes 101 and 103..105; scripts set the level too (0, 1, 2, 4).
struct SparkState {
  int level = 0;
  RoomFlag room;  // code 101
};

}  // namespace YMB::Stage
