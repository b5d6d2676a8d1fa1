// Stage 7 of the sample game: the gimmick room crossed, the capsule ridden
// into the ship room, the ship's guardian shot down and the flying ship
// ridden over the high wall into the clock room; a run of it repeats frame
// by frame.
#include <gtest/gtest.h>

#include <algorithm>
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
  ASSERT_GT(first.digests.size(), 1300u);
  // frame scene player_x player_y ...: standing still on the flying ship's
  // deck, the player goes 16 pixels right and up with it every frame.
  int ride = 0;
  int longestRide = 0;
  int lastX = 0;
  int lastY = 0;
  for (const std::string& line : first.digests) {
    std::istringstream fields(line);
    int frame = 0, scene = 0, playerX = 0, playerY = 0;
    fields >> frame >> scene >> playerX >> playerY;
    ride = playerX - lastX == 16 && playerY < lastY ? ride + 1 : 0;
    longestRide = std::max(longestRide, ride);
    lastX = playerX;
    lastY = playerY;
  }
  EXPECT_GE(longestRide, 30) << "the ship carries the player over the high wall";
  // The player ends in the clock room, past column 100.
  std::istringstream last(first.digests.back());
  int frame = 0, scene = 0, playerX = 0;
  last >> frame >> scene >> playerX;
  EXPECT_GE(playerX, 100 * 32) << first.digests.back();
}

}  // namespace
}  // namespace YMB
