// Kind 2's whole game from the logo (SimGameFlow.h), in arcade mode: it
// watches its opening to the end, and no talk runs. After stages 2, 5, 9,
// 7, 4, 6 and 8 it loses its lives in stage 3; the game-over password
// continues the game, which clears stage 3 and goes on through the centre;
// the game's replay is saved after the end screen and played back from the
// replay list.
#include "SimGameFlow.h"
#include "support/ShardPlan.h"

namespace YMB {
namespace {

// A whole game from the logo: some thirty times an ordinary sim test.
YMB_SHARD_WEIGHT(30);

using SimGameFlowKind2Test = Testing::SimGameFlowFixture;

TEST_F(SimGameFlowKind2Test, TheGameRunsInArcadeModeToTheEndScreenAndItsReplayPlaysBack) {
  const Sim::Outcome outcome = playGame(2);
  // The game-over grid encodes every key weapon but stage 3's, and the
  // password restores them.
  expectPasswordRestores(outcome, Testing::kArcadeOwnedAtGameOver);
  EXPECT_EQ(outcome.talks, std::vector<int>{});

  // Stage 3, first played after the password, played again by the playback
  // from the replay list: the same world frame by frame.
  const auto plays = Testing::StagePlays(outcome.digests);
  ASSERT_EQ(plays.size(), 19u);  // 1, 2, 5, 9, 7, 4, 6, 8, 3 lost, 3, 10 to 17, and stage 3 again
  EXPECT_GT(plays[9].size(), 1000u);
  EXPECT_EQ(plays.back(), plays[9]);
}

}  // namespace
}  // namespace YMB
