// Kind 0's whole game from the logo (SimGameFlow.h), in story mode up to
// the end of the first page's play, which clears all eight boss stages
// (stage 3 last): the prologue's talks, the boss talks of stages 1, 2, 5,
// 9, 4, 8, 7, 6 and 3 and the flying ship's two talks in stage 7 all run,
// each paged to its end with OK, and none is left waiting. The later stages
// come from the stage-jump page; the game's replay is saved after the end
// screen and played back from the replay list.
#include "SimGameFlow.h"

namespace YMB {
namespace {

using SimGameFlowKind0Test = Testing::SimGameFlowFixture;

TEST_F(SimGameFlowKind0Test, TheGameRunsToTheEndScreenAndItsReplayPlaysBack) {
  const Sim::Outcome outcome = playGame(0);
  // Nothing owned after stage 1, story mode.
  expectPasswordRestores(outcome, Progress::kStoryModeBit);
  // In the order the flow asks for them: the prologue's four, the bosses of
  // stages 1, 2, 5, 9 and 4 (the sample bosses share talk 101), boss 10800's
  // own, the ship guardian's and the ship's, stage 7's boss, then boss
  // 10600's defeat talk in stage 6, boss 10300's in stage 3.
  const std::vector<int> storyTalks = {10011, 10012, 10013, 10014, 101,  101,  101, 101,
                                       101,   1080,  20001, 20002, 101,  1060, 2030};
  EXPECT_EQ(outcome.talks, storyTalks);

  // Stage 10, first played after the group's opening, played again by the
  // playback from the replay list: the same world frame by frame.
  const auto plays = Testing::StagePlays(outcome.digests);
  ASSERT_EQ(plays.size(), 19u);  // 1, 3, 2, 5, 9, 4, 8, 7, 6, 3, 10 to 17, and stage 10 again
  EXPECT_GT(plays[10].size(), 1000u);
  EXPECT_EQ(plays.back(), plays[10]);
}

}  // namespace
}  // namespace YMB
