// Kind 0's whole game from the logo (SimGameFlow.h), in story mode: the
// opening's talks and the stage 1 boss's talk (101) all run, each paged to
// its end with OK.
#include "SimGameFlow.h"

namespace YMB {
namespace {

using SimGameFlowKind0Test = Testing::SimGameFlowFixture;

TEST_F(SimGameFlowKind0Test, TheGameRunsInStoryModeWithEveryTalk) {
  const Sim::Outcome outcome = playGame(0);
  // Nothing owned after stage 1, story mode.
  expectPasswordRestores(outcome, Progress::kStoryModeBit);
  EXPECT_GT(outcome.talks.size(), 1u);
  EXPECT_NE(std::find(outcome.talks.begin(), outcome.talks.end(), 101), outcome.talks.end());
}

}  // namespace
}  // namespace YMB
