// A game begun at stage 11 from the title's stage-jump page, saved and
// played back from the replay list: the playback opens on the select as the
// game did, with stage 10 counted as cleared, and plays stage 11 as it was
// first played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimGameFlow.h"
#include "app/scene/SceneId.h"

namespace YMB {
namespace {

using SimStageJumpReplayTest = Testing::SimFixture;

// From the title: up to its last entry (exit), PAUSE opens the stage-jump
// page at stage 10, down to 11, START.
constexpr const char* kJumpToStage11 =
    "0 *150\n48 *2\n0 *10\n49152 *2\n0 *10\n192 *2\n0 *10\n12288 *2\n0 *150\n";

TEST_F(SimStageJumpReplayTest, AGameBegunAtStage11PlaysBackFromTheSelect) {
  std::string text = kJumpToStage11;
  for (const char* segment : {"game/select-stage11.txt", "stage11-kind0.txt", "game/clear-to-save.txt",
                              "game/replay-playback.txt"})
    text += sampleButtonsText(segment) + "\n";
  write("jump11.txt", text);
  Sim::Options given = options();
  given.start = Sim::StartScene::Title;
  given.buttonsFile = path("jump11.txt");
  const Sim::Outcome outcome = run(given);
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  using S = SceneId;
  EXPECT_EQ(outcome.scenesEntered,
            Testing::Ids({S::TitleScene, S::SelectScene, S::DecisionScene, S::MainScene, S::ClearScene,
                          S::ReplayScene, S::TitleScene, S::ReplayScene, S::SelectScene, S::DecisionScene,
                          S::MainScene, S::ClearScene, S::ReplayScene, S::TitleScene}));
  const auto plays = Testing::StagePlays(outcome.digests);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_GT(plays[0].size(), 1000u);
  EXPECT_EQ(plays[1], plays[0]);
}

}  // namespace
}  // namespace YMB
