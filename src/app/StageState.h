#pragma once
// The stage world's values that the shell reads and writes (command line,
// scene base, drawing). Held by the game state.

#include <cstdint>

#include "app/StageDrawValues.h"

namespace YMB {

namespace Stage {

inline constexpr int kGameModeReady = 2;

}  // namespace Stage

struct StageState {
  int number = 1;    // current stage number
  int gameMode = 0;  // 0 play, 2 ready, ...
  std::uint8_t timeStopped = 0;
  // 0: the next stage-play scene must read the stage file again.
  int loadState = 0;
  // Set by "/v": the stage-play scene draws its per-task debug layer.
  bool debugView = false;
  Stage::DrawValues drawValues;
};

}  // namespace YMB
