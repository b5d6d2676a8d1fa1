// The final part's route on the sample data: from the title's stage jump
// through the final part's opening, the flight and the map into stage 14;
// from the epilogue through the ending to the end screen; and the pieces
// joined into one run from the title to the end screen, as the whole-game
// files join them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "app/scene/SceneId.h"

namespace YMB {
namespace {

std::vector<int> SceneIds(std::initializer_list<SceneId> ids) {
  std::vector<int> scenes;
  for (SceneId id : ids) scenes.push_back(ToInt(id));
  return scenes;
}

// Long enough for the ending scene to load every picture it shows.
constexpr long long kFramesIntoTheEnding = 4500;

class SimFinalRouteTest : public Testing::SimFixture {
 protected:
  void expectNothingMissing(const Sim::Outcome& outcome) {
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
    EXPECT_EQ(outcome.messageBoxes, std::vector<std::string>{});
  }
};

TEST_F(SimFinalRouteTest, TheStageJumpToStage14LeadsThroughTheOpeningTheFlightAndTheMap) {
  const Sim::Outcome outcome = runRepeated(sampleStart(Sim::StartScene::Title, "final-route-kind0.txt"));
  expectNothingMissing(outcome);
  EXPECT_EQ(outcome.scenesEntered, SceneIds({SceneId::TitleScene, SceneId::ZerlaStartScene, SceneId::UfoScene,
                                             SceneId::MapScene, SceneId::MainScene}));
  EXPECT_EQ(outcome.lastScene, ToInt(SceneId::MainScene));
}

TEST_F(SimFinalRouteTest, TheEpiloguesAndTheEndingLeadToTheEndScreen) {
  const Sim::Outcome outcome = runRepeated(sampleStart(Sim::StartScene::Epilogue, "ending-kind0.txt"));
  expectNothingMissing(outcome);
  EXPECT_EQ(outcome.scenesEntered, SceneIds({SceneId::EpilogueScene, SceneId::Epilogue2Scene,
                                             SceneId::EndingScene, SceneId::EndScene}));
  EXPECT_EQ(outcome.lastScene, ToInt(SceneId::EndScene));
}

// Each stage's file begins as its stage does, whether the stage is started
// alone or reached through the map.
TEST_F(SimFinalRouteTest, ThePiecesJoinedPlayFromTheTitleToTheEndScreen) {
  std::string joined;
  for (const char* piece : {"final-route-kind0.txt", "stage14-kind0.txt", "map15-kind0.txt", "stage15-kind0.txt",
                            "map16-kind0.txt", "stage16-kind0.txt", "map17-kind0.txt", "stage17-kind0.txt",
                            "ending-kind0.txt"}) {
    const std::string text = sampleButtonsText(piece);
    ASSERT_FALSE(text.empty()) << piece;
    joined += text;
  }
  write("final-part.txt", joined);
  Sim::Options given = options();
  given.start = Sim::StartScene::Title;
  given.buttonsFile = path("final-part.txt");
  const Sim::Outcome outcome = run(given);
  expectNothingMissing(outcome);
  EXPECT_EQ(outcome.scenesEntered,
            SceneIds({SceneId::TitleScene, SceneId::ZerlaStartScene, SceneId::UfoScene, SceneId::MapScene,
                      SceneId::MainScene, SceneId::MapScene, SceneId::MainScene, SceneId::MapScene,
                      SceneId::MainScene, SceneId::MapScene, SceneId::MainScene, SceneId::EpilogueScene,
                      SceneId::Epilogue2Scene, SceneId::EndingScene, SceneId::EndScene}));
  EXPECT_EQ(outcome.lastScene, ToInt(SceneId::EndScene));
}

// The other kinds see the same scenes with pictures of their own.
TEST_F(SimFinalRouteTest, TheOtherKindsSeeTheRouteWithoutALoadError) {
  for (int kind = 1; kind <= 2; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    Sim::Options route = sampleStart(Sim::StartScene::Title, "final-route-kind0.txt");
    route.playerKind = kind;
    expectNothingMissing(run(route));
    Sim::Options ending = sampleStart(Sim::StartScene::Epilogue, "ending-kind0.txt");
    ending.playerKind = kind;
    ending.frames = kFramesIntoTheEnding;
    const Sim::Outcome outcome = run(ending);
    expectNothingMissing(outcome);
    EXPECT_EQ(outcome.lastScene, ToInt(SceneId::EndingScene));
  }
}

}  // namespace
}  // namespace YMB
