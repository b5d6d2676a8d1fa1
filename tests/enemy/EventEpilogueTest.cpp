// The epilogue: the castle's strips flash, sink and vanish on the
// director's word, parallax figures follow the camera at an eighth, the
// event lock ends the scene, and the closing lines rise.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EventFixture.h"
#include "support/TaskGone.h"

namespace YMB {
namespace {

// Plays the epilogue from its director, kind 15000, and checks the castle's strips, the parallax,
// the closing event lock and the rising lines. The director creates the strips and the ruin itself
// and signals through its own fields, so those tests only step the world and collect figures by
// kind range. The closing lines are created directly, and their start depends on the player kind
// set before that.
constexpr int kEpilogue = 15000;

class EpilogueTest : public Testing::EventFixture {
 protected:
  void SetUp() override {
    EventFixture::SetUp();
    world->startDemoWorld();
    State().stage.gameMode = GameMode::Play;
    State().player.record.controlStop = 0;
  }

  std::vector<EnemyStatic*> all(int first, int last) {
    std::vector<EnemyStatic*> found;
    world->forEachTask(
        [&](ITask& task) {
          // Both ends of the range belong to it. The pointers stay valid only until a sweep
          // removes their tasks, and the cast expects kinds that are enemies.
          if (task.c_num >= first && task.c_num <= last && !task.isDead())
            found.push_back(static_cast<EnemyStatic*>(&task));
        },
        nullptr);
    return found;
  }
};

TEST_F(EpilogueTest, TheStripsFlashFor200FramesThenSinkAndAllGoOnTheWord) {
  EnemyStatic* director = createEvent(kEpilogue);
  ASSERT_NE(director, nullptr);
  std::vector<EnemyStatic*> strips = all(15020, 15039);
  ASSERT_EQ(strips.size(), 16u);
  ASSERT_EQ(all(15040, 15040).size(), 1u) << "the ruin";
  EnemyStatic* strip = strips.front();
  // The start height, against which the sinking is measured: y must grow while sizeY shrinks from
  // 160.
  const int top = strip->sprite.y;
  for (int i = 0; i < 200; ++i) {
    update();
    ASSERT_EQ(strip->sprite.sizeY, 160) << "frame " << i;
  }
  for (int i = 0; i < 10; ++i) update();
  EXPECT_EQ(strip->c_status, 2);
  EXPECT_LT(strip->sprite.sizeY, 160) << "sinking";
  EXPECT_GT(strip->sprite.y, top);
  std::size_t standing = 0;
  while (director->fields.revival != 9) {
    // Counted before the update, so after the loop it holds the number of strips just before the
    // frame in which revival became 9.
    standing = all(15020, 15039).size();
    update();
  }
  EXPECT_EQ(standing, 16u) << "every strip up to the word";
  EXPECT_TRUE(all(15020, 15039).empty()) << "all gone at once";
}

TEST_F(EpilogueTest, TheEventLockRisesAfterTheCastleIsGone) {
  EnemyStatic* director = createEvent(kEpilogue);
  ASSERT_NE(director, nullptr);
  int frames = 0;
  while (State().player.record.controlStop <= 0 && frames < 2000) {
    update();
    ++frames;
  }
  EXPECT_EQ(director->c_status, 13);
  EXPECT_EQ(State().player.record.controlStop, 1);
  // The lock goes on counting, 1 and then 2, so the loop above has to stop on the first frame it
  // is positive.
  update();
  EXPECT_EQ(State().player.record.controlStop, 2);
}

TEST_F(EpilogueTest, AParallaxFigureMovesTenPixelsOnScreenWhenTheViewScrolls80) {
  ASSERT_NE(createEvent(kEpilogue), nullptr);
  EnemyStatic* strip = all(15020, 15020).front();
  // One update at the old scroll first, so that the starting point is a place the figure took by
  // itself.
  update();
  const double screenBefore = strip->sprite.x + State().stage.drawValues.scrollX;
  State().stage.drawValues.scrollX -= 80.0;
  update();
  const double screenAfter = strip->sprite.x + State().stage.drawValues.scrollX;
  // 80 / 8 = 10, where a figure fixed to the map would shift by the full 80. The absolute value
  // leaves the direction open.
  EXPECT_EQ(std::abs(screenAfter - screenBefore), 10.0) << "an eighth of the view's 80 pixels";
}

TEST_F(EpilogueTest, ClosingLinesFadeInRisingForTheFirstCharacter) {
  EnemyStatic* line = createEvent(13021);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->sprite.y, 432);
  EXPECT_EQ(line->sprite.alpha, 0.0f);
  EXPECT_EQ(line->sprite.graphic, 1);
  EXPECT_EQ(line->c_layer, 74);
  EXPECT_EQ(line->sprite.sizeX, 0) << "no sheet loaded: no width, nothing drawn";
  // Ten frames are enough to see both changes at once: the line moves up from 432 while its alpha
  // leaves 0.
  for (int i = 0; i < 10; ++i) update();
  EXPECT_LT(line->sprite.y, 432);
  EXPECT_GT(line->sprite.alpha, 0.0f);
}

TEST_F(EpilogueTest, TheSecondCharactersClosingLinesRiseOpaqueFromTheBottomEdgeAndLeaveOverTheTop) {
  State().player.kind = PlayerKind::Second;
  EnemyStatic* line = createEvent(13030);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->sprite.y, 480);
  EXPECT_EQ(line->sprite.alpha, 1.0f);
  EXPECT_EQ(line->c_status, 22);
  std::weak_ptr<ITask> held = line->self();
  int frames = 0;
  while (!Testing::Gone(held) && frames < 2000) {
    // Read before the update, while the loop condition has just shown the line to exist. After the
    // update it may be gone.
    EXPECT_EQ(line->sprite.alpha, 1.0f);
    update();
    ++frames;
  }
  EXPECT_TRUE(Testing::Gone(held));
  // Rising the 480 pixels from the bottom edge to y 0 in 960 frames would be half a pixel a frame,
  // and the line must take longer than that.
  EXPECT_GT(frames, 2 * 480);
}

}  // namespace
}  // namespace YMB
