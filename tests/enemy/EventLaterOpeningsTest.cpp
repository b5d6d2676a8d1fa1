// The group's and the final part's openings: each director runs to one
// scene request, asks for its talks in order, and pans the camera over
// portraits pinned to their world columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "EventFixture.h"

namespace YMB {
namespace {

// A talk enters talks once, in the order asked for, however many frames it stays up. sceneRequests
// counts separate raises, so 1 means the director asked for the next scene exactly once.
struct LaterOpeningRun {
  std::vector<int> talks;
  int sceneRequests = 0;
};

class LaterOpeningsTest : public Testing::EventFixture {
 protected:
  void SetUp() override {
    EventFixture::SetUp();
    world->startDemoWorld();
    State().stage.gameMode = GameMode::Play;
    PlayerRecord& player = State().player.record;
    player.width = 96;
    player.height = 96;
    player.way = 1;  // as the scenes' player reset leaves it
    player.vy = 0.0;
    // Full darkness is 1.0, so a director that fades in has something to fade from.
    world->stageData().drawFields.darkAlpha = 1.0f;
  }

  // In story mode a talk ends `talkFrames` frames after it was asked for.
  LaterOpeningRun run(int frames, int talkFrames = 1, const std::function<void()>& each = {}) {
    LaterOpeningRun result;
    // Frames the current talk has been up. Its id is recorded only at age 0, so a talk held for
    // many frames is still listed once.
    int talkAge = 0;
    for (int frame = 0; frame < frames; ++frame) {
      update();
      // The callback comes before the talk and scene handling, so it still sees a talk in the
      // frame it was asked for, even when talkFrames is 1 and the talk ends in that same frame.
      if (each) each();
      if (State().talk.id != -1) {
        if (talkAge == 0) result.talks.push_back(State().talk.id);
        if (++talkAge >= talkFrames) {
          endTalk();
          talkAge = 0;
        }
      }
      if (world->sceneRequest().raised) {
        ++result.sceneRequests;
        // Cleared so that a second raise is counted as a new one; left standing, the same request
        // would be counted again every frame.
        world->sceneRequest() = {};
      }
    }
    return result;
  }

  // Walks all tasks and keeps the last living one of this kind, or returns null. The cast is
  // unchecked, so ask only for kinds that are EnemyStatic.
  EnemyStatic* find(int kind) {
    EnemyStatic* found = nullptr;
    world->forEachTask(
        [&](ITask& task) {
          if (task.c_num == kind && !task.isDead()) found = static_cast<EnemyStatic*>(&task);
        },
        nullptr);
    return found;
  }
};

struct DirectorCase {
  int kind;
  std::vector<int> talks;
};

TEST_F(LaterOpeningsTest, EachDirectorAsksForItsTalksInOrderAndEndsOnce) {
  const DirectorCase cases[] = {
      {16500, {10015}},
      {16800, {10015, 10012}},
      {16600, {10016, 10017, 10018, 10019, 10020, 10021}},
      {16900, {10016, 10017, 10018}},
  };
  for (const DirectorCase& test : cases) {
    SCOPED_TRACE(test.kind);
    grantTalks();
    State().stage.drawValues.scrollX = 0.0;
    world->stageData().drawFields.darkAlpha = 1.0f;
    PlayerRecord& player = State().player.record;
    player.way = 1;  // as the scenes' player reset leaves it
    player.vx = player.vy = 0.0;
    EnemyStatic* director = createEvent(test.kind);
    ASSERT_NE(director, nullptr);
    // The run does not stop at the scene request: the remaining frames would show up a second
    // request or a talk too many.
    const LaterOpeningRun result = run(8000);
    EXPECT_EQ(result.talks, test.talks);
    EXPECT_EQ(result.sceneRequests, 1);
    EXPECT_EQ(director->c_status, 13);
    // The next director must start in an empty world, or figures left by this one would still be
    // there to act and be found.
    world->forEachTask([&](ITask& task) { task.kill(*world); }, nullptr);
    world->container().sweep();
  }
}

// Without grantTalks no talk comes to lead the director on, so it has to reach its scene request
// by itself within the 8000 frames.
TEST_F(LaterOpeningsTest, WithTalksRefusedEachDirectorEndsOnce) {
  for (int kind : {16500, 16800, 16600, 16900}) {
    SCOPED_TRACE(kind);
    State().stage.drawValues.scrollX = 0.0;
    world->stageData().drawFields.darkAlpha = 1.0f;
    PlayerRecord& player = State().player.record;
    player.way = 1;  // as the scenes' player reset leaves it
    player.vx = player.vy = 0.0;
    ASSERT_NE(createEvent(kind), nullptr);
    EXPECT_EQ(run(8000).sceneRequests, 1);
    world->forEachTask([&](ITask& task) { task.kill(*world); }, nullptr);
    world->container().sweep();
  }
}

TEST_F(LaterOpeningsTest, TheGroupOpeningPansRightWhileFadingInAndStops100FramesIntoTheTalk) {
  grantTalks();
  EnemyStatic* director = createEvent(16500);
  ASSERT_NE(director, nullptr);
  double previous = State().stage.drawValues.scrollX;
  int talkFrame = -1;
  int stoppedFrame = -1;
  int frame = 0;
  // A talk length of 1000 outlasts the 600 frames, so the talk stays open and the camera's stop
  // cannot come from its end.
  run(600, 1000, [&] {
    const double scroll = State().stage.drawValues.scrollX;
    if (talkFrame < 0 && State().talk.id == 10015) talkFrame = frame;
    if (talkFrame < 0) {
      EXPECT_EQ(scroll, previous - 1) << "frame " << frame;
    }
    // Latches the first frame whose scroll equals that of the frame before, which is the first
    // still frame and not the last moving one.
    if (talkFrame >= 0 && stoppedFrame < 0 && scroll == previous) stoppedFrame = frame;
    previous = scroll;
    ++frame;
  });
  ASSERT_GE(talkFrame, 0);
  // Both end frames are left out of the count. With the talk asked for in frame 200 and the first
  // still frame 301, the camera moved in frames 201 to 300: 301 - 200 - 1 = 100.
  EXPECT_EQ(stoppedFrame - talkFrame - 1, 100) << "frames the camera still moved after the talk was asked for";
}

TEST_F(LaterOpeningsTest, APinnedPortraitKeepsItsWorldColumnWhileTheCameraPans) {
  ASSERT_NE(createEvent(16500), nullptr);
  EnemyStatic* ostrik = find(16505);
  ASSERT_NE(ostrik, nullptr);
  update();
  // sprite.x is a world column, 470 - 48 = 422. It stays fixed while scrollX changes, so the
  // portrait slides across the screen together with the room.
  const int column = ostrik->sprite.x;
  EXPECT_EQ(column, 470 - 48);
  for (int i = 0; i < 50; ++i) {
    update();
    EXPECT_EQ(ostrik->sprite.x, column);
  }
  // Without this check a camera that never moved would pass the loop above as well.
  EXPECT_NE(State().stage.drawValues.scrollX, 0.0) << "the camera did pan";
  EXPECT_EQ(ostrik->c_layer, 68);
}

TEST_F(LaterOpeningsTest, TheLeavingPortraitWarpsAwayOnTheDirectorsWord) {
  EnemyStatic* director = createEvent(16800);
  ASSERT_NE(director, nullptr);
  EnemyStatic* wirsk = find(16808);
  ASSERT_NE(wirsk, nullptr);
  update();
  EXPECT_EQ(wirsk->c_status, 5);
  // The portrait acts on its director's count2, so writing the word by hand spares playing the
  // opening up to that point.
  director->fields.count2 = 6;
  for (int i = 0; i < 26; ++i) update();
  EXPECT_EQ(wirsk->c_status, 305);
  for (int i = 0; i < 60; ++i) update();
  EXPECT_EQ(find(16808), nullptr);
}

// The boss the final opening throws: it flies up and back under gravity
// and lands on the room's floor line again, where it slows to a stop.
TEST_F(LaterOpeningsTest, TheThrownBossRisesFallsAndLandsOnTheFloorLine) {
  grantTalks();
  ASSERT_NE(createEvent(16600), nullptr);
  constexpr int kFloorLine = 401 - 128;
  int landedY = 0;
  // Starts at the floor line, 273, so that min only ever records a rise above it.
  int highest = kFloorLine;
  bool thrown = false;
  bool landed = false;
  run(8000, 1, [&] {
    // Looked up anew every frame: the boss does not exist until the director throws it, and a kept
    // pointer could outlive it.
    const EnemyStatic* boss = find(16612);
    if (boss == nullptr) return;
    // c_flyF is false while the boss is in the air and true once it stands, as the landing check
    // below expects.
    if (boss->c_status == 6 && !boss->c_flyF) {
      thrown = true;
      highest = std::min(highest, boss->sprite.y + State().stage.drawValues.scrollY);
    }
    // Counts only after the flight was seen, and only once, so landedY is the height in the
    // landing frame and not after the slide.
    if (thrown && !landed && boss->c_status >= 7) {
      landed = true;
      landedY = boss->sprite.y + State().stage.drawValues.scrollY;
      EXPECT_TRUE(boss->c_flyF);
      EXPECT_EQ(boss->c_vy, 0.0);
    }
  });
  ASSERT_TRUE(thrown);
  ASSERT_TRUE(landed);
  EXPECT_LT(highest, kFloorLine - 100) << "gravity turns a 17-pixel leap round well above the floor";
  EXPECT_EQ(landedY, kFloorLine);
}

TEST_F(LaterOpeningsTest, FinalOpeningFiguresWithoutADirectorWait) {
  for (int kind : {16612, 16613, 16615, 16617}) {
    SCOPED_TRACE(kind);
    ASSERT_NE(createEvent(kind), nullptr);
  }
  // Long enough for the figures to finish their entrances and settle into waiting.
  for (int i = 0; i < 400; ++i) update();
  EXPECT_NE(find(16612), nullptr);
  EXPECT_EQ(find(16612)->c_status, 5) << "landed, waits for a word that never comes";
  EXPECT_EQ(find(16615)->c_status, 5);
  EXPECT_NE(find(16613), nullptr);
  EXPECT_NE(find(16617), nullptr);
}

}  // namespace
}  // namespace YMB
