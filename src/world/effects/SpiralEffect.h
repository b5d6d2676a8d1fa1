#pragma once
// The closing spiral: while it runs, its timeline counts while boss and
// player both live, and a full spiral ends both.

namespace YMB::Stage {

struct SpiralState {
  bool on = false;
  int timeline = 0;
  bool closed = false;  // the spiral filled the screen
};

}  // namespace YMB::Stage
