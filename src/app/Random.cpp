#include "app/Random.h"

#include "platform/Kit.h"

namespace YMB::System {
namespace {

// The classic linear congruential generator; seed 1 until the first SeedRand.
std::uint32_t randState = 1;

}  // namespace

int RandomInt(int n) { return n <= 1 ? 0 : KitRandom(n - 1); }

int Rand() {
  randState = randState * 214013u + 2531011u;
  return static_cast<int>((randState >> 16) & kRandMax);
}

void SeedRand(std::uint32_t seed) { randState = seed; }

std::uint32_t RandState() { return randState; }

}  // namespace YMB::System
