#pragma once
// The quit request: any part of the game may ask the main loop to end after the
// current frame; the main loop tests the flag after each frame step.

#include <cstdint>

namespace YMB::System {

void RequestQuit();

// Runs the kit's message pump inside long loads; 1 (after a quit request) when
// the window is closing, else 0.
int PumpMessages();

}  // namespace YMB::System
