#pragma once
// Module-level values of the stage world and the player that the application
// shell writes (command line, scene base, input). They live here because the
// application library cannot link the game library, which reads them too.

#include <cstdint>

namespace YMB::Stage {

// 0: the next stage-play scene must read the stage file again.
extern int loadState;
// Set by "/v": the stage-play scene draws its per-task debug layer.
extern int debugView;

}  // namespace YMB::Stage

namespace YMB::Player {

// Set when a stage begins; consumed by the input layer's replay hook.
extern std::uint8_t stageStartMark;

}  // namespace YMB::Player
