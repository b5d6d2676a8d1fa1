#pragma once
// The kit's random generator: MT19937 seeded the classic way (two 69069 linear
// congruential steps per state word), default seed 4357. Both kits run this
// same generator, so replays and tests draw the same numbers everywhere.

#include <array>
#include <cstdint>

namespace YMB {

class MersenneTwister {
 public:
  static constexpr std::uint32_t kDefaultSeed = 4357;

  MersenneTwister() { seed(kDefaultSeed); }
  explicit MersenneTwister(std::uint32_t value) { seed(value); }

  void seed(std::uint32_t value);
  std::uint32_t next();
  // A draw in 0..n inclusive: (32-bit value x (n + 1)) >> 32; 0 for n < 0,
  // the word taken all the same.
  int drawUpTo(int n);

 private:
  static constexpr int kStateSize = 624;
  std::array<std::uint32_t, kStateSize> state_{};
  int index_ = kStateSize;
};

}  // namespace YMB
