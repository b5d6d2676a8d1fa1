// The opening scene's directors run to their scene request: the talks they
// ask for, in order, the camera and the darkness, and the figures they pose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "EventFixture.h"
#include "player/Numbers.h"

namespace YMB {
namespace {

constexpr int kOpening = 16000;
constexpr int kShortOpening = 16700;

// What one run of a director produced. An empty talks list means no talk was ever up at the end of
// a frame, as expected when talks are refused.
struct DirectorRun {
  std::vector<int> talks;
  int sceneRequests = 0;
  int frames = 0;
};

// Each test creates a director, which places the player and its first figures at once, before any
// update. The run then drives the world and collects talks and scene requests, while a callback
// can watch single frames. Talks are refused unless a test calls grantTalks first.
class OpeningTest : public Testing::EventFixture {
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
    // 1.0 is full darkness, the state from which the openings brighten.
    world->stageData().drawFields.darkAlpha = 1.0f;
  }

  // Runs `frames` world frames. In story mode each talk is over in the frame
  // after it was asked for; either way the talks asked for are recorded.
  DirectorRun run(int frames, const std::function<void(int frame)>& each = {}) {
    DirectorRun result;
    for (int frame = 0; frame < frames; ++frame) {
      update();
      // Called before the talk is ended and the scene request cleared, so the callback sees the
      // frame as the update left it.
      if (each) each(frame);
      if (State().talk.id != -1) {
        result.talks.push_back(State().talk.id);
        // Ending the talk at once keeps it from being recorded again in the next frame.
        endTalk();
      }
      if (world->sceneRequest().raised) {
        ++result.sceneRequests;
        // Reset so that each raise counts once; a request left standing would add one every frame.
        world->sceneRequest() = {};
      }
      ++result.frames;
    }
    return result;
  }
};

TEST_F(OpeningTest, WithTalksRefusedTheOpeningRunsOnItsCountsToOneSceneRequest) {
  EnemyStatic* director = createEvent(kOpening);
  ASSERT_NE(director, nullptr);
  EXPECT_EQ(State().player.record.x, 800.0);
  EXPECT_EQ(State().player.record.y, 321.0 - 96);
  EXPECT_EQ(countKind(16010), 1) << "the puppet";
  EXPECT_EQ(countKind(14, true), 1) << "the hero's companion";
  // Runs on well past the scene request, so that a second one would be counted too.
  const DirectorRun result = run(6000);
  EXPECT_EQ(result.sceneRequests, 1);
  EXPECT_EQ(director->c_status, 305);
  EXPECT_TRUE(result.talks.empty());
}

TEST_F(OpeningTest, TheOpeningAsksForItsFourTalksInOrder) {
  grantTalks();
  ASSERT_NE(createEvent(kOpening), nullptr);
  const DirectorRun result = run(6000);
  EXPECT_EQ(result.talks, (std::vector<int>{10011, 10012, 10013, 10014}));
  EXPECT_EQ(result.sceneRequests, 1);
}

TEST_F(OpeningTest, TheCameraStopsOnTheChipGridAfterTheFirstTalk) {
  EnemyStatic* director = createEvent(kOpening);
  ASSERT_NE(director, nullptr);
  // Off the grid by a fraction: the grid test truncates.
  State().stage.drawValues.scrollX = -0.5;
  double before = 0.0;
  bool left = false;
  run(2000, [&](int) {
    if (!left && director->c_status == 5) {
      left = true;
      // before is the scroll one frame earlier, and the camera moves one pixel left a frame. From
      // -31.5 it comes to -32.5, which truncates to -32 and lies on the 32-pixel grid; without
      // truncation a scroll that starts at -0.5 would never meet it.
      const int grid = Numbers::Trunc(before - 1);
      EXPECT_EQ(std::abs(grid) % 32, 0) << "scroll before " << before;
      EXPECT_EQ(State().enemy.events.cameraStep, 2);
    }
    // Stored last, so that the check above compares with the previous frame.
    before = State().stage.drawValues.scrollX;
  });
  EXPECT_TRUE(left);
}

TEST_F(OpeningTest, TheHallBrightensThenTheRoomFadesInWithItsPortrait) {
  EnemyStatic* director = createEvent(kOpening);
  ASSERT_NE(director, nullptr);
  run(10);
  // Ten frames in, the darkness has dropped by a single step of 0.04. The tolerance allows for
  // float rounding.
  EXPECT_NEAR(world->stageData().drawFields.darkAlpha, 1.0f - 0.04f, 1e-4);
  EXPECT_EQ(countKind(16050), 0);
  bool entered = false;
  run(3000, [&](int) {
    // Only the first frame of step 22 is checked, because the origin is compared with the view as
    // it stands on entering the room.
    if (!entered && director->c_status == 22) {
      entered = true;
      const Stage::DrawValues& view = State().stage.drawValues;
      EXPECT_EQ(view.backgroundOrigin.x, Numbers::Trunc(view.scrollX)) << "the room's chips start at the view";
      EXPECT_EQ(world->backgroundLayers().longLayer.id, 0);
      EXPECT_EQ(countKind(16050), 1);
      EXPECT_EQ(director->fields.revcnt, 31);
    }
  });
  EXPECT_TRUE(entered);
}

TEST_F(OpeningTest, TheSecondCharacterIsSentToTheEndFromStep18) {
  // Must be set before the director is created, since the companion is made, or here left out,
  // during creation.
  State().player.kind = PlayerKind::Second;
  EnemyStatic* director = createEvent(kOpening);
  ASSERT_NE(director, nullptr);
  EXPECT_EQ(countKind(14, true), 0);
  director->c_status = 18;
  director->c_count = 0;
  // The count runs from 0, so frame 100 is the 101st update; one more update then takes the
  // director from 11 to 305.
  run(101);
  EXPECT_EQ(director->c_status, 11) << "at frame 100, straight to the end";
  run(1);
  EXPECT_EQ(director->c_status, 305);
}

TEST_F(OpeningTest, TheShortOpeningShowsThreePortraitsOneTalkAndEnds) {
  grantTalks();
  EnemyStatic* director = createEvent(kShortOpening);
  ASSERT_NE(director, nullptr);
  EXPECT_EQ(countKind(16705), 1);
  EXPECT_EQ(countKind(16706), 1);
  EXPECT_EQ(countKind(16708), 1);
  EXPECT_EQ(State().player.record.x, 210.0);
  EXPECT_EQ(State().player.record.way, 1);
  const DirectorRun result = run(1000);
  EXPECT_EQ(result.talks, std::vector<int>{10011});
  EXPECT_EQ(result.sceneRequests, 1);
  // The short opening ends in the same full darkness it began with.
  EXPECT_EQ(world->stageData().drawFields.darkAlpha, 1.0f) << "faded out";
}

TEST_F(OpeningTest, TheShortOpeningWithTalksRefusedRequestsTheNextSceneOnce) {
  // Talks are not granted here, so the director must get past its one talk without it.
  ASSERT_NE(createEvent(kShortOpening), nullptr);
  EXPECT_EQ(run(1000).sceneRequests, 1);
}

TEST_F(OpeningTest, ThePortraitsStandAtTheirScreenPlaces) {
  // Set before creation, because the portrait takes its world column from the scroll at that
  // moment.
  State().stage.drawValues.scrollX = -100.0;
  ASSERT_NE(createEvent(kShortOpening), nullptr);
  EnemyStatic* ostrik = nullptr;
  world->forEachTask(
      [&](ITask& task) {
        if (task.c_num == 16705) ostrik = static_cast<EnemyStatic*>(&task);
      },
      nullptr);
  ASSERT_NE(ostrik, nullptr);
  // The scroll is taken off the screen place: 450 - 48 = 402 on the screen gives world column 502
  // at a scroll of -100.
  EXPECT_EQ(ostrik->sprite.x, 100 - 48 + 450);
  EXPECT_EQ(ostrik->sprite.y, 366 - 96);
  EXPECT_EQ(ostrik->c_layer, 68);
  EXPECT_EQ(ostrik->sprite.graphic, 4);
  // The portrait is created with graphic 4 and takes its pose only in its first update.
  update();
  EXPECT_EQ(ostrik->sprite.graphic, 1) << "its pose";
  EXPECT_EQ(ostrik->c_status, 5);
}

}  // namespace
}  // namespace YMB
