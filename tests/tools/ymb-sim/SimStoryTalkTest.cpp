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
  // The first frame of the digests in game mode 4 (the clear), or -1.
  static int ClearFrame(const Sim::Outcome& outcome) {
    for (std::size_t frame = 0; frame < outcome.digests.size(); ++frame) {
      std::istringstream fields(outcome.digests[frame]);
      long long number = 0, scene = 0, x = 0, y = 0, life = 0, mode = 0;
      fields >> number >> scene >> x >> y >> life >> mode;
      if (mode == 4) return static_cast<int>(frame);
    }
    return -1;
  }
};

TEST_F(SimStoryTalkTest, TheBossTalkIsPagedThroughBeforeTheStageClears) {
  const Sim::Outcome story = run(storyOptions());
  ASSERT_EQ(story.exitCode, 0) << err.str();
  // Faces, window and scenario are all in the sample data.
  EXPECT_EQ(story.loadErrors, std::vector<std::string>{});
  EXPECT_TRUE(story.bossDefeated);
  EXPECT_TRUE(story.stageCleared);
  EXPECT_EQ(story.lastScene, ToInt(SceneId::GetScene));

  // The same buttons outside story mode: no talk, so the clear comes at once.
  Sim::Options plain = storyOptions();
  plain.story = false;
  const Sim::Outcome quick = run(plain);
  ASSERT_EQ(quick.exitCode, 0) << err.str();
  ASSERT_TRUE(quick.stageCleared);
  EXPECT_GT(ClearFrame(story), ClearFrame(quick) + 150);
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
