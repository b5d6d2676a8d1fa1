#include "app/ReplayPlayback.h"

namespace YMB::Replay {

int totalFrames = 0;
int totalTimeMs = 0;
int elapsedMs = 0;
float recordedFps = 0.0f;
int timeDisplay = 1;

}  // namespace YMB::Replay
