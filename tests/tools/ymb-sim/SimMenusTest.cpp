// The menus from the title, fed by the buttons files of sample/replays: each
// player kind goes through the options, the password entry, the stage select
// and the boss presentation into stage 2, and the run repeats frame by frame
// whatever the draw interval.
#include <gtest/gtest.h>

#include <filesystem>

#include "SimFixture.h"
#include "app/scene/SceneId.h"
#include "app/state/GameState.h"
#include "platform/ScanCodes.h"

namespace YMB {
namespace {

class SimMenusTest : public Testing::SimFixture {
 protected:
  Sim::Options menusOptions(int kind) const {
    Sim::Options given = options();
    given.start = Sim::StartScene::Title;
    given.playerKind = kind;
    given.buttonsFile = std::string(YMB_SAMPLE_REPLAYS_DIR) + "/menus-kind" + std::to_string(kind) + ".txt";
    return given;
  }
};

TEST_F(SimMenusTest, EachKindWalksTheMenusIntoStageTwo) {
  const std::vector<int> route = {ToInt(SceneId::TitleScene),  ToInt(SceneId::ConfigScene),
                                  ToInt(SceneId::TitleScene),  ToInt(SceneId::ContinueScene),
                                  ToInt(SceneId::SelectScene), ToInt(SceneId::DecisionScene),
                                  ToInt(SceneId::MainScene)};
  for (int kind : {0, 1, 2}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const Sim::Outcome outcome = run(menusOptions(kind));
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    EXPECT_EQ(outcome.scenesEntered, route);
    EXPECT_EQ(outcome.lastScene, ToInt(SceneId::MainScene));
  }
}

TEST_F(SimMenusTest, EachKindRepeatsFrameByFrameAtEveryDrawInterval) {
  for (int kind : {0, 1, 2}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    Sim::Options given = menusOptions(kind);
    const Sim::Outcome first = run(given);
    ASSERT_EQ(first.exitCode, 0) << err.str();
    ASSERT_GT(first.digests.size(), 1500u);
    EXPECT_EQ(run(given).digests, first.digests);
    given.drawInterval = 3;
    EXPECT_EQ(run(given).digests, first.digests);
  }
}

// The key pass of the menus leaves JUMP and SHOT swapped in the run's own
// "config.dat", which the outcome names; a game started on a folder holding
// that file plays with those keys.
TEST_F(SimMenusTest, TheKeyPassIsWrittenAndAGameStartedOnItReadsIt) {
  constexpr int kJump = 4, kShot = 5;
  const Sim::Outcome outcome = run(menusOptions(0));
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  const auto written = outcome.writtenFiles.find("config.dat");
  ASSERT_NE(written, outcome.writtenFiles.end());
  const std::string config = written->second;
  ASSERT_EQ(config.size(), 137u);
  EXPECT_EQ(Testing::ConfigKeyCode(config, kJump), DIK_X);
  EXPECT_EQ(Testing::ConfigKeyCode(config, kShot), DIK_Z);
  EXPECT_NE(out.str().find(" written=config.dat"), std::string::npos) << out.str().substr(out.str().size() - 200);

  // A data folder of the sample's entries with that file beside them.
  const std::filesystem::path data = folder / "data-with-config";
  std::filesystem::create_directories(data);
  for (const auto& entry : std::filesystem::directory_iterator(YMB_SAMPLE_RUN_DIR))
    std::filesystem::create_symlink(entry.path(), data / entry.path().filename());
  write("data-with-config/config.dat", config);
  Sim::Options given = options();
  given.dataDir = data.string();
  given.start = Sim::StartScene::Title;
  {
    Sim::Session session(given, err);
    ASSERT_TRUE(session.ok()) << err.str();
    EXPECT_EQ(State().shell.settings.keyCodes[kJump], DIK_X);
    EXPECT_EQ(State().shell.settings.keyCodes[kShot], DIK_Z);
  }
  // Only the run's copy is written: the data folder keeps its file as it was.
  EXPECT_EQ(read("data-with-config/config.dat"), config);
}

}  // namespace
}  // namespace YMB
