#pragma once
// The particle fields the background codes start (the snow of codes 200..202,
// the kind-109 and kind-110 fields): each field's mode, 0 while none is out.

namespace YMB::Stage {

struct ParticleFieldStates {
  int snow = 0;  // sd_SnowEffect: 0, 1 or 2
  int kind109 = 0;
  int kind110 = 0;
};

// The fixed enemy sets placed once per room.
struct FixedSetMarks {
  bool candles = false;    // sd_CandleF: code 1's candles and the sets that share its mark
  bool secondSet = false;  // sd_CandleSubF: codes 96 and 98
};

}  // namespace YMB::Stage
