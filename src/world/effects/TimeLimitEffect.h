#pragma once
// The room's time limit of background code 901: a count of 300 that falls by
// one every 23 world frames in play, the warning and the fast music near its
// end, and the player's life at 0.

namespace YMB::Stage {

struct TimeLimitState {
  bool on = false;  // code 901
  int count = 300;
  bool soundMark = false;  // the warning sound and the fast music are on
  bool warned = false;
};

// One frame; `frames` counts the frames the limit has run.
void StepTimeLimit(TimeLimitState& limit, int& frames);

}  // namespace YMB::Stage
