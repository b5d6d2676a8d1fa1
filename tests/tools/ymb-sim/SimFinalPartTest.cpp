// The final part of the sample game: stages 14 to 17 each cleared by its
// buttons file, the way in from the title (the final part's opening, the
// flight and the map), the epilogues, the ending and the end screen; and the
// pieces joined into one run from the title to the end screen, as the
// whole-game files join them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "app/scene/SceneId.h"

namespace YMB {
namespace {

constexpr int kFirstFinalStage = 14;
constexpr int kFinalBossStage = 17;

std::string SampleButtons(const std::string& name) {
  std::ifstream file(std::string(YMB_SAMPLE_REPLAYS_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<int> Scenes(std::initializer_list<SceneId> ids) {
  std::vector<int> scenes;
  for (SceneId id : ids) scenes.push_back(ToInt(id));
  return scenes;
}

class SimFinalPartTest : public Testing::SimFixture {
 protected:
  Sim::Options started(Sim::StartScene start, const std::string& buttonsFile) const {
    Sim::Options given = options();
    given.start = start;
    given.buttonsFile = std::string(YMB_SAMPLE_REPLAYS_DIR) + "/" + buttonsFile;
    return given;
  }

  void expectClean(const Sim::Outcome& outcome) {
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
    EXPECT_EQ(outcome.messageBoxes, std::vector<std::string>{});
  }
};

// Stages 14 to 16 clear into the map toward the next stage; stage 17, the
// final boss's, into the epilogue.
TEST_F(SimFinalPartTest, EachFinalStageIsClearedUntouchedAndRepeatsAtEveryDrawInterval) {
  for (int stage = kFirstFinalStage; stage <= kFinalBossStage; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const Sim::Outcome outcome = runRepeated(sampleStage(stage, "stage" + std::to_string(stage) + "-kind0.txt"));
    expectClean(outcome);
    EXPECT_TRUE(outcome.bossDefeated);
    EXPECT_TRUE(outcome.stageCleared);
    EXPECT_EQ(outcome.life, 1);
    const SceneId next = stage == kFinalBossStage ? SceneId::EpilogueScene : SceneId::MapScene;
    EXPECT_EQ(outcome.scenesEntered, Scenes({SceneId::MainScene, next}));
    EXPECT_EQ(outcome.lastScene, ToInt(next));
  }
}

TEST_F(SimFinalPartTest, TheStageJumpToStage14LeadsThroughTheOpeningTheFlightAndTheMap) {
  const Sim::Outcome outcome = runRepeated(started(Sim::StartScene::Title, "final-route-kind0.txt"));
  expectClean(outcome);
  EXPECT_EQ(outcome.scenesEntered, Scenes({SceneId::TitleScene, SceneId::ZerlaStartScene, SceneId::UfoScene,
                                           SceneId::MapScene, SceneId::MainScene}));
  EXPECT_EQ(outcome.lastScene, ToInt(SceneId::MainScene));
}

TEST_F(SimFinalPartTest, TheEpiloguesAndTheEndingLeadToTheEndScreen) {
  const Sim::Outcome outcome = runRepeated(started(Sim::StartScene::Epilogue, "ending-kind0.txt"));
  expectClean(outcome);
  EXPECT_EQ(outcome.scenesEntered, Scenes({SceneId::EpilogueScene, SceneId::Epilogue2Scene, SceneId::EndingScene,
                                           SceneId::EndScene}));
  EXPECT_EQ(outcome.lastScene, ToInt(SceneId::EndScene));
}

// The pieces follow on from each other: each stage's file begins as its
// stage does, whether it is started alone or reached through the map.
TEST_F(SimFinalPartTest, ThePiecesJoinedPlayFromTheTitleToTheEndScreen) {
  std::string joined;
  for (const char* piece : {"final-route-kind0.txt", "stage14-kind0.txt", "map15-kind0.txt", "stage15-kind0.txt",
                            "map16-kind0.txt", "stage16-kind0.txt", "map17-kind0.txt", "stage17-kind0.txt",
                            "ending-kind0.txt"}) {
    const std::string text = SampleButtons(piece);
    ASSERT_FALSE(text.empty()) << piece;
    joined += text;
  }
  write("final-part.txt", joined);
  Sim::Options given = options();
  given.start = Sim::StartScene::Title;
  given.buttonsFile = path("final-part.txt");
  const Sim::Outcome outcome = run(given);
  expectClean(outcome);
  EXPECT_EQ(outcome.scenesEntered,
            Scenes({SceneId::TitleScene, SceneId::ZerlaStartScene, SceneId::UfoScene, SceneId::MapScene,
                    SceneId::MainScene, SceneId::MapScene, SceneId::MainScene, SceneId::MapScene, SceneId::MainScene,
                    SceneId::MapScene, SceneId::MainScene, SceneId::EpilogueScene, SceneId::Epilogue2Scene,
                    SceneId::EndingScene, SceneId::EndScene}));
  EXPECT_EQ(outcome.lastScene, ToInt(SceneId::EndScene));
}

// The other player kinds find every file of the final part's stages and
// scenes too (their runs need not clear anything).
TEST_F(SimFinalPartTest, TheOtherKindsLoadTheFinalPartWithoutALoadError) {
  for (int kind = 1; kind <= 2; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    for (int stage = kFirstFinalStage; stage <= kFinalBossStage; ++stage) {
      Sim::Options given = sampleStage(stage, "stage" + std::to_string(stage) + "-kind0.txt");
      given.playerKind = kind;
      given.frames = 900;
      expectClean(run(given));
    }
    for (const auto& [start, file] : {std::pair{Sim::StartScene::Title, "final-route-kind0.txt"},
                                      std::pair{Sim::StartScene::Epilogue, "ending-kind0.txt"}}) {
      Sim::Options given = started(start, file);
      given.playerKind = kind;
      expectClean(run(given));
    }
  }
}

}  // namespace
}  // namespace YMB
