// The words a player reads on the screens between stages, read off the
// frames as the game draws them: the clear screen and the password entry
// share their picture, so what it says holds on both; the game over's panel
// says what an empty grid means; the first character's second select page
// shows where its four stages are; the staff roll's last frame says that
// START goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ScreenWords.h"
#include "Sim.h"
#include "app/scene/SceneId.h"
#include "scene/SelectScene.h"
#include "support/ShardPlan.h"
#include "tools/ymb-sim/SimFixture.h"

namespace YMB::Testing {
namespace {

// Six runs through screens, one a whole ending: some three ordinary sim tests.
YMB_SHARD_WEIGHT(3);

constexpr const char* kPass = "data/common/graphic/system/pass.bmp";
constexpr const char* kPassKind1 = "data/common/graphic/system/pass_g.bmp";
constexpr const char* kPanel = "data/common/graphic/system/pass_make.bmp";
constexpr const char* kTextSheet = "data/common/graphic/system/text.bmp";
constexpr const char* kMarkSheet = "data/common/graphic/system/cursor.bmp";
constexpr const char* kFirstKindFrames = "data/common/graphic/system/select.bmp";
constexpr const char* kLettering = "data/common/graphic/ed/presented.bmp";
// The screens' help lines are written at twice the font's size.
constexpr int kHelpScale = 2;

class SimScreenWordsTest : public SimFixture {
 protected:
  // The last frame that drew `shown`, painting only the pictures named.
  SamplePicture lastFrame(const Sim::Options& given, const std::set<std::string>& painted, const std::string& shown,
                          int lastScene) {
    ScreenCanvas kit(painted);
    out.str({});
    err.str({});
    const Sim::Outcome outcome = Sim::Run(given, out, err, kit);
    EXPECT_EQ(outcome.exitCode, Sim::kExitOk) << err.str();
    EXPECT_EQ(outcome.lastScene, lastScene);
    return kit.lastFrameWith(shown);
  }
};

// After every boss the clear screen shows the password on the entry's own
// picture: the help on it tells what to do with the marks shown, and the
// entry's buttons under a heading of their own, not an order to enter the
// password the screen is showing.
TEST_F(SimScreenWordsTest, TheClearScreenAndThePasswordEntrySayWhatHoldsOnBoth) {
  Sim::Options clear = options();
  clear.digest = false;
  clear.buttonsFile = std::string(YMB_SAMPLE_REPLAYS_DIR) + "/stage1-kind0.txt";
  const SamplePicture cleared = lastFrame(clear, {kPass, kTextSheet}, kPass, ToInt(SceneId::ClearScene));
  ASSERT_GT(cleared.width, 0) << "the clear screen drew no password picture";
  EXPECT_TRUE(ShowsWords(cleared, "NOTE THE MARKS SHOWN", kHelpScale));
  EXPECT_TRUE(ShowsWords(cleared, "TO ENTER THEM:", kHelpScale));
  EXPECT_FALSE(ShowsWords(cleared, "ENTER THE MARKS", kHelpScale));
  EXPECT_FALSE(ShowsWords(cleared, "THE GAME SHOWED", kHelpScale));

  // The entry, on each picture it loads, still names every button it takes.
  for (const auto& [kind, picture] : {std::pair{0, kPass}, std::pair{1, kPassKind1}}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    Sim::Options entry = sampleStart(Sim::StartScene::Title, "menus-kind" + std::to_string(kind) + ".txt");
    entry.digest = false;
    entry.playerKind = kind;
    const SamplePicture entered = lastFrame(entry, {picture, kTextSheet}, picture, ToInt(SceneId::MainScene));
    ASSERT_GT(entered.width, 0) << "the entry drew no password picture";
    for (const char* words : {"TO ENTER THEM:", "ARROWS: MOVE", "OK: MARK", "CANCEL: CLEAR", "START: GO ON",
                              "END: BACK TO THE TITLE"})
      EXPECT_TRUE(ShowsWords(entered, words, kHelpScale)) << words;
  }
}

// A game over before stage 2 shows the grid empty (the entry would refuse
// it): the panel says what marks are for and what no marks mean.
TEST_F(SimScreenWordsTest, TheGameOversPanelSaysWhatAnEmptyGridMeans) {
  // Stage 1's start room: three walks into the needle under the coin, then
  // the game over's picture and its password.
  std::string text = "0 *250\n";
  for (int life = 0; life < 3; ++life) text += "12 *200\n0 *500\n";
  text += "0 *300\n";
  write("needle.txt", text);
  Sim::Options given = options();
  given.digest = false;
  given.buttonsFile = path("needle.txt");
  const SamplePicture shown = lastFrame(given, {kPanel, kMarkSheet, kTextSheet}, kPanel,
                                        ToInt(SceneId::GameoverScene));
  ASSERT_GT(shown.width, 0) << "the game over never showed its password";
  // No mark over the grid: the panel shows through as it is.
  const SamplePicture panel = ReadSamplePicture(SamplePath(kPanel));
  ASSERT_GT(panel.width, 0);
  int marked = 0;
  for (int y = 92; y < 332; ++y)
    for (int x = 48; x < 288; ++x) marked += shown.at(x, y) != panel.at(x, y) ? 1 : 0;
  EXPECT_EQ(marked, 0);
  EXPECT_TRUE(ShowsWords(shown, "MARKS: ENTER THEM AT THE TITLE", kHelpScale));
  EXPECT_TRUE(ShowsWords(shown, "NO MARKS: NOTHING TO KEEP YET", kHelpScale));
}

// The first character's second select page draws no cell of its own: its
// centre, where the cursor starts, holds a map of the page, each of the four
// stages' numbers placed as its cell lies from the centre.
TEST_F(SimScreenWordsTest, TheFirstKindsSecondSelectPageShowsWhereItsStagesAre) {
  // From the title: up to its last entry, PAUSE opens the stage-jump page at
  // stage 10, down to 11, START: the select's second page.
  Sim::Options given = options();
  given.digest = false;
  given.start = Sim::StartScene::Title;
  write("jump.txt", "0 *150\n48 *2\n0 *10\n49152 *2\n0 *10\n192 *2\n0 *10\n12288 *2\n0 *150\n");
  given.buttonsFile = path("jump.txt");
  const SamplePicture page = lastFrame(given, {}, kFirstKindFrames, ToInt(SceneId::SelectScene));
  ASSERT_GT(page.width, 0) << "the page drew nothing of its frame sheet";
  struct Place {
    int stage;
    int cell;
    int x;
    int y;
  };
  std::vector<Place> places;
  for (int cell = 0; cell < SelectScene::Impl::kCells; ++cell) {
    const int stage = SelectScene::Impl::CellStage(cell, true);
    if (stage == 0) continue;
    const auto found = FindWords(page, std::to_string(stage), kHelpScale);
    ASSERT_EQ(found.size(), 1u) << "stage " << stage;
    places.push_back({stage, cell, found[0].first, found[0].second});
  }
  ASSERT_EQ(places.size(), 4u);
  const auto side = [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); };
  for (const Place& a : places)
    for (const Place& b : places) {
      if (a.stage == b.stage) continue;
      SCOPED_TRACE("stages " + std::to_string(a.stage) + " and " + std::to_string(b.stage));
      // Left of, right of or in line with each other, as their cells are.
      const int column = side(a.cell % 3, b.cell % 3), row = side(a.cell / 3, b.cell / 3);
      if (column == 0) EXPECT_LE(std::abs(a.x - b.x), 4);
      else EXPECT_EQ(side(a.x, b.x), column);
      if (row == 0) EXPECT_LE(std::abs(a.y - b.y), 4);
      else EXPECT_EQ(side(a.y, b.y), row);
    }
}

// The ending closes on the lettering (both endings' last figure), held until
// START: its last frame says so.
TEST_F(SimScreenWordsTest, TheStaffRollsLastFrameSaysStartGoesOn) {
  Sim::Options given = sampleStart(Sim::StartScene::Epilogue, "ending-kind0.txt");
  given.digest = false;
  const SamplePicture last = lastFrame(given, {kLettering}, kLettering, ToInt(SceneId::EndScene));
  ASSERT_GT(last.width, 0) << "the lettering was never drawn";
  EXPECT_TRUE(ShowsWords(last, "PRESS START", kHelpScale));
}

}  // namespace
}  // namespace YMB::Testing
