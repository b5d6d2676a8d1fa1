// Kind 1's whole game from the logo (SimGameFlow.h), in arcade mode: it
// skips its opening with START, and no talk runs. After stages 2, 5, 9, 7, 6,
// 8 and 4 it loses its lives in stage 3; the game-over password continues
// the game at the title, stage 3 is cleared, and the centre leads on to the
// later stages, the bosses beaten with its slash; the game's replay, saved
// after the end screen, plays from where the password continued the game.
#include "SimGameFlow.h"
#include "support/ShardPlan.h"

namespace YMB {
namespace {

// A whole game from the logo: some thirty times an ordinary sim test.
YMB_SHARD_WEIGHT(30);

using Testing::ProgressAt;
using SimGameFlowKind1Test = Testing::SimGameFlowFixture;

TEST_F(SimGameFlowKind1Test, TheGameRunsInArcadeModeToTheEndScreenAndItsReplayPlaysBack) {
  const Sim::Outcome outcome = playGame(1);
  // The game-over grid encodes every key weapon but stage 3's, no story
  // flag, and typed at the title it restores them.
  expectPasswordRestores(outcome, Testing::kArcadeOwnedAtGameOver);
  EXPECT_EQ(outcome.talks, std::vector<int>{});
  // Stage 3 cleared in the continued game: its weapon (weapon 2, bit 1)
  // joins the others before the group's opening, and flag D with it.
  constexpr int kStage3Weapon = 1 << 1;
  const int beforeGroup = ProgressAt(outcome, SceneId::VdStartScene);
  EXPECT_EQ(beforeGroup & ~Progress::kFlagBBit,
            Testing::kArcadeOwnedAtGameOver | kStage3Weapon | Progress::kFlagDBit);

  // Stage 3, cleared after the password, played again by the playback from
  // the replay list, which opens where the continued game began: the same
  // world frame by frame.
  const auto plays = Testing::StagePlays(outcome.digests);
  ASSERT_EQ(plays.size(), 19u);  // 1, 2, 5, 9, 7, 6, 8, 4, 3 lost, 3, 10 to 17, and stage 3 again
  EXPECT_GT(plays[9].size(), 1000u);
  EXPECT_EQ(plays.back(), plays[9]);
}

}  // namespace
}  // namespace YMB
