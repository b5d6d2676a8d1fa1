// Stage 5 of the sample game: the volley turret fires the built-in enemy
// shot kinds in turn, and a run of it repeats frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "SimFixture.h"

namespace YMB {
namespace {

class SimEnemyShotsTest : public Testing::SimFixture {
 protected:
  Sim::Options volley() const { return sampleStage(5, "stage5-kind0.txt"); }
};

TEST_F(SimEnemyShotsTest, TheVolleyTurretFiresEveryKindOfItsRound) {
  const Sim::Outcome outcome = run(volley());
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.endReason, "input");
  // Each built-in shot's common script says when it ends.
  const std::string printed = out.str();
  // The rolling bomb (19) rests where it lands until the player touches it.
  for (int kind : {0, 1, 2, 3, 5, 14, 21, 24, 20})
    EXPECT_NE(printed.find("built-in shot " + std::to_string(kind) + " ends"), std::string::npos) << kind;
  EXPECT_EQ(err.str().find("ERROR"), std::string::npos) << err.str();
  EXPECT_EQ(outcome.life, 28);  // the player dodges the round untouched
}

TEST_F(SimEnemyShotsTest, TheSecondRoundFiresTheBossesShotsUnderTheSnow) {
  const Sim::Outcome outcome = run(volley());
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  const std::string printed = out.str();
  for (int kind : {300, 302, 310, 311, 510, 511, 517})
    EXPECT_NE(printed.find("built-in shot " + std::to_string(kind) + " ends"), std::string::npos) << kind;
  // The snow field fills the room with flakes from its first frames on: the
  // digest's task column (the seventh) never falls below a hundred.
  int fewest = 1 << 30;
  for (const std::string& line : outcome.digests) {
    std::istringstream fields(line);
    long long frame = 0;
    std::string skip;
    int tasks = 0;
    fields >> frame >> skip >> skip >> skip >> skip >> skip >> tasks;
    if (frame >= 20) fewest = std::min(fewest, tasks);
  }
  EXPECT_GE(fewest, 100);
  EXPECT_GE(outcome.life, 1);
}

TEST_F(SimEnemyShotsTest, TheVolleyRepeatsFrameByFrameAtEveryDrawInterval) {
  const Sim::Outcome first = runRepeated(volley());
  ASSERT_EQ(first.exitCode, 0) << err.str();
  ASSERT_GT(first.digests.size(), 400u);
}

}  // namespace
}  // namespace YMB
