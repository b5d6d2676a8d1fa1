#pragma once
// What a boss's cruel phase switches in the stage besides the effects it
// turns on elsewhere (the closing spiral, the reversed fog, the heavy rain),
// and the boss-room fall of boss 11100 its run-out advances.

namespace YMB::Stage {

// The late bosses' own stage values: C of boss 11300 (its rebuilt second
// form clears it), D with its state of boss 12500 (its defeat moves the state).
// No rule raises them: C is only cleared and D only read.
struct LateBossValues {
  bool c11300 = false;
  float d12500 = 0.0f;
  int d12500State = 0;
};

struct BossDefeatGimmicks {
  float ramp = 0.0f;             // -1.0 starts the ramp; the stage effects step it to 1.0
  int secondScrollCounter = 0;   // boss 10700 sets 679
  float fade10800 = 0.0f;        // bosses 10800, 10900 and 11200 set -1.0
  LateBossValues late;
};

// Boss 11100's defeat drops the room: the offset rises by 0.3 a frame to 0,
// with one sound on the way.
struct BossRoomFall {
  bool on = false;
  float offset = 0.0f;
  int state = 0;
  int counter = 0;
  bool soundPlayed = false;
};

}  // namespace YMB::Stage
