/*
 * Turns the stage's property switches into wave settings for two records and into on/off flags for
 * the layers that use them. The flags are cleared on each call, but the records are not, so a word
 * that no active switch writes keeps its value from earlier frames. The blocks run from low to
 * high priority: a later one overwrites just the words it names, so moving a block changes which
 * switch wins.
 */
#include "world/frame/LayerDrawStates.h"

namespace YMB::World {
namespace {

// The 0 and 1 of a pair must stay adjacent, because the loops add the layer number to kLong0 or
// kMiddle0. The last two of the six flags have no name here and stay false after the fill.
enum Flag : std::size_t { kLong0 = 0, kLong1 = 1, kMiddle0 = 2, kMiddle1 = 3 };

// The words of a wave record by number, as the stage properties name them.
struct Words {
  Draw::WaveRecord& r;
  void speed(float v) { r.speed = v; }           // word 5
  void amplitude(int v) { r.baseAmplitude = v; }  // word 1
  void extra(int v) { r.extraAmplitude = v; }     // word 2
  void frequency(float v) { r.frequency = v; }   // word 3
  void band(int v) { r.bandHeight = v; }          // word 4
  void rows(int first, int last) {                // words 6 and 7
    r.firstRow = first;
    r.lastRow = last;
  }
};

}  // namespace

void SetUpLayerDrawStates(const std::array<std::uint8_t, 100>& properties, const std::array<int, 2>& longWaves,
                          bool bossWave, LayerDrawStates& states) {
  // Only the value 1 counts as on; 2 or 255 reads as off.
  auto set = [&](int n) { return properties[static_cast<std::size_t>(n)] == 1; };
  auto& flags = states.flags;
  Words r0{states.records[0]};
  Words r1{states.records[1]};

  flags.fill(false);
  flags[kLong0] = set(75) || set(25);
  flags[kLong1] = set(76) || set(26);

  if (set(75)) {
    if (bossWave) {
      r0.speed(150.0f);
      r0.amplitude(60);
      r0.band(4);
    } else {
      r0.speed(20.0f);
      r0.amplitude(20);
    }
  }
  if (set(76)) {
    r1.speed(50.0f);
    r1.amplitude(30);
  }
  // With 75 and 25 both on, speed 200 and amplitude 2 win here, while a band height of 4 from the
  // boss wave stays.
  if (set(25)) {
    r0.speed(200.0f);
    r0.amplitude(2);
  }
  if (set(26)) {
    r1.speed(200.0f);
    r1.amplitude(2);
  }
  for (int i = 0; i < 2; ++i) {
    if (!set(41 + i)) continue;
    Words r{states.records[static_cast<std::size_t>(i)]};
    flags[kLong0 + static_cast<std::size_t>(i)] = true;
    flags[kMiddle0 + static_cast<std::size_t>(i)] = true;
    r.speed(50.0f);
    r.amplitude(0);
    r.extra(4);
    r.rows(140, 480);
    r.frequency(2.0f);
  }
  for (int i = 0; i < 2; ++i) {
    const auto index = static_cast<std::size_t>(i);
    Words r{states.records[index]};
    bool& longFlag = flags[kLong0 + index];
    if (longWaves[index] > 0) {
      longFlag = true;
      r.extra(longWaves[index]);
      // Only the last row is written; the first row keeps its value unless a switch below sets
      // both.
      r.r.lastRow = 0;
    }
    if (set(27 + i)) {
      longFlag = true;
      r.speed(200.0f);
      r.amplitude(1);
      r.extra(4);
      r.rows(32, 96);
      r.frequency(6.0f);
      r.band(4);
    }
    if (set(i)) {
      longFlag = true;
      r.speed(200.0f);
      r.amplitude(1);
      r.extra(4);
      r.rows(-1, -1);
      r.frequency(2.0f);
    }
    if (set(35 + i)) {
      longFlag = true;
      r.speed(50.0f);
      r.amplitude(2);
      r.extra(20);
      r.rows(394, 480);
      r.frequency(30.0f);
      r.band(1);
    }
  }
}

}  // namespace YMB::World
