/*
 * Draws from two independent sources: the kit's generator, and a 32-bit state kept in the shell.
 */
#include "app/Random.h"

#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::System {

int RandomInt(int n) { return n <= 1 ? 0 : KitRandom(n - 1); }

// The classic linear congruential generator.
int Rand() {
  std::uint32_t& randState = State().shell.randState;
  // Unsigned arithmetic wraps modulo 2^32; from state 0 the first draw is 2531011 >> 16 = 38.
  randState = randState * 214013u + 2531011u;
  return static_cast<int>((randState >> 16) & kRandMax);
}

void SeedRand(std::uint32_t seed) { State().shell.randState = seed; }

std::uint32_t RandState() { return State().shell.randState; }

}  // namespace YMB::System
