#pragma once
// Values the weapon menu and the pause scene share with the stage world and
// the scene base. Held in one object reached through Stage::MenuValues(), so a
// test can start from a fresh one (Stage::MenuValues() = {}).

#include <cstdint>

namespace YMB {

struct StageMenuValues {
  // Non-zero only while the weapon menu refills life from an energy tank; the
  // world then updates nothing but items.
  int stopWord = 0;
  // The replay-recording flag as it was when the pause scene opened; resuming
  // puts it back, so a pause never starts recording that was not running.
  std::uint8_t replayActiveAtPause = 0;
};

namespace Stage {

StageMenuValues& MenuValues();

}  // namespace Stage

}  // namespace YMB
