// Kind 1's whole game from the logo (SimGameFlow.h), in arcade mode: it
// skips its opening with START, and no talk runs. The game's replay, saved
// after stage 2's clear, plays stage 2 again from the replay list.
#include "SimGameFlow.h"

namespace YMB {
namespace {

using Testing::ProgressAt;
using SimGameFlowKind1Test = Testing::SimGameFlowFixture;

TEST_F(SimGameFlowKind1Test, TheGameRunsInArcadeModeWithoutTalks) {
  const Sim::Outcome outcome = playGame(1);
  // Nothing owned after stage 1 in arcade mode: the game-over grid encodes
  // nothing, which the password entry refuses (back to the title).
  EXPECT_EQ(ProgressAt(outcome, SceneId::GameoverScene) & ~Progress::kFlagBBit, 0);
  EXPECT_EQ(outcome.talks, std::vector<int>{});

  // Stage 2 as first played and as the playback plays it: the same world
  // frame by frame.
  const auto plays = Testing::StagePlays(outcome.digests);
  ASSERT_EQ(plays.size(), 4u);  // 1, 3, 2, and stage 2 again
  EXPECT_GT(plays[2].size(), 1000u);
  EXPECT_EQ(plays.back(), plays[2]);
}

}  // namespace
}  // namespace YMB
