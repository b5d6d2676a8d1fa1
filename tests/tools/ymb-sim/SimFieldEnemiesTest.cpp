// Stage 4 of the sample game: the field enemies' room, walked untouched along
// its floor run and past the ladder shaft to the pool, then on through the
// pool, the low ceiling and the open air to the boss's defeat and the clear;
// a run of it repeats frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "SimFixture.h"

namespace YMB {
namespace {

using SimFieldEnemiesTest = Testing::SimFixture;

// The player's x, life and the game mode of a digest line ("frame scene x y
// life mode tasks hash").
struct FieldRunFrame {
  int x = 0;
  int life = 0;
  int mode = 0;
};

std::vector<FieldRunFrame> FieldRunFrames(const Sim::Outcome& outcome) {
  std::vector<FieldRunFrame> frames;
  for (const std::string& line : outcome.digests) {
    std::istringstream fields(line);
    long long frame = 0;
    int scene = 0, y = 0;
    FieldRunFrame view;
    if (fields >> frame >> scene >> view.x >> y >> view.life >> view.mode) frames.push_back(view);
  }
  return frames;
}

// The pool of the room is sunk into the floor from column 124 on.
constexpr int kAtThePool = 124 * 32;
// The boss room begins at column 216.
constexpr int kInTheBossRoom = 216 * 32;
constexpr int kLifeRanOut = 1;
constexpr int kFullLife = 28;

TEST_F(SimFieldEnemiesTest, TheStageIsClearedWithoutALossAndRepeatsFrameByFrameAtEveryDrawInterval) {
  const Sim::Outcome first = runRepeated(sampleStage(4, "stage4-kind0.txt"));
  ASSERT_EQ(first.exitCode, 0) << err.str();
  EXPECT_EQ(first.endReason, "input");
  const std::vector<FieldRunFrame> frames = FieldRunFrames(first);
  ASSERT_GT(frames.size(), 5000u);
  bool untouchedAtThePool = false;
  int furthest = 0;
  for (const FieldRunFrame& frame : frames) {
    ASSERT_NE(frame.mode, kLifeRanOut) << "the player fell on the way";
    ASSERT_GT(frame.life, 0);
    if (frame.x >= kAtThePool && furthest < kAtThePool) untouchedAtThePool = frame.life == kFullLife;
    furthest = std::max(furthest, frame.x);
  }
  EXPECT_TRUE(untouchedAtThePool) << "nothing touches the player on the floor run";
  EXPECT_GE(furthest, kInTheBossRoom);
  EXPECT_GE(first.lives, 2);  // none lost (the drops picked up on the way add some)
  EXPECT_TRUE(first.bossDefeated);
  EXPECT_TRUE(first.stageCleared);
  EXPECT_EQ(first.scenesEntered, (std::vector<int>{ToInt(SceneId::MainScene), ToInt(SceneId::GetScene), ToInt(SceneId::ClearScene)}));
}

}  // namespace
}  // namespace YMB
