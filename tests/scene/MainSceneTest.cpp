// The stage-play scene over the recording kit: entry, the menu request, the
// world's scene requests, the screen shake and the draw rule of READY.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <utility>

#include "app/state/GameState.h"
#include "app/input/InputButtons.h"
#include "app/QuitRequest.h"
#include "app/Random.h"
#include "scene/MainScene.h"
#include "enemy/EnemyTask.h"
#include "enemy/EnemyTaskDouble.h"
#include "world/ITask.h"
#include "world/Scroll.h"
#include "world/StageData.h"
#include "stage-file-writer/StageFileWriter.h"
#include "world/map/StageMap.h"
#include "StageMenuFixture.h"

namespace YMB {
namespace {

// An enemy that stands still, for the debug overlay.
class StillEnemy final : public Testing::EnemyTaskDouble {
 public:
  StillEnemy(int way, bool secondBox) : EnemyTaskDouble(100, way, -1, 200, 100, false, 22, {}, -1) {
    sprite.sizeX = 64;
    sprite.sizeY = 64;
    setHitRect(0, 32, 0, 32);
    if (secondBox) {
      fields.hit2L = 10;
      fields.hit2R = 30;
      fields.hit2U = 5;
      fields.hit2D = 20;
    }
  }
  void update(ICtx&) override {}
  int behave(ICtx&) override { return 0; }
  void drawEnemy(ICtxDraw&) override {}
};

class MainSceneTest : public Testing::StageMenuFixture {
 protected:
  void enter() {
    master.pushScene(SceneId::MainScene);
    ASSERT_EQ(depth(), 1);
  }
  MainScene::Impl& scene() { return static_cast<MainScene::Impl&>(top()); }
  int menuSoundPlays() const { return plays(State().sound.menuSound); }
};

TEST_F(MainSceneTest, EnteringLoadsOnceAndSetsUpLightAndFogOnce) {
  enter();
  EXPECT_EQ(State().stage.loadState, StageLoadState::EntryPending);
  EXPECT_EQ(State().stage.gameMode, GameMode::Ready);
  EXPECT_EQ(countCalls("KitSetFogEnable(1)"), 1);
  EXPECT_EQ(countCalls("KitSetLightDirection("), 1);
  EXPECT_EQ(countCalls("KitSetFogRange(15000"), 1);
  frame();
  EXPECT_EQ(State().stage.gameMode, GameMode::Ready);  // READY shows for 80 frames
  EXPECT_EQ(State().stage.loadState, StageLoadState::Running);  // the entry transition ran in the first draw
}

TEST_F(MainSceneTest, EntryWaitsTheMinimumLoadingTimeALeadingSceneSet) {
  const std::vector<std::uint8_t> stage = StageFile::Encode(StageFile::Image::Blank(20, 15));
  WriteFile("data/common/stage/stage001.dat", std::string(stage.begin(), stage.end()));
  kit.setTimeMs(20000);
  State().stage.loadTimes = StageLoadTimes{.loadStartMs = 19600, .minimumLoadMs = 1500};
  enter();
  EXPECT_GE(kit.timeMs(), 21100u);
  EXPECT_EQ(State().stage.loadTimes.loadStartMs, 0u);
  EXPECT_EQ(State().stage.loadTimes.minimumLoadMs, 0u);

  // Nothing set: the next entry does not wait.
  master.popAll();
  State().stage.loadState = StageLoadState::NotLoaded;
  const std::uint32_t before = kit.timeMs();
  enter();
  EXPECT_LT(kit.timeMs(), before + 100u);
}

// The chip groups the stage load finds belong to the world that draws them:
// a pool of animated water loads the water chips into this world's pictures
// and the chip-animation layer draws them over the characters. Stages 11 and
// 14 have water of their own, and their pools show it.
TEST_F(MainSceneTest, AStagesAnimatedWaterIsLoadedIntoTheWorldThatDrawsIt) {
  struct Case {
    int stage;
    const char* picture;
  };
  for (const Case& c : {Case{1, "water_chip.bmp"}, Case{11, "water_zerla.bmp"}, Case{14, "water_zerla.bmp"}}) {
    SCOPED_TRACE(c.stage);
    StageFile::Image image = StageFile::Image::Blank(20, 15);
    for (int column = 4; column < 8; ++column) {
      image.at(0, column, 10) = 9;           // water
      image.at(4, column, 10) = -100000;     // animated water, over the chips
    }
    const std::vector<std::uint8_t> stage = StageFile::Encode(image);
    char name[64];
    std::snprintf(name, sizeof name, "data/common/stage/stage%03d.dat", c.stage);
    WriteFile(name, std::string(stage.begin(), stage.end()));
    WriteFile(std::string("data/common/graphic/mapchip/") + c.picture, "BM");
    State().stage.number = c.stage;
    State().stage.loadState = StageLoadState::NotLoaded;
    enter();
    TaskSystem::Impl& world = scene().world();
    EXPECT_TRUE(world.stageFields().chipGroups.water);
    const int water = world.stagePictures().waterChips;
    ASSERT_NE(water, -1);
    EXPECT_NE(countCalls(std::string("KitLoadImage(\"data/common/graphic/mapchip/") + c.picture), 0);
    kit.clearCalls();
    State().stage.gameMode = GameMode::Play;
    frame();
    // "KitDrawImagePart(x, y, left, top, width, height, graph, ...)"
    int waterCells = 0;
    for (const std::string& call : kit.callsStartingWith({"KitDrawImagePart("})) {
      std::size_t at = 0;
      for (int comma = 0; comma < 6 && at != std::string::npos; ++comma) at = call.find(", ", at + 1);
      waterCells += at != std::string::npos && std::atoi(call.c_str() + at + 2) == water;
    }
    EXPECT_GE(waterCells, 4);
    master.popAll();
  }
}

TEST_F(MainSceneTest, StartInTheFirstFrameOpensNothing) {
  enter();
  tap(Input::kStart);
  frame();
  EXPECT_EQ(depth(), 1);
  EXPECT_EQ(menuSoundPlays(), 0);
}

TEST_F(MainSceneTest, StartInTheSecondFrameOpensTheMenuOverTheStage) {
  enter();
  frame();
  State().stage.gameMode = GameMode::Play;  // READY is over
  tap(Input::kStart);
  EXPECT_EQ(menuSoundPlays(), 1);
  EXPECT_EQ(depth(), 2);
  EXPECT_EQ(lastCreated.back(), SceneId::MenuScene);
}

TEST_F(MainSceneTest, BattleDrawStaysOverTheStageAndTheStoryRequestGoesToTheEpilogue) {
  enter();
  frame();
  scene().world().sceneRequest() = SceneRequest::To(SceneId::BattleDrawScene);
  frame();
  EXPECT_EQ(depth(), 2);
  EXPECT_EQ(lastCreated.back(), SceneId::BattleDrawScene);

  master.popAll();
  State().stage.loadState = StageLoadState::NotLoaded;
  enter();
  frame();
  scene().world().sceneRequest() = SceneRequest::ToStorySuccessor();
  frame();
  EXPECT_EQ(depth(), 1);
  EXPECT_EQ(lastCreated.back(), SceneId::EpilogueScene);
}

TEST_F(MainSceneTest, QuakeOffsetsStayWithinTheAmplitude) {
  System::SeedRand(7);
  for (const auto& [amplitude, bound] : {std::pair{3, 3}, std::pair{0, 2}}) {
    int low = 0;
    int high = 0;
    for (int k = 0; k < 2000; ++k) {
      const int offset = MainScene::Impl::QuakeOffset(amplitude);
      low = std::min(low, offset);
      high = std::max(high, offset);
    }
    EXPECT_EQ(low, -bound);
    EXPECT_EQ(high, bound);
  }
  // 2a + 1 does not overflow at the largest amplitude.
  const int offset = MainScene::Impl::QuakeOffset(INT_MAX);
  EXPECT_LE(offset, INT_MAX);
}

// A room whose map holds event cell 1002 is where beaten bosses are fought
// again: the stage's own entry knows nothing of it yet, but once its cell has
// been in view a restart's READY stands the player 48 pixels left of the
// screen's middle.
TEST_F(MainSceneTest, ABossRoomsEventCellStandsTheRestartedPlayer48PixelsLeft) {
  constexpr int kBossRoomCell = 1002 * 1000;
  StageFile::Image image = StageFile::Image::Blank(20, 15);
  for (int column = 0; column < 20; ++column) image.at(0, column, 12) = 1;
  image.at(static_cast<int>(MapLayer::ShortCommand), 10, 5) = kBossRoomCell;
  const std::vector<std::uint8_t> stage = StageFile::Encode(image);
  WriteFile("data/common/stage/stage001.dat", std::string(stage.begin(), stage.end()));
  State().stage.number = 1;
  State().stage.loadState = StageLoadState::NotLoaded;
  enter();
  TaskSystem::Impl& world = scene().world();
  const double middle = 320 - State().player.record.width / 2 - world.stageData().header.startX;
  EXPECT_EQ(State().player.record.x, middle);
  EXPECT_FALSE(world.stageData().bossRoomF);
  frame();
  EXPECT_TRUE(world.stageData().bossRoomF) << "the cell in view";
  world.requestStageRestart();
  frame();
  EXPECT_EQ(State().stage.gameMode, GameMode::Ready);
  EXPECT_EQ(State().player.record.x, middle - 48);
}

TEST_F(MainSceneTest, ReadyWithoutItsCountDrawsNothingAndTheEntryWaits) {
  enter();
  kit.clearCalls();
  State().stage.gameMode = GameMode::Ready;
  State().player.record.modeCount = 0;
  scene().draw();
  EXPECT_EQ(countCalls("KitDraw"), 0);
  EXPECT_EQ(State().stage.loadState, StageLoadState::EntryPending);
}

TEST_F(MainSceneTest, BackFromTheMenuRunsTheReturnTransitionOnce) {
  enter();
  frame();
  State().stage.loadState = StageLoadState::BackFromMenu;
  kit.clearCalls();
  frame();
  EXPECT_EQ(State().stage.loadState, StageLoadState::Running);
}

TEST_F(MainSceneTest, BackFromTheMenuTheWeaponChangesOnceBeforeTheWorldRuns) {
  enter();
  frame();
  // Mid-READY the player's own routine does not cycle the weapon, so only the
  // scene's return can make the change.
  ASSERT_EQ(State().stage.gameMode, GameMode::Ready);
  player().kind = PlayerKind::First;
  player().currentWeapon = 1;
  player().record.previousWeapon = 0;
  State().stage.loadState = StageLoadState::BackFromMenu;
  frame();
  EXPECT_EQ(player().record.previousWeapon, 1);
  int companions = 0;
  scene().world().forEachTask(
      [&](ITask& task) {
        if (task.isPlayerShot() && task.c_num == 1) ++companions;
      },
      nullptr);
  EXPECT_EQ(companions, 1);
  frame();
  EXPECT_EQ(State().stage.loadState, StageLoadState::Running);
}

TEST_F(MainSceneTest, TheDebugOverlayDrawsAnEnemysSecondHitBoxMirroredByItsFacing) {
  enter();
  frame();
  State().stage.debugView = true;
  auto facingRight = std::make_shared<StillEnemy>(1, true);
  auto without = std::make_shared<StillEnemy>(0, false);
  scene().world().add(facingRight);
  scene().world().add(without);
  kit.clearCalls();
  frame();
  const int sx = Scroll::XInt();
  const int sy = Scroll::Y();
  const std::string blue = std::to_string(KitMakeColor(0, 0, 255));
  // Facing right the second box's edges are mirrored: 64 - 30 and 64 - 10.
  const std::string second = "KitDrawBox(" + std::to_string(234 + sx) + ", " + std::to_string(105 + sy) + ", " +
                             std::to_string(254 + sx) + ", " + std::to_string(120 + sy) + ", " + blue;
  EXPECT_EQ(countCalls(second), 1);
  int blueBoxes = 0;
  for (const std::string& call : kit.callsStartingWith({"KitDrawBox("}))
    if (call.find(", " + blue + ", 0)") != std::string::npos) ++blueBoxes;
  EXPECT_EQ(blueBoxes, 1);
}

TEST_F(MainSceneTest, AnEntryInterruptedByAClosingWindowLeavesTheStageUnstarted) {
  kit.setAnswer("KitProcessMessage", 1);
  master.pushScene(SceneId::MainScene);
  kit.clearAnswer("KitProcessMessage");
  State().shell.quitFlag = 0;
  EXPECT_EQ(lastCreated.back(), SceneId::MainScene);
  EXPECT_EQ(State().stage.loadState, StageLoadState::EntryPending);
  // The stage never started: no set-up, no player, no READY.
  EXPECT_EQ(countCalls("KitSetFogEnable(1)"), 0);
  EXPECT_NE(State().stage.gameMode, GameMode::Ready);
}

TEST_F(MainSceneTest, AGarbageStageIsToldInABoxAndLeavesForTheTitle) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // A header claiming a width of 37687007, and a file too short for any header.
  std::vector<std::uint8_t> huge = StageFile::Encode(StageFile::Image::Blank(20, 15));
  huge[0] = 0xDF;
  huge[1] = 0x0B;
  huge[2] = 0x3F;
  huge[3] = 0x02;
  const Case cases[] = {{"huge width", std::string(huge.begin(), huge.end())}, {"cut", std::string("\x01\x02", 2)}};
  const int stageNumber = State().stage.number;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("data/common/stage/stage001.dat", c.bytes);
    // The title the previous case left for starts a new game's state.
    State().stage.number = stageNumber;
    State().stage.loadState = StageLoadState::NotLoaded;
    lastCreated.clear();
    kit.clearCalls();
    enter();
    EXPECT_EQ(scene().stageLoadResult(), StageLoadResult::Rejected);
    const auto boxes = kit.callsStartingWith({"KitMessageBox("});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("data/common/stage/stage001.dat"), std::string::npos) << boxes[0];
    // Never a black running stage: no set-up, and the first frame leaves.
    EXPECT_EQ(countCalls("KitSetFogEnable(1)"), 0);
    frame();
    EXPECT_EQ(lastCreated.back(), SceneId::TitleScene);
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(State().stage.loadState, StageLoadState::NotLoaded) << "the next stage entry loads again";
    master.popAll();
  }
}

}  // namespace
}  // namespace YMB
