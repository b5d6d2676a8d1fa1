// The replay list from the title, fed by sample/replays/replay-list.txt: the
// sample data's recorded game (started at the title, through the opening,
// stage 1 and the select into stage 2) is listed first and its playback
// starts where the recording did; the run repeats frame by frame whatever
// the draw interval, and the playback plays the recorded stage to its clear,
// on into the next stage's start, and returns to the list.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

TEST_F(SimReplayListTest, TheTitleLeadsToTheListAndTheRecordedReplayPlaysFromTheOpening) {
  Sim::Options given = replayListOptions();
  const Sim::Outcome first = run(given);
  ASSERT_EQ(first.exitCode, 0) << err.str();
  EXPECT_EQ(first.scenesEntered,
            (std::vector<int>{ToInt(SceneId::TitleScene), ToInt(SceneId::ReplayScene), ToInt(SceneId::OpeningScene),
                              ToInt(SceneId::PrologueScene), ToInt(SceneId::MainScene)}));
  EXPECT_EQ(first.lastScene, ToInt(SceneId::MainScene));
  EXPECT_EQ(first.loadErrors, std::vector<std::string>{});
  EXPECT_EQ(err.str().find("リプレイ"), std::string::npos) << err.str();
  ASSERT_GT(first.digests.size(), 500u);
  EXPECT_EQ(run(given).digests, first.digests);
  given.drawInterval = 3;
  EXPECT_EQ(run(given).digests, first.digests);
}

TEST_F(SimReplayListTest, ThePlaybackClearsTheRecordedStageGoesOnAndReturnsToTheList) {
  Sim::Options given = replayListOptions();
  // The recording supplies the buttons during the playback; the lines
  // after the list's only keep the run going to its end.
  std::ifstream listFile(given.buttonsFile);
  std::string text((std::istreambuf_iterator<char>(listFile)), std::istreambuf_iterator<char>());
  for (int frame = 0; frame < 6000; ++frame) text += "0\n";
  write("whole-playback.txt", text);
  given.buttonsFile = path("whole-playback.txt");
  given.digest = false;
  const Sim::Outcome outcome = run(given);
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_TRUE(outcome.stageCleared);
  EXPECT_TRUE(outcome.bossDefeated);
  EXPECT_EQ(outcome.scenesEntered,
            (std::vector<int>{ToInt(SceneId::TitleScene), ToInt(SceneId::ReplayScene), ToInt(SceneId::OpeningScene),
                              ToInt(SceneId::PrologueScene), ToInt(SceneId::MainScene), ToInt(SceneId::GetScene),
                              ToInt(SceneId::ClearScene), ToInt(SceneId::SelectScene), ToInt(SceneId::DecisionScene),
                              ToInt(SceneId::MainScene), ToInt(SceneId::ReplayScene)}));
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
}

}  // namespace
}  // namespace YMB
