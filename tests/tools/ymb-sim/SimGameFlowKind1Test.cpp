// Kind 1's whole game from the logo (SimGameFlow.h), in arcade mode: it
// skips its opening with START, and no talk runs. After stages 2, 5, 9, 7, 6,
// 8 and 4 it loses its lives in stage 3; from the title it starts the later
// stages from the stage-jump page, the bosses beaten with its slash; the
// game's replay, saved after the end screen, plays from where that game
// began.
#include "SimGameFlow.h"

namespace YMB {
namespace {

using Testing::ProgressAt;
using SimGameFlowKind1Test = Testing::SimGameFlowFixture;

TEST_F(SimGameFlowKind1Test, TheGameRunsInArcadeModeToTheEndScreenAndItsReplayPlaysBack) {
  const Sim::Outcome outcome = playGame(1);
  // The game-over grid encodes every key weapon but stage 3's.
  EXPECT_EQ(ProgressAt(outcome, SceneId::GameoverScene) & ~Progress::kFlagBBit, Testing::kArcadeOwnedAtGameOver);
  EXPECT_EQ(ProgressAt(outcome, SceneId::GameoverScene) & Progress::kStoryModeBit, 0);
  EXPECT_EQ(outcome.talks, std::vector<int>{});

  // Stage 10, first played after the group's opening, played again by the
  // playback from the replay list, which opens where the game began: the
  // same world frame by frame.
  const auto plays = Testing::StagePlays(outcome.digests);
  ASSERT_EQ(plays.size(), 18u);  // 1, 2, 5, 9, 7, 6, 8, 4, 3 lost, 10 to 17, and stage 10 again
  EXPECT_GT(plays[9].size(), 1000u);
  EXPECT_EQ(plays.back(), plays[9]);
}

}  // namespace
}  // namespace YMB
