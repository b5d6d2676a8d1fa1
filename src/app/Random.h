#pragma once
// The game's random numbers: the kit's generator for game draws, and a small
// generator of our own in the place of the C runtime's rand/srand, so that a
// replay re-seeded with its stored values draws the same on every machine.

#include <cstdint>

namespace YMB::System {

// 0 .. n - 1 from the kit's generator; 0 when n is 1 or less.
int RandomInt(int n);

inline constexpr int kRandMax = 32767;

// 0 .. 32767; the sequence restarts with every SeedRand.
int Rand();
void SeedRand(std::uint32_t seed);
// The generator's whole state, for run digests that prove two runs drew alike.
std::uint32_t RandState();

}  // namespace YMB::System
