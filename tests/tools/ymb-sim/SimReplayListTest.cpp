// The replay list from the title, fed by sample/replays/replay-list.txt: the
// sample data's recorded stage 1 is listed first and its playback starts at
// the stage select; the run repeats frame by frame whatever the draw interval.
#include <gtest/gtest.h>

#include "SimFixture.h"
#include "app/scene/SceneId.h"

namespace YMB {
namespace {

class SimReplayListTest : public Testing::SimFixture {
 protected:
  Sim::Options replayListOptions() const {
    Sim::Options given = options();
    given.start = Sim::StartScene::Title;
    given.buttonsFile = std::string(YMB_SAMPLE_REPLAYS_DIR) + "/replay-list.txt";
    return given;
  }
};

TEST_F(SimReplayListTest, TheTitleLeadsToTheListAndTheRecordedReplayPlaysFromTheSelect) {
  Sim::Options given = replayListOptions();
  const Sim::Outcome first = run(given);
  ASSERT_EQ(first.exitCode, 0) << err.str();
  EXPECT_EQ(first.scenesEntered,
            (std::vector<int>{ToInt(SceneId::TitleScene), ToInt(SceneId::ReplayScene), ToInt(SceneId::SelectScene)}));
  EXPECT_EQ(first.lastScene, ToInt(SceneId::SelectScene));
  EXPECT_EQ(first.loadErrors, std::vector<std::string>{});
  EXPECT_EQ(err.str().find("リプレイ"), std::string::npos) << err.str();
  ASSERT_GT(first.digests.size(), 500u);
  EXPECT_EQ(run(given).digests, first.digests);
  given.drawInterval = 3;
  EXPECT_EQ(run(given).digests, first.digests);
}

}  // namespace
}  // namespace YMB
