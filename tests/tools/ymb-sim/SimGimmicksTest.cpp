// Stage 7 of the sample game: the gimmick room crossed, the capsule ridden
// into the ship room and the ship's guardian shot down; a run of it repeats
// frame by frame.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "SimFixture.h"

namespace YMB {
namespace {

using SimGimmicksTest = Testing::SimFixture;

TEST_F(SimGimmicksTest, TheGimmicksRepeatFrameByFrameAtEveryDrawInterval) {
  const Sim::Outcome first = runRepeated(sampleStage(7, "stage7-kind0.txt"));
  ASSERT_EQ(first.exitCode, 0) << err.str();
  EXPECT_EQ(first.endReason, "input");
  ASSERT_GT(first.digests.size(), 900u);
  // frame scene player_x ...: the player ends in the ship room, past column 60.
  std::istringstream last(first.digests.back());
  int frame = 0, scene = 0, playerX = 0;
  last >> frame >> scene >> playerX;
  EXPECT_GE(playerX, 60 * 32) << first.digests.back();
}

}  // namespace
}  // namespace YMB
