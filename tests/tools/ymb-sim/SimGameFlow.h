#pragma once
// The whole game from the logo, one buttons file a player kind
// (<build>/replays/game-kindK.txt, joined from the segments that
// sample/replays/game-kindK.parts names), and what each kind's run must show:
// the scenes entered in order, no load error and no message box, the key
// change written, the password that restores the game after a game over,
// kind 0's talks, and the same digests twice and drawing every third frame.
// One test file a kind, so the long runs spread over the shards.
//
// Kind 0: stage 1 cleared, a game over in stage 3, the password entry,
// stage 2 cleared; on in story mode through stages 5, 9, 4, 8, 7, 6 and last
// 3, each boss's talk paged to its end, and on in the same game through the
// centre: the group's opening, the second page (10 to 13), the final part's
// opening, the flight and the map, stages 14 to 17, the epilogues, the
// ending and the end screen; its replay, recorded from where the password
// continued the game, plays back from stage 2. Kinds 1 and 2 play one
// arcade game each through the seven boss stages (kind 1: stages 1, 2, 5,
// 9, 7, 6, 8 and 4; kind 2: stages 1, 2, 5, 9, 7, 4, 6 and 8), then a game
// over in stage 3, whose grid holds every key weapon but stage 3's; from
// the title they start the later stages from the stage-jump page, along the
// same way to the end screen; the replay plays back from where that game
// began.
// Scenes the flow never enters: the first map (stages 10 to 13 are chosen on
// the select's second page and no clear route asks for the map before them)
// and the battle draw (24), whose stage flag nothing sets; the scene tests
// show them through the driver.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "app/scene/SceneId.h"
#include "app/state/Progress.h"
#include "platform/ScanCodes.h"

namespace YMB::Testing {

// The scenes each kind's game enters, in order. Kind 1 skips its opening
// with START and kind 2 watches it; kind 0 plays it in story mode. Kind 0's
// game over comes after stage 1, and its password continues the game; the
// game overs of kinds 1 and 2 come after the seven boss stages and end
// their games.
inline std::vector<SceneId> ExpectedFlow(int kind) {
  using S = SceneId;
  std::vector<SceneId> flow = {
      // the logo, the demo, the title; the options and back
      S::LogoScene, S::DemoScene, S::TitleScene, S::ConfigScene, S::TitleScene,
      // a new game from the opening stage into stage 1, its weapon get and clear screen
      S::OpeningScene, S::PrologueScene, S::MainScene, S::GetScene, S::ClearScene};
  // the select, stage 3 and its game over, the save screen, the title, the password entry
  const std::vector<SceneId> gameOver = {S::SelectScene, S::DecisionScene, S::MainScene,   S::GameoverScene,
                                         S::ReplayScene, S::TitleScene,    S::ContinueScene};
  if (kind == 0) flow.insert(flow.end(), gameOver.begin(), gameOver.end());
  // the select and stage 2 to its weapon get and clear screen
  flow.insert(flow.end(), {S::SelectScene, S::DecisionScene, S::MainScene, S::GetScene, S::ClearScene});
  // kind 0: stages 5, 9, 4, 8, 7, 6 and 3; kind 1: stages 5, 9, 7, 6, 8
  // and 4; kind 2: stages 5, 9, 7, 4, 6 and 8; each from the select to its
  // weapon get and clear screen
  const int firstPageStages = kind == 0 ? 7 : 6;
  for (int stage = 0; stage < firstPageStages; ++stage)
    flow.insert(flow.end(), {S::SelectScene, S::DecisionScene, S::MainScene, S::GetScene, S::ClearScene});
  if (kind == 0) {
    // the select's centre, open with the eight boss stages cleared: the
    // group's opening, the second page
    flow.insert(flow.end(), {S::SelectScene, S::VdStartScene, S::SelectScene});
  } else {
    // the game over in stage 3 ends the game through the save screen
    flow.insert(flow.end(), gameOver.begin(), gameOver.end() - 1);
    flow.insert(flow.end(), {
        // the stage-jump page: the select with the eight boss stages owned,
        // the group's opening, the second page
        S::SelectScene, S::VdStartScene, S::SelectScene});
  }
  // stages 10 to 12, each into the clear screen and back to the select
  for (int stage = 10; stage <= 12; ++stage)
    flow.insert(flow.end(), {S::DecisionScene, S::MainScene, S::ClearScene, S::SelectScene});
  flow.insert(flow.end(), {
      // stage 13 into the final part's opening, the flight and the map
      S::DecisionScene, S::MainScene, S::ZerlaStartScene, S::UfoScene, S::MapScene,
      // stages 14 to 17 with the map between them
      S::MainScene, S::MapScene, S::MainScene, S::MapScene, S::MainScene, S::MapScene, S::MainScene,
      // the epilogues, the ending, the end screen, the save screen, the title
      S::EpilogueScene, S::Epilogue2Scene, S::EndingScene, S::EndScene, S::ReplayScene, S::TitleScene,
      // the replay list and the playback from the select
      S::ReplayScene, S::SelectScene});
  if (kind == 0) {
    // stage 2, to its weapon get and clear screen, where START ends it
    flow.insert(flow.end(), {S::DecisionScene, S::MainScene, S::GetScene, S::ClearScene});
  } else {
    // kinds 1 and 2: the group's opening and stage 10 to its clear screen,
    // where START ends it
    flow.insert(flow.end(), {S::VdStartScene, S::SelectScene, S::DecisionScene, S::MainScene, S::ClearScene});
  }
  flow.insert(flow.end(), {S::ReplayScene, S::TitleScene});
  return flow;
}

// What the arcade games of kinds 1 and 2 own at their game over in stage 3:
// weapons 1 and 3 to 8 (stages 2 and 4 to 9) and 9 and 10 (the special
// items of stages 9 and 5), no story flag.
inline constexpr int kArcadeOwnedAtGameOver = 0x3fd;

inline std::vector<int> Ids(const std::vector<SceneId>& scenes) {
  std::vector<int> ids;
  for (SceneId scene : scenes) ids.push_back(ToInt(scene));
  return ids;
}

// The progress mask as the first scene `scene` after position `from` was made.
inline int ProgressAt(const Sim::Outcome& outcome, SceneId scene, std::size_t from = 0) {
  for (std::size_t n = from; n < outcome.scenesEntered.size(); ++n)
    if (outcome.scenesEntered[n] == ToInt(scene)) return outcome.progressAtScenes[n];
  ADD_FAILURE() << "scene " << ToInt(scene) << " never entered";
  return -1;
}

inline std::size_t PositionOf(const Sim::Outcome& outcome, SceneId scene) {
  const auto found = std::find(outcome.scenesEntered.begin(), outcome.scenesEntered.end(), ToInt(scene));
  return static_cast<std::size_t>(found - outcome.scenesEntered.begin());
}

// The digest lines of each stage played (a run of stage-play lines), without
// their frame column, in the order played.
inline std::vector<std::vector<std::string>> StagePlays(const std::vector<std::string>& digests) {
  const std::string stagePlay = " " + std::to_string(ToInt(SceneId::MainScene)) + " ";
  std::vector<std::vector<std::string>> plays;
  bool inStage = false;
  for (const std::string& line : digests) {
    const std::size_t afterFrame = line.find(' ');
    const bool stageLine = afterFrame != std::string::npos && line.compare(afterFrame, stagePlay.size(), stagePlay) == 0;
    if (stageLine && !inStage) plays.emplace_back();
    if (stageLine) plays.back().push_back(line.substr(afterFrame + 1));
    inStage = stageLine;
  }
  return plays;
}

class SimGameFlowFixture : public SimFixture {
 protected:
  Sim::Options gameOptions(int kind) const {
    Sim::Options given = options();
    given.start = Sim::StartScene::Logo;
    given.playerKind = kind;
    given.buttonsFile = std::string(YMB_SAMPLE_JOINED_DIR) + "/game-kind" + std::to_string(kind) + ".txt";
    return given;
  }

  // Plays kind `kind`'s game three times (again, and drawing every third
  // frame) and checks what every kind's run must show.
  Sim::Outcome playGame(int kind) {
    constexpr int kJump = 4, kShot = 5;
    const Sim::Outcome outcome = runRepeated(gameOptions(kind));
    EXPECT_EQ(outcome.exitCode, 0) << err.str();
    EXPECT_EQ(outcome.endReason, "input");
    EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
    EXPECT_EQ(outcome.messageBoxes, std::vector<std::string>{});
    EXPECT_EQ(outcome.scenesEntered, Ids(ExpectedFlow(kind)));
    EXPECT_EQ(outcome.lastScene, ToInt(ExpectedFlow(kind).back()));
    EXPECT_TRUE(outcome.stageCleared);
    EXPECT_TRUE(outcome.bossDefeated);

    // The key pass swapped JUMP and SHOT, and the settings were saved.
    const auto config = outcome.writtenFiles.find("config.dat");
    EXPECT_NE(config, outcome.writtenFiles.end());
    if (config != outcome.writtenFiles.end()) {
      EXPECT_EQ(config->second.size(), 137u);
      EXPECT_EQ(ConfigKeyCode(config->second, kJump), DIK_X);
      EXPECT_EQ(ConfigKeyCode(config->second, kShot), DIK_Z);
    }
    EXPECT_FALSE(outcome.talkPending);
    // The save screen wrote the game's replay into slot 1.
    EXPECT_EQ(outcome.writtenFiles.count("replay/ymb001.rpy"), 1u);
    return outcome;
  }

  // The password typed after the game over restores the owned weapons and
  // the flags it carries (story mode, C, D), so the select after the continue
  // offers exactly the stages left; flag B says how the game began and is
  // not carried.
  static void expectPasswordRestores(const Sim::Outcome& outcome, int expectedAtGameOver) {
    constexpr int kCarried = ~Progress::kFlagBBit;
    const int atGameOver = ProgressAt(outcome, SceneId::GameoverScene);
    EXPECT_EQ(atGameOver & kCarried, expectedAtGameOver);
    const int afterContinue = ProgressAt(outcome, SceneId::SelectScene, PositionOf(outcome, SceneId::ContinueScene));
    EXPECT_EQ(afterContinue & kCarried, atGameOver & kCarried);
  }
};

}  // namespace YMB::Testing
