#pragma once
// What a boss's defeat switches in the stage (the boss sequence's defeat
// step) and the boss-room fall of boss 11100 its run-out advances.

namespace YMB::Stage {

struct BossDefeatGimmicks {
  float ramp = 0.0f;             // -1.0 starts the ramp; the stage effects step it to 1.0
  bool spiral10300 = false;      // bosses 10300 and 40300
  int spiral10300Counter = 0;
  int secondScrollCounter = 0;   // boss 10700 sets 679
  float fade10800 = 0.0f;        // bosses 10800, 10900 and 11200 set -1.0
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
