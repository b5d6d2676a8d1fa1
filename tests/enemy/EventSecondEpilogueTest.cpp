// The second epilogue: both directors walk the player to the cliff, ask for
// their two talks and end the scene once; the carrying flyer waits for a
// director that nothing gives it.
#include <gtest/gtest.h>

#include <vector>

#include "EventFixture.h"

namespace YMB {
namespace {

// Plays the closing scene's directors and its flyer in a started demo world and checks what they
// ask of it. SetUp gives the player a known box and facing; run() then steps frames, recording and
// answering talks and scene requests as they appear, so a script of several talks can play through
// unattended. One test runs whole scripts, one enters a script midway, and one creates the flyer
// alone.
class SecondEpilogueTest : public Testing::EventFixture {
 protected:
  void SetUp() override {
    EventFixture::SetUp();
    world->startDemoWorld();
    State().stage.gameMode = GameMode::Play;
    PlayerRecord& player = State().player.record;
    player.width = 96;
    player.height = 96;
    player.way = 1;
    player.vy = 0.0;
    player.controlStop = 0;
  }

  struct Run {
    std::vector<int> talks;
    int sceneRequests = 0;
  };

  Run run(int frames) {
    Run result;
    for (int frame = 0; frame < frames; ++frame) {
      update();
      // An id of -1 means no talk is open. Ending the talk in the frame it is seen keeps one
      // request from being recorded again on the next.
      if (State().talk.id != -1) {
        result.talks.push_back(State().talk.id);
        endTalk();
      }
      if (world->sceneRequest().raised) {
        ++result.sceneRequests;
        // Clearing the request makes the count mean separate raises, not frames for which one
        // raise stayed up.
        world->sceneRequest() = {};
      }
    }
    return result;
  }

  int count(int kind) { return countKind(kind); }
};

TEST_F(SecondEpilogueTest, EachDirectorAsksForBothTalksAndEndsTheSceneOnce) {
  struct Case {
    int director;
    PlayerKind player;
    std::vector<int> figures;
  };
  const Case cases[] = {{13100, PlayerKind::Third, {13110, 13111, 13112}}, {13500, PlayerKind::First, {13110, 13520}}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.director);
    grantTalks();
    State().player.kind = test.player;
    State().stage.drawValues.scrollX = 0.0;
    PlayerRecord& player = State().player.record;
    player.way = 1;
    player.vx = player.vy = 0.0;
    EnemyStatic* director = createEvent(test.director);
    ASSERT_NE(director, nullptr);
    for (int kind : test.figures) EXPECT_EQ(count(kind), 1) << kind;
    const Run result = run(6000);
    EXPECT_EQ(result.talks, (std::vector<int>{10100, 10200}));
    EXPECT_EQ(result.sceneRequests, 1);
    EXPECT_EQ(director->c_status, 14);
    EXPECT_EQ(count(13114), 1) << "the cliff";
    // Both cases share one world and both expect a single 13110 and 13114, so the first case's
    // tasks must be gone before the second director is made.
    world->forEachTask([&](ITask& task) { task.kill(*world); }, nullptr);
    world->container().sweep();
  }
}

TEST_F(SecondEpilogueTest, TheRollSpawnsTheClosingLinesAndPansLeftWithTheWalk) {
  EnemyStatic* director = createEvent(13500);
  ASSERT_NE(director, nullptr);
  director->c_status = 5;
  director->c_count = 0;
  for (int i = 0; i < 31; ++i) update();
  // Read after 31 frames so that the 32nd alone is measured; scrollX grows as the view pans left.
  const double scroll = State().stage.drawValues.scrollX;
  update();
  EXPECT_EQ(State().stage.drawValues.scrollX, scroll + 1) << "camera step -1";
  EXPECT_EQ(State().player.record.vx, -1.0);
  EXPECT_EQ(State().player.record.way, 0);
  for (int i = 0; i < 200; ++i) update();
  EXPECT_EQ(count(13020), 1);
}

TEST_F(SecondEpilogueTest, TheCarryingFlyerWithoutADirectorKeepsCarryingThePlayer) {
  EnemyStatic* flyer = createEvent(13010);
  ASSERT_NE(flyer, nullptr);
  EXPECT_EQ(State().enemy.events.cameraStep, 20) << "its speed, 20 to the left, drives the view";
  for (int i = 0; i < 30; ++i) update();
  EXPECT_EQ(flyer->c_status, 31);
  EXPECT_EQ(State().player.record.x, flyer->sprite.x + 112);
}

}  // namespace
}  // namespace YMB
