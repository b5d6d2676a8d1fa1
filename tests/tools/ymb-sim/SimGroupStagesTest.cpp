// Stages 9 to 13 of the sample game, each cleared by player kind 0 from its
// start by its sample buttons file: the boss is beaten untouched, nothing
// fails to load, and the run repeats frame by frame, also drawing only
// every third frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimFixture.h"
#include "app/scene/SceneId.h"

namespace YMB {
namespace {

struct GroupStageRun {
  int stage;
  // The scenes the clear leads through: the weapon get follows the bosses
  // of the select's first page only.
  std::vector<SceneId> scenes;
};

const std::vector<GroupStageRun>& GroupStageRuns() {
  static const std::vector<GroupStageRun> runs = {
      {9, {SceneId::MainScene, SceneId::GetScene, SceneId::ClearScene}},
      {10, {SceneId::MainScene, SceneId::ClearScene}},
      {11, {SceneId::MainScene, SceneId::ClearScene}},
      {12, {SceneId::MainScene, SceneId::ClearScene}},
      {13, {SceneId::MainScene, SceneId::ClearScene}},
  };
  return runs;
}

class SimGroupStagesTest : public Testing::SimFixture {};

TEST_F(SimGroupStagesTest, EachStageIsClearedUntouchedAndRepeatsAtEveryDrawInterval) {
  for (const GroupStageRun& run : GroupStageRuns()) {
    SCOPED_TRACE("stage " + std::to_string(run.stage));
    const Sim::Outcome outcome =
        runRepeated(sampleStage(run.stage, "stage" + std::to_string(run.stage) + "-kind0.txt"));
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    expectUntouchedClear(outcome, run.scenes);
    EXPECT_EQ(outcome.lives, 2);
  }
}

}  // namespace
}  // namespace YMB
