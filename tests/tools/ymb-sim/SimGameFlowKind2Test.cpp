// Kind 2's whole game from the logo (SimGameFlow.h), in arcade mode: it
// watches its opening to the end, and no talk runs.
#include "SimGameFlow.h"

namespace YMB {
namespace {

using Testing::ProgressAt;
using SimGameFlowKind2Test = Testing::SimGameFlowFixture;

TEST_F(SimGameFlowKind2Test, TheGameRunsInArcadeModeWithoutTalks) {
  const Sim::Outcome outcome = playGame(2);
  // Nothing owned after stage 1 in arcade mode: the game-over grid encodes
  // nothing, which the password entry refuses (back to the title).
  EXPECT_EQ(ProgressAt(outcome, SceneId::GameoverScene) & ~Progress::kFlagBBit, 0);
  EXPECT_EQ(outcome.talks, std::vector<int>{});
}

}  // namespace
}  // namespace YMB
