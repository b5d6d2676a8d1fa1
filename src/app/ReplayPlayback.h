#pragma once
// What the replay player knows of the replay being played and of the frame
// last written or read, shown by the status overlay.

namespace YMB::Replay {

// From the header of the replay being played.
extern int totalFrames;
extern int totalTimeMs;
// Elapsed time in ms of the last frame written or read, and the frame rate
// recorded with it.
extern int elapsedMs;
extern float recordedFps;
// While set, playback shows its time and recorded frame rate; the PAUSE button
// toggles it.
extern int timeDisplay;

}  // namespace YMB::Replay
