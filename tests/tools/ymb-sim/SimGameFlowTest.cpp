// The whole game from the logo, one buttons file a player kind
// (<build>/replays/game-kindK.txt, joined from the segments that
// sample/replays/game-kindK.parts names): the scenes entered in order, no
// load error and no message box, the key change written and read back, and
// the same digests twice and drawing every third frame.
//
// Scenes the flow never enters: the first map (stages 10 to 13 are chosen on
// the select's second page and no clear route asks for the map before them)
// and the battle draw (24), whose stage flag nothing sets; the scene tests
// show them through the driver.
#include <gtest/gtest.h>

#include "SimFixture.h"
#include "app/scene/SceneId.h"
#include "platform/ScanCodes.h"

namespace YMB {
namespace {

// The scenes each kind's game enters, in order, as far as the sample stages
// reach today.
std::vector<int> ExpectedFlow(int kind) {
  (void)kind;
  return {ToInt(SceneId::LogoScene), ToInt(SceneId::DemoScene), ToInt(SceneId::TitleScene),
          ToInt(SceneId::ConfigScene), ToInt(SceneId::TitleScene)};
}

class SimGameFlowTest : public Testing::SimFixture {
 protected:
  Sim::Options gameOptions(int kind) const {
    Sim::Options given = options();
    given.start = Sim::StartScene::Logo;
    given.playerKind = kind;
    given.buttonsFile = std::string(YMB_SAMPLE_JOINED_DIR) + "/game-kind" + std::to_string(kind) + ".txt";
    return given;
  }
};

TEST_F(SimGameFlowTest, EachKindPlaysTheFlowInOrderAndRepeatsIt) {
  constexpr int kJump = 4, kShot = 5;
  for (int kind : {0, 1, 2}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const Sim::Outcome outcome = runRepeated(gameOptions(kind));
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    EXPECT_EQ(outcome.endReason, "input");
    EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
    EXPECT_EQ(outcome.messageBoxes, std::vector<std::string>{});
    EXPECT_EQ(outcome.scenesEntered, ExpectedFlow(kind));
    EXPECT_EQ(outcome.lastScene, ToInt(SceneId::TitleScene));

    // The key pass swapped JUMP and SHOT, and the settings were saved.
    const auto config = outcome.writtenFiles.find("config.dat");
    ASSERT_NE(config, outcome.writtenFiles.end());
    ASSERT_EQ(config->second.size(), 137u);
    EXPECT_EQ(Testing::ConfigKeyCode(config->second, kJump), DIK_X);
    EXPECT_EQ(Testing::ConfigKeyCode(config->second, kShot), DIK_Z);
  }
}

}  // namespace
}  // namespace YMB
