// Kind 0's whole game from the logo (SimGameFlow.h), in story mode up to
// stage 9: the opening's talks, the stage 1 boss's talk (101) and those of
// the bosses of stages 2, 5 and 9 all run, each paged to its end with OK. The
// later stages come from the stage-jump page; the game's replay is saved
// after the end screen and played back from the replay list.
#include "SimGameFlow.h"

namespace YMB {
namespace {

using SimGameFlowKind0Test = Testing::SimGameFlowFixture;

TEST_F(SimGameFlowKind0Test, TheGameRunsToTheEndScreenAndItsReplayPlaysBack) {
  const Sim::Outcome outcome = playGame(0);
  // Nothing owned after stage 1, story mode.
  expectPasswordRestores(outcome, Progress::kStoryModeBit);
  EXPECT_GT(outcome.talks.size(), 3u);
  EXPECT_NE(std::find(outcome.talks.begin(), outcome.talks.end(), 101), outcome.talks.end());

  // Stage 10, first played after the group's opening, played again by the
  // playback from the replay list: the same world frame by frame.
  const auto plays = Testing::StagePlays(outcome.digests);
  ASSERT_EQ(plays.size(), 14u);  // 1, 3, 2, 5, 9, 10 to 17, and stage 10 again
  EXPECT_GT(plays[5].size(), 1000u);
  EXPECT_EQ(plays.back(), plays[5]);
}

}  // namespace
}  // namespace YMB
