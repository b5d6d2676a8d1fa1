// Kind 1's whole game from the logo (SimGameFlow.h), in arcade mode: it
// skips its opening with START, and no talk runs. After stages 2, 5, 9, 7, 6,
// 8 and 4 it ends the game and starts the later stages from the stage-jump page,
// the bosses beaten with its slash; the game's replay, saved after the end
// screen, plays from where the game began.
#include "SimGameFlow.h"

namespace YMB {
namespace {

using Testing::ProgressAt;
using SimGameFlowKind1Test = Testing::SimGameFlowFixture;

TEST_F(SimGameFlowKind1Test, TheGameRunsInArcadeModeToTheEndScreenAndItsReplayPlaysBack) {
  const Sim::Outcome outcome = playGame(1);
  // Nothing owned after stage 1 in arcade mode: the game-over grid encodes
  // nothing, which the password entry refuses (back to the title).
  EXPECT_EQ(ProgressAt(outcome, SceneId::GameoverScene) & ~Progress::kFlagBBit, 0);
  EXPECT_EQ(outcome.talks, std::vector<int>{});

  // Stage 10, first played after the group's opening, played again by the
  // playback from the replay list, which opens where the game began: the
  // same world frame by frame.
  const auto plays = Testing::StagePlays(outcome.digests);
  ASSERT_EQ(plays.size(), 18u);  // 1, 3, 2, 5, 9, 7, 6, 8, 4, 10 to 17, and stage 10 again
  EXPECT_GT(plays[9].size(), 1000u);
  EXPECT_EQ(plays.back(), plays[9]);
}

}  // namespace
}  // namespace YMB
