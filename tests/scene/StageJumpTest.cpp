// The stage-jump start: the flags and the opening scene of each stage of the
// page, and the chosen stage kept in a replay's progress mask.
#include <gtest/gtest.h>

#include "app/state/GameState.h"
#include "app/state/Progress.h"
#include "scene/StageJump.h"

namespace YMB {
namespace {

struct JumpCase {
  int stage;
  SceneId opens;
  int flagD, cleared10, cleared11, cleared12;
};

TEST(StageJumpTest, EachStageOpensItsSceneWithTheStagesBeforeItCleared) {
  const JumpCase cases[] = {
      {10, SceneId::SelectScene, 0, 0, 0, 0},     {11, SceneId::SelectScene, 1, 1, 0, 0},
      {12, SceneId::SelectScene, 1, 1, 1, 0},     {13, SceneId::SelectScene, 1, 1, 1, 1},
      {14, SceneId::ZerlaStartScene, 0, 0, 0, 0}, {15, SceneId::MapScene, 0, 0, 0, 0},
      {17, SceneId::MapScene, 0, 0, 0, 0},
  };
  for (const JumpCase& c : cases) {
    State().shell.progressFlags = Progress::Flags{};
    EXPECT_EQ(StageJump::Begin(c.stage), c.opens) << c.stage;
    EXPECT_EQ(State().stage.number, c.stage);
    const Progress::Flags& flags = State().shell.progressFlags;
    EXPECT_EQ(flags.flagD, c.flagD) << c.stage;
    EXPECT_EQ(flags.cleared10, c.cleared10) << c.stage;
    EXPECT_EQ(flags.cleared11, c.cleared11) << c.stage;
    EXPECT_EQ(flags.cleared12, c.cleared12) << c.stage;
    EXPECT_EQ(flags.cleared13, 0) << c.stage;
  }
}

TEST(StageJumpTest, TheMaskKeepsTheStageBesideItsOwnBits) {
  const int own = 0x7FF | Progress::kStoryModeBit | Progress::kFlagDBit;
  for (int stage = StageJump::kFirstStage; stage <= StageJump::kLastStage; ++stage) {
    const int mask = StageJump::WithStage(own, stage);
    EXPECT_EQ(StageJump::StageOf(mask), stage);
    EXPECT_EQ(mask & 0xFFFF, own) << stage;
  }
  // A game begun otherwise carries none; bits of a damaged file that name no
  // stage of the page count as none.
  EXPECT_EQ(StageJump::StageOf(own), 0);
  EXPECT_EQ(StageJump::StageOf(StageJump::WithStage(own, 9)), 0);
  EXPECT_EQ(StageJump::StageOf(StageJump::WithStage(own, 18)), 0);
  EXPECT_EQ(StageJump::StageOf(-1), 0);
  EXPECT_EQ(StageJump::StageOf(StageJump::WithStage(own, 12) | (1 << 21)), 12);
}

}  // namespace
}  // namespace YMB
