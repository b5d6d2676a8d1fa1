#pragma once
// The whole game from the logo, one buttons file a player kind
// (<build>/replays/game-kindK.txt, joined from the segments that
// sample/replays/game-kindK.parts names), and what each kind's run must show:
// the scenes entered in order, no load error and no message box, the key
// change written, the password that restores the game after a game over,
// kind 0's talks, and the same digests twice and drawing every third frame.
// One test file a kind, so the long runs spread over the shards.
//
// The flow reaches as far as the sample stages do: stage 1 cleared, a game
// over in stage 3, the password entry, and stage 2 entered (cleared by kinds 1 and 2). Scenes the flow never
// enters: the first map (stages 10 to 13 are chosen on the select's second
// page and no clear route asks for the map before them) and the battle draw
// (24), whose stage flag nothing sets; the scene tests show them through
// the driver.

#include <gtest/gtest.h>

#include <algorithm>

#include "SimFixture.h"
#include "app/scene/SceneId.h"
#include "app/state/Progress.h"
#include "platform/ScanCodes.h"

namespace YMB::Testing {

// The scenes each kind's game enters, in order. Kind 1 skips its opening
// with START and kind 2 watches it; kind 0 plays it in story mode. After the
// game over kind 0's password continues the game; kinds 1 and 2 own nothing
// yet, so their grid encodes nothing, the password entry refuses it, and
// they start anew from the title.
inline std::vector<SceneId> ExpectedFlow(int kind) {
  using S = SceneId;
  std::vector<SceneId> flow = {
      // the logo, the demo, the title; the options and back
      S::LogoScene, S::DemoScene, S::TitleScene, S::ConfigScene, S::TitleScene,
      // a new game from the opening stage into stage 1, its weapon get and clear screen
      S::OpeningScene, S::PrologueScene, S::MainScene, S::GetScene, S::ClearScene,
      // the select, stage 3 and its game over, the save screen, the title, the password entry
      S::SelectScene, S::DecisionScene, S::MainScene, S::GameoverScene, S::ReplayScene, S::TitleScene,
      S::ContinueScene};
  if (kind != 0) flow.push_back(S::TitleScene);
  // the select and stage 2; kinds 1 and 2 play it to its weapon get and clear screen
  for (SceneId scene : {S::SelectScene, S::DecisionScene, S::MainScene}) flow.push_back(scene);
  if (kind != 0)
    for (SceneId scene : {S::GetScene, S::ClearScene}) flow.push_back(scene);
  return flow;
}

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

    // The key pass swapped JUMP and SHOT, and the settings were saved.
    const auto config = outcome.writtenFiles.find("config.dat");
    EXPECT_NE(config, outcome.writtenFiles.end());
    if (config != outcome.writtenFiles.end()) {
      EXPECT_EQ(config->second.size(), 137u);
      EXPECT_EQ(ConfigKeyCode(config->second, kJump), DIK_X);
      EXPECT_EQ(ConfigKeyCode(config->second, kShot), DIK_Z);
    }
    EXPECT_FALSE(outcome.talkPending);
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
