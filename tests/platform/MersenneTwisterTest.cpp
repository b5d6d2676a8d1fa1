#include "platform/MersenneTwister.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/RecordingKit.h"

namespace YMB {
namespace {

// Reference outputs of MT19937 with the 69069 seeding for seed 4357.
TEST(MersenneTwister, DefaultSeedGivesTheReferenceSequence) {
  MersenneTwister generator;
  const std::uint32_t first[] = {0xaae64ac3u, 0x5e7c47dau, 0xb98e8121u, 0xb010f327u, 0x92da86b4u};
  for (std::uint32_t expected : first) EXPECT_EQ(generator.next(), expected);
  for (int i = 5; i < 623; ++i) generator.next();
  EXPECT_EQ(generator.next(), 0x23219742u);  // the last word of the first state
  EXPECT_EQ(generator.next(), 0x3e44719du);  // the first word after regeneration
}

TEST(MersenneTwister, DrawUpToScalesTheWholeWord) {
  struct Case {
    std::uint32_t word;
    int n;
    int expected;
  };
  // (word x (n + 1)) >> 32, computed for the first default-seed word 0xaae64ac3.
  const Case cases[] = {
      {0xaae64ac3u, 0, 0},   {0xaae64ac3u, 1, 1},        {0xaae64ac3u, 99, 66},
      {0xaae64ac3u, -1, 0},  {0xaae64ac3u, 0x7fffffff, 0x55732561},
      // A negative count answers 0, never a value outside 0..n.
      {0xaae64ac3u, -2, 0},  {0xaae64ac3u, -100, 0},     {0xaae64ac3u, INT_MIN, 0},
  };
  for (const Case& c : cases) {
    MersenneTwister generator;
    EXPECT_EQ(generator.drawUpTo(c.n), c.expected) << "n = " << c.n;
    // Every draw takes one word, whatever n was.
    EXPECT_EQ(generator.next(), 0x5e7c47dau) << "n = " << c.n;
  }
}

TEST(MersenneTwister, ReseedingRepeatsTheSequence) {
  RecordingKit kit;
  ScopedKit installed(kit);
  KitSeedRandom(12345);
  const int a = KitRandom(1000), b = KitRandom(1000);
  KitSeedRandom(12345);
  EXPECT_EQ(KitRandom(1000), a);
  EXPECT_EQ(KitRandom(1000), b);
}

}  // namespace
}  // namespace YMB
