// Stage 0, the opening played in a stage: its director runs on its frame
// counts, or on its talks in story mode, to its scene request, and the stage
// gives way to its successor; the same digests twice and with skipped draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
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

// The director's puppet alone moves the player: it walks level on the hall's
// floor (feet on row 13) and on the bridge's line, never sinking below them.
TEST_F(SimOpeningStageTest, ThePosedPlayerNeverSinksBelowItsFloor) {
  const Sim::Outcome outcome = run(opening(false));
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  int stageFrames = 0;
  int lowest = -1'000'000;
  for (const std::string& line : outcome.digests) {
    std::istringstream fields(line);
    long long frame = 0;
    int scene = 0;
    int x = 0;
    int y = 0;
    ASSERT_TRUE(fields >> frame >> scene >> x >> y) << line;
    if (scene != ToInt(SceneId::MainScene)) continue;
    ++stageFrames;
    lowest = std::max(lowest, y);
  }
  EXPECT_GT(stageFrames, 1500);
  EXPECT_EQ(lowest, 13 * 32 - 95) << "standing on the hall's floor at the lowest";
}

// For the second and third player the hall's background commands (rates of
// two digits) also place its background object: its script is there, and no
// box tells of a script without its state.
TEST_F(SimOpeningStageTest, TheHallsBackgroundObjectHasItsScriptForEveryKind) {
  for (int kind : {1, 2}) {
    Sim::Options given = opening(true);
    given.playerKind = kind;
    given.frames = 300;
    const Sim::Outcome outcome = run(given);
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    EXPECT_EQ(outcome.messageBoxes, std::vector<std::string>{}) << kind;
  }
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
