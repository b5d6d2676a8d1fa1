#pragma once
// The stage quake: a timer the enemies and the sequence start, and the flag
// the timer holds on while it counts down (scripts and shots set it too).

namespace YMB::Stage {

struct QuakeState {
  bool on = false;  // sd_QuakeF
  int timer = 0;
};

}  // namespace YMB::Stage
