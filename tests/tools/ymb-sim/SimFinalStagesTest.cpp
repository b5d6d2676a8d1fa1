// Stages 14 to 17 of the sample game, the final part: each cleared by its
// buttons file, into the map toward the next stage or, after the final
// boss, into the epilogue; and every file they load there for each player
// kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimFixture.h"
#include "app/scene/SceneId.h"

namespace YMB {
namespace {

constexpr int kFirstFinalPartStage = 14;
constexpr int kFinalBossStage = 17;

class SimFinalStagesTest : public Testing::SimFixture {
 protected:
  Sim::Options finalStage(int stage) const {
    return sampleStage(stage, "stage" + std::to_string(stage) + "-kind0.txt");
  }
};

TEST_F(SimFinalStagesTest, EachIsClearedUntouchedAndRepeatsAtEveryDrawInterval) {
  for (int stage = kFirstFinalPartStage; stage <= kFinalBossStage; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const Sim::Outcome outcome = runRepeated(finalStage(stage));
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    const SceneId next = stage == kFinalBossStage ? SceneId::EpilogueScene : SceneId::MapScene;
    expectUntouchedClear(outcome, {SceneId::MainScene, next});
  }
}

// The other kinds' runs need not clear anything: the stages' files load.
TEST_F(SimFinalStagesTest, TheOtherKindsLoadEachWithoutALoadError) {
  for (int kind = 1; kind <= 2; ++kind) {
    for (int stage = kFirstFinalPartStage; stage <= kFinalBossStage; ++stage) {
      SCOPED_TRACE("kind " + std::to_string(kind) + ", stage " + std::to_string(stage));
      Sim::Options given = finalStage(stage);
      given.playerKind = kind;
      given.frames = 900;
      const Sim::Outcome outcome = run(given);
      ASSERT_EQ(outcome.exitCode, 0) << err.str();
      EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
      EXPECT_EQ(outcome.messageBoxes, std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace YMB
