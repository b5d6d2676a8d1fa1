#pragma once
// The lightning with its thunder and bolts, and the flash floats that fade
// with it: the second flash, and the white flash map event 500's ignition
// raises (the map effects' white flash value itself). The stage effects'
// frame advances them; the map effects draw the bolt, the light they leave
// and the white flash.

#include "world/TaskSystem.h"

namespace YMB::Stage {

struct LightningState {
  bool on = false;
  int mode = 0;  // stage 13's two clocks (0: the slow one); below 0 a faster fade at full volume
  float flash = 0.0f;
  bool secondFlashOn = false;
  float secondFlash = 0.0f;
  bool ignitionOn = false;
};

// One frame of the lightning: the clock, thunder, bolts and the flash's fade.
void StepLightning(TaskSystem::Impl& world, LightningState& lightning, int& clock, bool timeRuns);
// One frame of the second flash and of the white flash (the ignition's).
void StepFlashes(LightningState& lightning, float& whiteFlash, bool timeRuns);

}  // namespace YMB::Stage
