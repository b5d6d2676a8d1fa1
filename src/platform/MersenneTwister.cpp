#include "platform/MersenneTwister.h"

namespace YMB {

void MersenneTwister::seed(std::uint32_t value) {
  for (auto& word : state_) {
    word = value & 0xFFFF0000u;
    value = 69069u * value + 1u;
    word |= (value & 0xFFFF0000u) >> 16;
    value = 69069u * value + 1u;
  }
  index_ = kStateSize;
}

std::uint32_t MersenneTwister::next() {
  constexpr int kShift = 397;
  constexpr std::uint32_t kMatrix = 0x9908B0DFu;
  constexpr std::uint32_t kUpper = 0x80000000u;
  constexpr std::uint32_t kLower = 0x7FFFFFFFu;
  if (index_ >= kStateSize) {
    for (int i = 0; i < kStateSize; ++i) {
      const std::uint32_t y = (state_[i] & kUpper) | (state_[(i + 1) % kStateSize] & kLower);
      state_[i] = state_[(i + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
    }
    index_ = 0;
  }
  std::uint32_t y = state_[index_++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

int MersenneTwister::drawUpTo(int n) {
  // Counts set by scripts may be negative: such a draw answers 0 but still
  // takes its word, so a replay's sequence does not depend on the count.
  if (n < 0) {
    next();
    return 0;
  }
  const std::uint64_t range = static_cast<std::uint32_t>(n) + 1ull;
  return static_cast<int>((static_cast<std::uint64_t>(next()) * (range & 0xFFFFFFFFull)) >> 32);
}

}  // namespace YMB
