// Stage 5 of the sample game: the volley turret fires the built-in enemy
// shot kinds in turn, the player goes on past it to the boss's defeat and the
// clear, and a run of it repeats frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "SimFixture.h"

namespace YMB {
namespace {

class SimEnemyShotsTest : public Testing::SimFixture {
 protected:
  Sim::Options volley() const { return sampleStage(5, "stage5-kind0.txt"); }
};

// A digest line's frame, life and game mode ("frame scene x y life mode
// tasks hash").
struct VolleyFrame {
  long long frame = 0;
  int life = 0;
  int mode = 0;
};

std::vector<VolleyFrame> VolleyFrames(const Sim::Outcome& outcome) {
  std::vector<VolleyFrame> frames;
  for (const std::string& line : outcome.digests) {
    std::istringstream fields(line);
    VolleyFrame view;
    int scene = 0, x = 0, y = 0;
    if (fields >> view.frame >> scene >> x >> y >> view.life >> view.mode) frames.push_back(view);
  }
  return frames;
}

// The first round is over by this frame; the player then moves on.
constexpr long long kRoundOver = 700;
constexpr int kStageClearMode = 4;

TEST_F(SimEnemyShotsTest, TheVolleyTurretFiresEveryKindOfItsRound) {
  const Sim::Outcome outcome = run(volley());
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.endReason, "input");
  // Each built-in shot's common script says when it ends.
  const std::string printed = out.str();
  // The rolling bomb (19) rests where it lands until the player touches it.
  for (int kind : {0, 1, 2, 3, 5, 14, 21, 24, 20})
    EXPECT_NE(printed.find("built-in shot " + std::to_string(kind) + " ends"), std::string::npos) << kind;
  // No error while the stage plays (the weapon get after the clear is not
  // this stage's), and the player dodges the round untouched.
  long long clearFrame = -1;
  for (const VolleyFrame& frame : VolleyFrames(outcome)) {
    if (frame.frame <= kRoundOver) {
      EXPECT_EQ(frame.life, 28) << "frame " << frame.frame;
    }
    if (clearFrame < 0 && frame.mode == kStageClearMode) clearFrame = frame.frame;
  }
  ASSERT_GT(clearFrame, 0);
  std::istringstream lines(err.str());
  for (std::string line; std::getline(lines, line);) {
    long long frame = 0;
    if (line.find("ERROR") != std::string::npos && std::sscanf(line.c_str(), "frame %lld:", &frame) == 1) {
      EXPECT_GE(frame, clearFrame) << line;
    }
  }
}

TEST_F(SimEnemyShotsTest, TheSecondRoundFiresTheBossesShotsUnderTheSnow) {
  const Sim::Outcome outcome = run(volley());
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  const std::string printed = out.str();
  for (int kind : {300, 302, 310, 311, 510, 511, 517})
    EXPECT_NE(printed.find("built-in shot " + std::to_string(kind) + " ends"), std::string::npos) << kind;
  // The snow field fills the room with flakes from its first frames on: the
  // digest's task column (the seventh) never falls below a hundred while
  // the player watches the round (the boss room has no snow).
  int fewest = 1 << 30;
  for (const std::string& line : outcome.digests) {
    std::istringstream fields(line);
    long long frame = 0;
    std::string skip;
    int tasks = 0;
    fields >> frame >> skip >> skip >> skip >> skip >> skip >> tasks;
    if (frame >= 20 && frame <= kRoundOver) fewest = std::min(fewest, tasks);
  }
  EXPECT_GE(fewest, 100);
  EXPECT_GE(outcome.life, 1);
}

TEST_F(SimEnemyShotsTest, TheStageIsClearedPastTheTurretAndRepeatsFrameByFrameAtEveryDrawInterval) {
  const Sim::Outcome first = runRepeated(volley());
  ASSERT_EQ(first.exitCode, 0) << err.str();
  ASSERT_GT(first.digests.size(), 3000u);
  for (const VolleyFrame& frame : VolleyFrames(first)) ASSERT_GT(frame.life, 0) << "frame " << frame.frame;
  EXPECT_GE(first.lives, 2);
  EXPECT_TRUE(first.bossDefeated);
  EXPECT_TRUE(first.stageCleared);
  EXPECT_EQ(first.scenesEntered,
            (std::vector<int>{ToInt(SceneId::MainScene), ToInt(SceneId::GetScene), ToInt(SceneId::ClearScene)}));
}

}  // namespace
}  // namespace YMB
