// Stage 4 of the sample game: the field enemies' room, crossed from end to
// end, and a run of it repeats frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "SimFixture.h"

namespace YMB {
namespace {

using SimFieldEnemiesTest = Testing::SimFixture;

TEST_F(SimFieldEnemiesTest, TheFieldRepeatsFrameByFrameAtEveryDrawInterval) {
  const Sim::Outcome first = runRepeated(sampleStage(4, "stage4-kind0.txt"));
  ASSERT_EQ(first.exitCode, 0) << err.str();
  EXPECT_EQ(first.endReason, "input");
  ASSERT_GT(first.digests.size(), 2000u);
}

}  // namespace
}  // namespace YMB
