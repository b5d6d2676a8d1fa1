#pragma once
// What a boss's cruel phase switches in the stage besides the effects it
// turns on elsewhere (the closing spiral, the reversed fog, the heavy rain,
// the held cloud band, the cliff counter), and the boss-room fall of boss
// 11100 its run-out advances.

namespace YMB::Stage {

struct BossDefeatGimmicks {
  // Bosses 10800, 10900 and 11200 set -1.0 at their cruel life; the stage
  // effects then step it from 0.02 up to 1.0 and back to 0.
  float ramp = 0.0f;
  // Boss 11300's own stage value C: its rebuilt second form clears it; no
  // rule raises it or reads it. (Boss 12500's value D with its state is the
  // sequence effect's alpha and state, SequenceState.)
  bool c11300 = false;
};

// Boss 11100's boss-room fall: its cruel transition zeroes the offset and
// raises the flag, the state (5) and the counter (1); the run-out after its
// defeat brings the offset up by 0.3 a frame to 0, with one sound on the
// way. Only the offset is read: what steps the flag, the state and the
// counter is the boss's own behaviour, which the rules do not give.
struct BossRoomFall {
  bool fallF = false;
  float offset = 0.0f;
  int fallState = 0;
  int fallCounter = 0;
  bool soundPlayed = false;
};

}  // namespace YMB::Stage
