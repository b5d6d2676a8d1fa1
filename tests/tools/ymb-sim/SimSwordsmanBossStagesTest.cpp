// The boss stages of the select's first page that player kind 1, the
// swordsman, clears on buttons files of its own (stage{N}-kind1.txt), each
// from the stage's own start: the fights were found for its slash, against
// bosses whose shots act on this character. Each run repeats frame by frame
// at every draw interval, its boss falls, the stage clears into the weapon
// get and the clear screen, and no life is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimFixture.h"
#include "app/scene/SceneId.h"

namespace YMB {
namespace {

constexpr int kSwordsman = 1;

class SimSwordsmanBossStagesTest : public Testing::SimFixture {
 protected:
  void expectClearedRepeatably(int stage) {
    SCOPED_TRACE(KindStageFile(stage, kSwordsman));
    const Sim::Outcome outcome = runRepeated(kindStage(stage, kSwordsman));
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    expectSearchedClear(outcome);
    EXPECT_GE(outcome.bossPhase, 100);
  }
};

TEST_F(SimSwordsmanBossStagesTest, TheSwordFighterFallsToTheSlash) { expectClearedRepeatably(6); }

TEST_F(SimSwordsmanBossStagesTest, TheWindCasterFallsToTheSlashInItsStorm) { expectClearedRepeatably(8); }

}  // namespace
}  // namespace YMB
