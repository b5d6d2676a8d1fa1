// Games begun from the title's stage-jump page, saved and played back from
// the replay list. One begun at stage 11: the playback opens on the select
// as the game did, with stage 10 counted as cleared, and plays stage 11 as it
// was first played. One begun at stage 14 and played to the end screen (kind
// 1): the playback opens on the final part's opening, and its stage 14 is
// the first play's. ymb-sim plays such a recording as the replay list does.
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

TEST_F(SimStageJumpReplayTest, AGameBegunAtStage14PlaysBackFromTheFinalPartsOpening) {
  std::string text = "0 *150\n";  // the title fades in
  for (const char* segment : {"game/jump-to-stage14.txt", "stage14-kind1.txt", "map15-kind1.txt", "stage15-kind1.txt",
                              "map16-kind1.txt", "stage16-kind1.txt", "map17-kind1.txt", "stage17-kind1.txt",
                              "ending-kind1.txt", "game/save-replay.txt", "game/replay-playback-stage14.txt"})
    text += sampleButtonsText(segment) + "\n";
  write("jump14.txt", text);
  Sim::Options given = options();
  given.start = Sim::StartScene::Title;
  given.playerKind = 1;
  given.buttonsFile = path("jump14.txt");
  const Sim::Outcome outcome = run(given);
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  using S = SceneId;
  EXPECT_EQ(outcome.scenesEntered,
            Testing::Ids({S::TitleScene, S::ZerlaStartScene, S::UfoScene, S::MapScene, S::MainScene, S::MapScene,
                          S::MainScene, S::MapScene, S::MainScene, S::MapScene, S::MainScene, S::EpilogueScene,
                          S::Epilogue2Scene, S::EndingScene, S::EndScene, S::ReplayScene, S::TitleScene,
                          S::ReplayScene, S::ZerlaStartScene, S::UfoScene, S::MapScene, S::MainScene, S::MapScene,
                          S::ReplayScene, S::TitleScene}));
  const auto plays = Testing::StagePlays(outcome.digests);
  ASSERT_EQ(plays.size(), 5u);  // 14 to 17, and stage 14 again
  EXPECT_GT(plays[0].size(), 1000u);
  EXPECT_EQ(plays.back(), plays[0]);
}

TEST_F(SimStageJumpReplayTest, TheSimPlaysAStageJumpRecordingAsTheReplayListDoes) {
  std::string text = "0 *150\n";
  for (const char* segment : {"game/jump-to-stage14.txt", "stage14-kind1.txt"}) text += sampleButtonsText(segment) + "\n";
  write("jump14.txt", text);
  Sim::Options recording = options();
  recording.start = Sim::StartScene::Title;
  recording.playerKind = 1;
  recording.buttonsFile = path("jump14.txt");
  recording.recordFile = path("jump14.rpy");
  const Sim::Outcome recorded = run(recording);
  ASSERT_EQ(recorded.exitCode, 0) << err.str();

  Sim::Options playback = options();
  playback.replayFile = path("jump14.rpy");
  const Sim::Outcome played = run(playback);
  ASSERT_EQ(played.exitCode, 0) << err.str();
  using S = SceneId;
  EXPECT_EQ(played.scenesEntered, Testing::Ids({S::ZerlaStartScene, S::UfoScene, S::MapScene, S::MainScene, S::ReplayScene}));
  const auto first = Testing::StagePlays(recorded.digests);
  const auto again = Testing::StagePlays(played.digests);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_GT(first[0].size(), 1000u);
  EXPECT_EQ(again[0], first[0]);
}

}  // namespace
}  // namespace YMB
