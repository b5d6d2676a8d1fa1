// Stage 0, the opening played in a stage: its director runs on its frame
// counts, or on its talks in story mode, to its scene request, and the stage
// gives way to its successor; the same digests twice and with skipped draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SimFixture.h"
#include "app/scene/SceneId.h"

namespace YMB {
namespace {

class SimOpeningStageTest : public Testing::SimFixture {
 protected:
  Sim::Options opening(bool story) const {
    Sim::Options given = sampleStage(0, "opening-kind0.txt");
    given.story = story;
    return given;
  }
  static bool Entered(const Sim::Outcome& outcome, SceneId scene) {
    const auto& scenes = outcome.scenesEntered;
    return std::find(scenes.begin(), scenes.end(), ToInt(scene)) != scenes.end();
  }
};

TEST_F(SimOpeningStageTest, TheDirectorRunsToItsSceneRequestWithoutTalks) {
  const Sim::Outcome outcome = run(opening(false));
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  EXPECT_EQ(outcome.messageBoxes, std::vector<std::string>{});
  ASSERT_FALSE(outcome.scenesEntered.empty());
  EXPECT_EQ(outcome.scenesEntered.front(), ToInt(SceneId::MainScene));
  EXPECT_TRUE(Entered(outcome, SceneId::EpilogueScene)) << "the stage's successor";
  EXPECT_EQ(outcome.talks, std::vector<int>{});
}

TEST_F(SimOpeningStageTest, InStoryModeTheOpeningsTalksComeInOrder) {
  const Sim::Outcome outcome = run(opening(true));
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  ASSERT_GE(outcome.talks.size(), 4u);
  EXPECT_EQ(std::vector<int>(outcome.talks.begin(), outcome.talks.begin() + 4),
            (std::vector<int>{10011, 10012, 10013, 10014}));
  EXPECT_TRUE(Entered(outcome, SceneId::EpilogueScene));
}

TEST_F(SimOpeningStageTest, TheOpeningRepeatsFrameByFrameAndIgnoresSkippedDraws) {
  const Sim::Outcome first = run(opening(false));
  ASSERT_EQ(first.exitCode, 0) << err.str();
  const Sim::Outcome second = run(opening(false));
  EXPECT_EQ(second.digests, first.digests);
  Sim::Options skipping = opening(false);
  skipping.drawInterval = 3;
  const Sim::Outcome skipped = run(skipping);
  EXPECT_EQ(skipped.digests, first.digests);
}

}  // namespace
}  // namespace YMB
