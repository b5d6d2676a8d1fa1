// The story scenes without their directors: what each loads and creates,
// how START and the world's request lead on, the epilogue's and the ending's
// event lock, and the flight's stage counter.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "SceneDriver.h"
#include "app/replay/ReplayState.h"
#include "binding/ScriptManager.h"
#include "scene/story/EndingScene.h"
#include "scene/story/EpilogueScene.h"
#include "scene/story/StoryDemoScenes.h"
#include "scene/map/UfoScene.h"
#include "app/stagedraw/SpriteFields.h"
#include "world/ITask.h"

namespace YMB {
namespace {

class StoryScenesTest : public Testing::SceneDriver {
 protected:
  StoryScenesTest() { State().shell.progressFlags.storyMode = 0; }

  WorldSceneImpl& worldScene() { return topAs<WorldSceneImpl>(); }
  int& eventLock() { return player().record.controlStop; }
};

TEST_F(StoryScenesTest, EachDemoPicksItsDirectorByPlayerKind) {
  struct Case {
    SceneId id;
    PlayerKind kind;
    int director;
    int longId;
  };
  for (const Case& c : {Case{SceneId::ZerlaStartScene, PlayerKind::Third, 16600, 1}, Case{SceneId::ZerlaStartScene, PlayerKind::First, 16900, 1},
                        Case{SceneId::VdStartScene, PlayerKind::Third, 16500, 1}, Case{SceneId::VdStartScene, PlayerKind::First, 16800, 810},
                        Case{SceneId::OpeningScene, PlayerKind::Second, 16700, 1}, Case{SceneId::OpeningScene, PlayerKind::First, 16000, 810},
                        Case{SceneId::Epilogue2Scene, PlayerKind::Third, 13100, 1}, Case{SceneId::Epilogue2Scene, PlayerKind::Second, 13500, 1}}) {
    player().kind = c.kind;
    const StoryDemoImpl::Setting setting = StoryDemoImpl::SettingFor(c.id);
    EXPECT_EQ(setting.director, c.director) << ToInt(c.id);
    EXPECT_EQ(setting.longId, c.longId) << ToInt(c.id);
  }
}

TEST_F(StoryScenesTest, StartSkipsOnTheFirstFrameInArcadeModeOnly) {
  struct Case {
    SceneId id, next;
  };
  for (const Case& c : {Case{SceneId::OpeningScene, SceneId::PrologueScene}, Case{SceneId::ZerlaStartScene, SceneId::UfoScene},
                        Case{SceneId::VdStartScene, SceneId::SelectScene}, Case{SceneId::Epilogue2Scene, SceneId::EndingScene}}) {
    State().shell.progressFlags.storyMode = 1;
    pushAt(Input::kStart, scriptFrame);
    start(c.id);
    EXPECT_EQ(runUntilChange(3), -1) << ToInt(c.id);
    master.popAll();

    State().shell.progressFlags.storyMode = 0;
    pushAt(Input::kStart, scriptFrame);
    start(c.id);
    EXPECT_EQ(runUntilChange(3), 1) << ToInt(c.id);
    EXPECT_EQ(topId(), c.next);
    master.popAll();
  }
}

TEST_F(StoryScenesTest, TheWorldsRequestLeadsToTheNextScene) {
  State().shell.progressFlags.storyMode = 1;
  start(SceneId::OpeningScene);
  run(2);
  // It starts dark; its director lifts the dark a little every frame.
  EXPECT_GT(worldScene().world().stageData().drawFields.darkAlpha, 0.95f);
  EXPECT_LE(worldScene().world().stageData().drawFields.darkAlpha, 1.0f);
  EXPECT_EQ(State().stage.number, 0);
  worldScene().world().requestNextScene();
  EXPECT_EQ(runUntilChange(2), 1);
  EXPECT_EQ(topId(), SceneId::PrologueScene);
}

TEST_F(StoryScenesTest, SecondEpilogueStartsWhiteWithItsSnow) {
  State().shell.progressFlags.storyMode = 1;
  start(SceneId::Epilogue2Scene);
  run(1);
  const StageData& data = worldScene().world().stageData();
  // Its director has lifted it by one step.
  EXPECT_FLOAT_EQ(data.drawFields.allWhiteAlpha, 0.995f);
  EXPECT_EQ(data.snowEffect, 2);
  EXPECT_TRUE(top().isEndingSequence());
}

TEST_F(StoryScenesTest, SecondEpilogueComesOutOfItsWhite) {
  // The director lifts the white the scene starts under within 200 frames.
  player().kind = PlayerKind::First;
  start(SceneId::Epilogue2Scene);
  run(195);  // before the director's first talk
  const StageData& data = worldScene().world().stageData();
  EXPECT_FLOAT_EQ(data.drawFields.whiteAlpha, 0.0f);
  EXPECT_LT(data.drawFields.allWhiteAlpha, 0.05f);
}

TEST_F(StoryScenesTest, AFlashWaitsForADrawnFrame) {
  State().shell.progressFlags.storyMode = 1;
  start(SceneId::VdStartScene);
  run(1);
  State().stage.flashRequest = true;
  kit.clearCalls();
  run(1);
  EXPECT_FALSE(State().stage.flashRequest);
  EXPECT_EQ(countCalls("KitDrawBox(0, 0, 640, 480, 16777215, 1)"), 1);
}

TEST_F(StoryScenesTest, EpilogueRunsSixteenUpdatesWhileCancelIsHeldAndLeavesOnTheLock) {
  start(SceneId::EpilogueScene);
  run(2);
  auto& epilogue = topAs<EpilogueScene::Impl>();
  EXPECT_EQ(epilogue.stepsLastFrame, 1);
  EXPECT_EQ(State().stage.number, 18);
  hold(Input::kCancel, scriptFrame, scriptFrame + 2);
  run(2);
  EXPECT_EQ(epilogue.stepsLastFrame, 16);
  run(3);  // held, let go, free
  EXPECT_EQ(epilogue.stepsLastFrame, 1);

  eventLock() = 1;
  kit.clearCalls();
  EXPECT_EQ(runUntilChange(2), 1);
  EXPECT_EQ(topId(), SceneId::Epilogue2Scene);
}

TEST_F(StoryScenesTest, EpilogueDuringAPlaybackEndsTheReplay) {
  // Whatever event lock the last stage's clear left behind, the playback
  // leaves for the replay scene and not on into the second epilogue.
  for (const int lockLeft : {0, 1, -1}) {
    State().replay.mode = Replay::kPlayback;
    eventLock() = lockLeft;
    start(SceneId::EpilogueScene);
    EXPECT_EQ(State().replay.mode, Replay::kPlaybackEnded) << lockLeft;
    run(1);
    EXPECT_EQ(topId(), SceneId::ReplayScene) << lockLeft;
    master.popAll();
  }
}

TEST_F(StoryScenesTest, EndingIgnoresStartUntilTheDirectorRaisesTheLock) {
  start(SceneId::EndingScene);
  EXPECT_EQ(eventLock(), -1);
  run(1);
  EXPECT_EQ(eventLock(), 0);  // the fade-in let the director start
  EXPECT_EQ(State().stage.number, 19);
  pushAt(Input::kStart, scriptFrame);
  EXPECT_EQ(runUntilChange(3), -1);
  eventLock() = 1;
  pushAt(Input::kStart, scriptFrame);
  EXPECT_EQ(runUntilChange(3), 1);
  EXPECT_EQ(topId(), SceneId::EndScene);
}

// The staff roll's 42 sparkles draw the stars it loaded.
TEST_F(StoryScenesTest, TheEndingsSparklesAreItsStars) {
  player().kind = PlayerKind::First;
  start(SceneId::EndingScene);
  run(2);
  const int* stars = SceneResources::variable("data/common/graphic/effect/star.bmp");
  int sparkles = 0;
  worldScene().world().forEachTask(
      [&](ITask& task) {
        if (!task.isParticle() || task.c_num != 402) return;
        ++sparkles;
        EXPECT_EQ(static_cast<const ITaskDrawable&>(task).sprite.picture, stars);
      },
      nullptr);
  EXPECT_EQ(sparkles, 42);
}

// The opening's director and puppet pose the player through the record's
// row and column (walking on row 13, backing away on 14); the figure shows
// exactly that cell every frame, and nothing while the column is below 0.
TEST_F(StoryScenesTest, TheOpeningsFigureShowsTheCellItsDirectorPosed) {
  player().kind = PlayerKind::First;
  start(SceneId::OpeningScene);
  run(1);
  constexpr int kBuffer = 901, kSecond = 902, kSpecial = 903;
  State().graphics.playerSheetBuffer = kBuffer;
  State().graphics.playerBomb = kSecond;
  State().graphics.playerSpecialSheet = kSpecial;
  std::set<int> rows;
  for (int frame = 0; frame < 900 && topId() == SceneId::OpeningScene; ++frame) {
    kit.clearCalls();
    run(1);
    const PlayerRecord& record = player().record;
    std::vector<std::string> cells;
    for (const std::string& call : kit.callsStartingWith({"KitDrawImagePart("})) {
      int v[9] = {};
      if (std::sscanf(call.c_str(), "KitDrawImagePart(%d, %d, %d, %d, %d, %d, %d, %d, %d)", &v[0], &v[1], &v[2], &v[3],
                      &v[4], &v[5], &v[6], &v[7], &v[8]) != 9)
        continue;
      if (v[6] == kBuffer || v[6] == kSecond || v[6] == kSpecial)
        cells.push_back(std::to_string(v[6]) + ": " + std::to_string(v[2]) + ", " + std::to_string(v[3]));
    }
    if (record.frame < 0 || record.blinkCount % 6 > 2) {
      EXPECT_TRUE(cells.empty()) << "frame " << frame;
      continue;
    }
    const int sheet = record.pose >= 100 ? kSpecial : record.pose >= 7 ? kSecond : kBuffer;
    const int sheetRow = record.pose >= 100 ? record.pose - 100 : record.pose >= 7 ? record.pose - 7 : record.pose;
    ASSERT_EQ(cells.size(), 1u) << "frame " << frame;
    EXPECT_EQ(cells[0], std::to_string(sheet) + ": " + std::to_string(96 * record.frame) + ", " +
                            std::to_string(96 * sheetRow))
        << "frame " << frame;
    rows.insert(record.pose);
  }
  EXPECT_TRUE(rows.count(13) == 1) << "the walk was never shown";
}

TEST_F(StoryScenesTest, FlightGoesToTheMapWhenTheStageCounterReaches9) {
  start(SceneId::UfoScene);
  run(3);
  EXPECT_EQ(State().stage.number, 14);
  worldScene().world().stageData().worldFrame = 9;
  EXPECT_EQ(runUntilChange(2), 1);
  EXPECT_EQ(topId(), SceneId::MapScene);
}

// The figures read the pictures their scene loaded: the flight's ship and
// beams, the epilogue's castle, a demo's portraits.
TEST_F(StoryScenesTest, FiguresDrawThePicturesTheirSceneLoaded) {
  struct Case {
    SceneId id;
    int figure;
    const char* picture;
  };
  player().kind = PlayerKind::First;
  for (const Case& c : {Case{SceneId::UfoScene, 12060, "data/common/graphic/map/zerla_ufo.bmp"},
                        Case{SceneId::UfoScene, 12070, "data/common/graphic/map/ufo_up.bmp"},
                        Case{SceneId::EpilogueScene, 15000, nullptr},
                        Case{SceneId::ZerlaStartScene, 16900, nullptr}}) {
    start(c.id);
    run(3);
    const ITaskDrawable* found = nullptr;
    worldScene().world().forEachTask(
        [&](ITask& task) {
          if (task.c_num == c.figure && !task.isDead()) found = dynamic_cast<const ITaskDrawable*>(&task);
        },
        nullptr);
    ASSERT_NE(found, nullptr) << c.figure;
    if (c.picture != nullptr) {
      ASSERT_NE(found->sprite.picture, nullptr) << c.figure;
      EXPECT_NE(*found->sprite.picture, -1) << c.figure;
      EXPECT_EQ(*found->sprite.picture, State().stage.fixedResources.handle(c.picture)) << c.figure;
    }
    // Every picture a figure of the scene names is one the scene loaded.
    worldScene().world().forEachTask(
        [&](ITask& task) {
          const auto* drawn = dynamic_cast<const ITaskDrawable*>(&task);
          if (!task.isEnemy() || task.isDead() || drawn == nullptr || drawn->sprite.picture == nullptr) return;
          EXPECT_NE(*drawn->sprite.picture, -1) << ToInt(c.id) << " kind " << task.c_num;
        },
        nullptr);
    master.popAll();
  }
}

// The script host the game always has, made before the scenes and ended
// after them: the third character's world asks its weapon scripts for their
// parameters as it is set up.
struct ScriptHostFirst {
  ScriptManager scripts;
};

class StoryScenesWithScriptsTest : protected ScriptHostFirst, public StoryScenesTest {};

// A scene left and entered again in one process plays as the first time:
// nothing of the first world's scripts is kept or lost for the second.
TEST_F(StoryScenesWithScriptsTest, EachDemoCanBeEnteredTwiceByEveryKind) {
  for (const PlayerKind kind : {PlayerKind::First, PlayerKind::Second, PlayerKind::Third}) {
    for (const SceneId id : {SceneId::Epilogue2Scene, SceneId::VdStartScene, SceneId::ZerlaStartScene, SceneId::OpeningScene}) {
      for (int entry = 0; entry < 2; ++entry) {
        player().kind = kind;
        State().shell.progressFlags.storyMode = 1;
        start(id);
        run(300);
        ASSERT_FALSE(master.stack().empty());
        EXPECT_EQ(ids[master.stack().front().get()], id) << ToInt(id) << " kind " << ToInt(kind) << " entry " << entry;
        master.popAll();
      }
    }
  }
}

}  // namespace
}  // namespace YMB
