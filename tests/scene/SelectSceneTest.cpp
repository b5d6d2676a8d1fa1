// The stage select and the boss presentation through the scene driver.
#include "scene/SelectScene.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneDriver.h"
#include "app/state/PlayerKind.h"
#include "app/resources/CommonResources.h"
#include "app/resources/SceneResources.h"
#include "app/stagedraw/SpriteFields.h"
#include "scene/DecisionScene.h"
#include "world/ParticleStageValues.h"
#include "world/ITask.h"

namespace YMB {
namespace {

using Testing::Popped;
using Testing::Pushed;
using ::testing::ElementsAre;

class SelectSceneTest : public Testing::SceneDriver {
 protected:
  void clearBossStages(std::initializer_list<int> stages) {
    for (int stage : stages) player().weaponRecords[static_cast<std::size_t>(stage - 1)].owned = 1;
  }
  void clearAllBossStages() { clearBossStages({2, 3, 4, 5, 6, 7, 8, 9}); }
  SelectScene::Impl& select() { return topAs<SelectScene::Impl>(); }

  // Moves the cursor from the centre to the cell and pushes START.
  void choose(int cell) {
    const int row = cell / 3 - 1, column = cell % 3 - 1;
    if (row < 0) pushAt(Input::kUp, scriptFrame);
    if (row > 0) pushAt(Input::kDown, scriptFrame);
    run(2);
    if (column < 0) pushAt(Input::kLeft, scriptFrame);
    if (column > 0) pushAt(Input::kRight, scriptFrame);
    run(2);
    pushAt(Input::kStart, scriptFrame);
    run(3);
  }
};

TEST_F(SelectSceneTest, CellsNameTheirStagesOnBothPages) {
  const int first[9] = {2, 3, 4, 5, 10, 6, 7, 8, 9};
  const int second[9] = {0, 10, 0, 12, 0, 11, 0, 13, 0};
  for (int cell = 0; cell < 9; ++cell) {
    EXPECT_EQ(SelectScene::Impl::CellStage(cell, false), first[cell]) << cell;
    EXPECT_EQ(SelectScene::Impl::CellStage(cell, true), second[cell]) << cell;
  }
  EXPECT_EQ(SelectScene::Impl::CellStage(-1, false), 0);
  EXPECT_EQ(SelectScene::Impl::CellStage(9, true), 0);
}

TEST_F(SelectSceneTest, CursorWrapsWithinRowsAndColumns) {
  struct Case {
    int from, direction, to;
  };
  const Case cases[] = {{3, 0, 5}, {5, 1, 3}, {4, 0, 3}, {1, 2, 7}, {7, 3, 1}, {0, 2, 6}, {8, 3, 2}, {4, 3, 7}};
  for (const Case& c : cases) EXPECT_EQ(SelectScene::Impl::MovedCursor(c.from, c.direction), c.to) << c.from;
}

class SelectChoiceTest : public SelectSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SelectChoiceTest, AnUnclearedBossStageLeadsToItsPresentation) {
  start(SceneId::SelectScene);
  run(1);
  choose(GetParam().first);
  EXPECT_EQ(topId(), SceneId::DecisionScene);
  EXPECT_EQ(State().stage.number, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Cells, SelectChoiceTest,
                         ::testing::Values(std::pair{0, 2}, std::pair{1, 3}, std::pair{2, 4}, std::pair{3, 5},
                                           std::pair{5, 6}, std::pair{6, 7}, std::pair{7, 8}, std::pair{8, 9}));

TEST_F(SelectSceneTest, ClearedStagesAndTheEarlyCentreRefuseStart) {
  clearBossStages({3});
  start(SceneId::SelectScene);
  run(1);
  pushAt(Input::kStart, scriptFrame);  // the centre
  run(2);
  EXPECT_EQ(topId(), SceneId::SelectScene);
  choose(1);  // stage 3, cleared
  EXPECT_EQ(topId(), SceneId::SelectScene);
  EXPECT_EQ(select().cursor, 1);
}

TEST_F(SelectSceneTest, AllEightClearedFirstCentreChoiceOpensTheGroupDemoThenThePageTwo) {
  clearAllBossStages();
  start(SceneId::SelectScene);
  EXPECT_FALSE(select().secondPage);
  run(1);
  // The flashing intro takes no input.
  pushAt(Input::kStart, scriptFrame);
  run(2);
  EXPECT_EQ(topId(), SceneId::SelectScene);
  run(20);
  choose(4);
  EXPECT_EQ(topId(), SceneId::VdStartScene);
  EXPECT_EQ(State().shell.progressFlags.flagD, 1);
  EXPECT_EQ(State().stage.number, 10);

  master.popAll();
  start(SceneId::SelectScene);
  EXPECT_TRUE(select().secondPage);
}

TEST_F(SelectSceneTest, SecondPageStagesAndRefusedCorners) {
  clearAllBossStages();
  State().shell.progressFlags.flagD = 1;
  State().shell.progressFlags.cleared12 = 1;
  struct Case {
    int cell;
    bool leaves;
    int stage;
  };
  const Case cases[] = {{1, true, 10}, {5, true, 11}, {7, true, 13}, {3, false, 0}};
  for (const Case& c : cases) {
    master.popAll();
    start(SceneId::SelectScene);
    ASSERT_TRUE(select().secondPage);
    run(25);
    choose(c.cell);
    EXPECT_EQ(topId() == SceneId::DecisionScene, c.leaves) << c.cell;
    if (c.leaves) {
      EXPECT_EQ(State().stage.number, c.stage) << c.cell;
    }
  }
  // A move onto a corner stays put.
  master.popAll();
  start(SceneId::SelectScene);
  run(25);
  pushAt(Input::kUp, scriptFrame);
  run(2);
  EXPECT_EQ(select().cursor, 1);
  pushAt(Input::kLeft, scriptFrame);
  run(2);
  EXPECT_EQ(select().cursor, 1);
}

TEST_F(SelectSceneTest, ShadowNeedsAHeightAndALandingHeight) {
  EXPECT_FALSE(BossShadow(100.0, 0).has_value());
  EXPECT_FALSE(BossShadow(0.0, 200).has_value());
  EXPECT_FALSE(BossShadow(-5.0, 200).has_value());
  const auto square = BossShadow(100.0, 200);
  ASSERT_TRUE(square.has_value());
  EXPECT_EQ(square->side, 40);
  EXPECT_EQ(square->x, 296);
  EXPECT_EQ(square->y, 257);
}

// The right strip scrolls the background's rows and shows them mirrored
// below the middle line: every screen row of the strip is drawn, the upper
// half from row c on (wrapping at 480), the lower half its mirror image.
TEST_F(SelectSceneTest, RightStripCoversEveryRowWithItsMirrorBelow) {
  start(SceneId::SelectScene);
  run(1);
  for (int blink : {0, 60, 119, 120, 121, 180, 239}) {
    const int c = 2 * blink;
    select().blinkCounter = blink;
    kit.clearCalls();
    select().draw();
    std::array<int, 480> source;
    source.fill(-1);
    for (const std::string& call : kit.callsStartingWith({"KitDrawImagePart(360, ", "KitDrawImagePartStretched(360, "})) {
      std::vector<int> v;
      for (const char* at = std::strchr(call.c_str(), '(') + 1; *at != '\0';) {
        char* end = nullptr;
        v.push_back(static_cast<int>(std::strtol(at, &end, 10)));
        at = end;
        while (*at == ',' || *at == ' ' || *at == ')') ++at;
      }
      const bool flipped = call.rfind("KitDrawImagePartStretched(", 0) == 0;
      if (v[flipped ? 4 : 2] != 360) continue;  // a transition's band, not the strip
      if (!flipped) {  // x, y, srcX, srcY, width, height, ...
        for (int k = 0; k < v[5]; ++k) source.at(static_cast<std::size_t>(v[1] + k)) = v[3] + k;
      } else {  // x1, y1, x2, y2, srcX, srcY, width, height: y1 below y2 is a vertical flip
        ASSERT_GE(v[1], v[3]) << call;
        for (int k = 0; k < v[7]; ++k) source.at(static_cast<std::size_t>(v[3] + k)) = v[5] + v[7] - 1 - k;
      }
    }
    for (int y = 0; y < 240; ++y) {
      EXPECT_EQ(source[static_cast<std::size_t>(y)], (c + y) % 480) << "c " << c << ", row " << y;
      EXPECT_EQ(source[static_cast<std::size_t>(479 - y)], (c + y) % 480) << "c " << c << ", row " << 479 - y;
    }
  }
}

class DecisionSceneTest : public Testing::SceneDriver {
 protected:
  DecisionSceneTest() { State().stage.number = 2; }
  DecisionScene::Impl& decision() { return topAs<DecisionScene::Impl>(); }
  // Kit calls that name the text (a picture's path in its load or its log line).
  int callsNaming(const std::string& text) const {
    int count = 0;
    for (const std::string& call : kit.calls()) count += call.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
};

TEST_F(DecisionSceneTest, StagePlayFollowsAfter291FramesWithTheWait) {
  kit.advanceTimeMs(5000);
  start(SceneId::DecisionScene);
  EXPECT_EQ(State().stage.loadTimes.minimumLoadMs, 6500u);
  EXPECT_EQ(State().stage.loadTimes.loadStartMs, KitGetTimeMs());
  EXPECT_EQ(runUntilChange(400), 292);
  EXPECT_EQ(topId(), SceneId::MainScene);
  EXPECT_EQ(State().stage.gameMode, GameMode::Ready);
  EXPECT_EQ(State().stage.loadState, StageLoadState::NotLoaded);
}

// OK held on entry chooses the crosses, else the stars: the choice is kept
// in the world's stage values, the chosen picture is loaded and the 42
// sparkles are made, drawing it.
TEST_F(DecisionSceneTest, OkHeldOnEntryChoosesTheCrossesInTheWorldsStageValues) {
  for (const bool okHeld : {false, true}) {
    SCOPED_TRACE(okHeld);
    master.popAll();
    kit.clearCalls();
    if (okHeld) hold(Input::kOk, scriptFrame, scriptFrame + 5);
    start(SceneId::DecisionScene);
    run(1);
    EXPECT_EQ(decision().world().stageData().particleValues.crossF, okHeld);
    EXPECT_GT(callsNaming(okHeld ? "effect/cross.bmp" : "effect/star.bmp"), 0);
    EXPECT_EQ(callsNaming(okHeld ? "effect/star.bmp" : "effect/cross.bmp"), 0);
    int sparkles = 0;
    decision().world().forEachTask(
        [&](ITask& task) { sparkles += task.isParticle() && task.c_num == DecisionScene::Impl::kSparkleKind ? 1 : 0; },
        nullptr);
    EXPECT_EQ(sparkles, 42);
    // Once set up they draw the picture the choice loaded, not the common cross.
    run(1);
    const int* chosen = decision().world().stageData().particleValues.sparklePicture;
    ASSERT_NE(chosen, nullptr);
    EXPECT_NE(*chosen, -1);
    decision().world().forEachTask(
        [&](ITask& task) {
          if (task.isParticle() && task.c_num == DecisionScene::Impl::kSparkleKind) {
            EXPECT_EQ(static_cast<const ITaskDrawable&>(task).sprite.picture, chosen);
          }
        },
        nullptr);
  }
}

// The boss figure keeps its landing height; while it falls from the top of
// the screen its shadow grows on the floor under it, subtracted.
TEST_F(DecisionSceneTest, TheFallingBossCastsItsShadow) {
  start(SceneId::DecisionScene);
  run(1);
  const std::shared_ptr<ITask> figure = decision().boss.lock();
  ASSERT_NE(figure, nullptr);
  const int landing = DecisionScene::Impl::LandingYOf(*figure);
  EXPECT_GT(landing, 0);
  int shadows = 0;
  for (int frame = 0; frame < 120; ++frame) {
    kit.clearCalls();
    run(1);
    const double y = static_cast<const ITaskDrawable&>(*figure).sprite.y;
    const auto square = BossShadow(y, landing);
    if (!square) continue;
    ++shadows;
    EXPECT_EQ(countCalls("KitSetBlendMode(" + std::to_string(ALPHA_DELETE)), 1) << "frame " << frame;
  }
  EXPECT_GT(shadows, 0);
}

// The boss figure draws the picture the scene loads: the scene loads it
// where the figure looks it up by its path. Stage 10 shows the second
// character a boss it does not know.
TEST_F(DecisionSceneTest, TheBossFigureDrawsThePictureTheSceneLoaded) {
  struct Case {
    int stage;
    PlayerKind kind;
    const char* picture;
  };
  for (const Case& c : {Case{2, PlayerKind::First, "data/common/graphic/enemy/boss_hosvek.bmp"},
                        Case{10, PlayerKind::Second, "data/common/graphic/decision/unbekannt.bmp"}}) {
    SCOPED_TRACE(c.picture);
    master.popAll();
    State().stage.number = c.stage;
    State().player.kind = c.kind;
    start(SceneId::DecisionScene);
    const int loaded = State().stage.fixedResources.handle(c.picture);
    EXPECT_NE(loaded, -1);
    const std::shared_ptr<ITask> figure = decision().boss.lock();
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(figure->isDrawable());
    const int* drawn = static_cast<const ITaskDrawable&>(*figure).sprite.picture;
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(*drawn, loaded);
  }
}

}  // namespace
}  // namespace YMB
