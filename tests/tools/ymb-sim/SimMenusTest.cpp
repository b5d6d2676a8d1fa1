// The menus from the title, fed by the buttons files of sample/replays: each
// player kind goes through the options, the password entry, the stage select
// and the boss presentation into stage 2, and the run repeats frame by frame
// whatever the draw interval.
#include <gtest/gtest.h>

#include "SimFixture.h"
#include "app/scene/SceneId.h"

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

}  // namespace
}  // namespace YMB
