#pragma once
// The values of the stage's menus (the weapon menu and the pause scene) that
// the shell's scene base shares with them. Held by the game state.

#include <cstdint>

namespace YMB {

struct MenuState {
  // The replay-recording flag as it was when the pause scene opened; resuming
  // puts it back, so a pause never starts recording that was not running.
  std::uint8_t replayActiveAtPause = 0;
};

}  // namespace YMB
