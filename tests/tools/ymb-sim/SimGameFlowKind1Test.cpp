// Kind 1's whole game from the logo (SimGameFlow.h), in arcade mode and in
// one game: it skips its opening with START, and no talk runs. After stages
// 2, 5, 9, 7, 6, 8 and 4 it loses its lives in stage 3; the password of that
// game over continues it into stage 3, the centre and the later stages, the
// bosses beaten with its slash; the game's replay, saved after the end
// screen, plays from where the password continued it.
#include "SimGameFlow.h"

namespace YMB {
namespace {

using Testing::ProgressAt;
using SimGameFlowKind1Test = Testing::SimGameFlowFixture;

// Weapons 1 and 3 to 8 (stages 2 and 4 to 9) and 9 and 10 (the special
// items of stages 9 and 5); arcade mode, so no story flag.
constexpr int kOwnedAtGameOver = 0x3fd;

TEST_F(SimGameFlowKind1Test, TheGameRunsInArcadeModeToTheEndScreenAndItsReplayPlaysBack) {
  const Sim::Outcome outcome = playGame(1);
  // The grid restores all seven boss weapons and the items, so the select
  // after the continue offers stage 3 alone on its first page.
  expectPasswordRestores(outcome, kOwnedAtGameOver);
  EXPECT_EQ(ProgressAt(outcome, SceneId::GameoverScene) & Progress::kStoryModeBit, 0);
  EXPECT_EQ(outcome.talks, std::vector<int>{});

  // Stage 3, first played to its clear after the password, played again by
  // the playback from the replay list, which opens where the password
  // continued the game: the same world frame by frame.
  const auto plays = Testing::StagePlays(outcome.digests);
  ASSERT_EQ(plays.size(), 19u);  // 1, 2, 5, 9, 7, 6, 8, 4, 3 lost, 3, 10 to 17, and stage 3 again
  EXPECT_GT(plays[9].size(), 1000u);
  EXPECT_EQ(plays.back(), plays[9]);
}

}  // namespace
}  // namespace YMB
