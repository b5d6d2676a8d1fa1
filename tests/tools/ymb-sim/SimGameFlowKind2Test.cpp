// Kind 2's whole game from the logo (SimGameFlow.h), in arcade mode: it
// watches its opening to the end, and no talk runs. After stages 2, 5, 9,
// 7, 4, 6 and 8 it loses its lives in stage 3; from the title it starts the
// later stages from the stage-jump page; the game's replay is saved after
// the end screen and played back from the replay list.
#include "SimGameFlow.h"

namespace YMB {
namespace {

using Testing::ProgressAt;
using SimGameFlowKind2Test = Testing::SimGameFlowFixture;

TEST_F(SimGameFlowKind2Test, TheGameRunsInArcadeModeToTheEndScreenAndItsReplayPlaysBack) {
  const Sim::Outcome outcome = playGame(2);
  // The game-over grid encodes every key weapon but stage 3's.
  EXPECT_EQ(ProgressAt(outcome, SceneId::GameoverScene) & ~Progress::kFlagBBit, Testing::kArcadeOwnedAtGameOver);
  EXPECT_EQ(outcome.talks, std::vector<int>{});

  // Stage 10, first played after the group's opening, played again by the
  // playback from the replay list, which opens where the game began: the
  // same world frame by frame.
  const auto plays = Testing::StagePlays(outcome.digests);
  ASSERT_EQ(plays.size(), 18u);  // 1, 2, 5, 9, 7, 4, 6, 8, 3 lost, 10 to 17, and stage 10 again
  EXPECT_GT(plays[9].size(), 1000u);
  EXPECT_EQ(plays.back(), plays[9]);
}

}  // namespace
}  // namespace YMB
