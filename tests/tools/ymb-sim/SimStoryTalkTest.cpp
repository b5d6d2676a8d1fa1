// Stage 1 in story mode: the beaten boss asks for its talk, the buttons file
// pages through it with OK, and only once it closes does the battle end and
// the stage clear; the same digests twice and with skipped draws.
#include <gtest/gtest.h>

#include "SimFixture.h"
#include "app/scene/SceneId.h"

namespace YMB {
namespace {

class SimStoryTalkTest : public Testing::SimFixture {
 protected:
  Sim::Options storyOptions() const {
    Sim::Options given = options();
    given.story = true;
    given.buttonsFile = std::string(YMB_SAMPLE_REPLAYS_DIR) + "/story-stage1-kind0.txt";
    return given;
  }
  // The story buttons with every OK press taken out.
  std::string withoutOk() {
    std::ifstream in(storyOptions().buttonsFile);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) out << (line == kOkHeld ? "0" : line) << '\n';
    const std::string file = path("no-ok.txt");
    std::ofstream(file) << out.str();
    return file;
  }
  static constexpr char kOkHeld[] = "3145728";
};

TEST_F(SimStoryTalkTest, TheBossTalkIsPagedThroughBeforeTheStageClears) {
  const Sim::Outcome story = run(storyOptions());
  ASSERT_EQ(story.exitCode, 0) << err.str();
  // Faces, window and scenario are all in the sample data.
  EXPECT_EQ(story.loadErrors, std::vector<std::string>{});
  EXPECT_TRUE(story.bossDefeated);
  EXPECT_TRUE(story.stageCleared);
  EXPECT_EQ(story.lastScene, ToInt(SceneId::ClearScene));

  // Without OK the talk never closes, so the battle never ends; outside
  // story mode there is no talk to wait for.
  Sim::Options held = storyOptions();
  held.buttonsFile = withoutOk();
  const Sim::Outcome waiting = run(held);
  ASSERT_EQ(waiting.exitCode, 0) << err.str();
  EXPECT_TRUE(waiting.bossDefeated);
  EXPECT_FALSE(waiting.stageCleared);
  held.story = false;
  const Sim::Outcome plain = run(held);
  ASSERT_EQ(plain.exitCode, 0) << err.str();
  EXPECT_TRUE(plain.stageCleared);
  EXPECT_EQ(plain.lastScene, ToInt(SceneId::ClearScene));
}

TEST_F(SimStoryTalkTest, TheTalkRepeatsFrameByFrameAndIgnoresSkippedDraws) {
  const Sim::Outcome first = run(storyOptions());
  ASSERT_EQ(first.exitCode, 0) << err.str();
  ASSERT_TRUE(first.stageCleared);
  const Sim::Outcome second = run(storyOptions());
  EXPECT_EQ(second.digests, first.digests);
  Sim::Options skipping = storyOptions();
  skipping.drawInterval = 3;
  const Sim::Outcome skipped = run(skipping);
  EXPECT_EQ(skipped.digests, first.digests);
}

}  // namespace
}  // namespace YMB
