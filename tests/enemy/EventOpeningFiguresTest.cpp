// The opening scene's figures: the crane the director waits for, the
// winged figure and its bouncing shot, the name pictures and the flyer.
#include <gtest/gtest.h>

#include "EventFixture.h"
#include "support/TaskGone.h"

namespace YMB {
namespace {

// The tests play single figures, with or without a director. Where a director is needed, its
// c_status and c_count are often written directly to put it at the step in question, and the next
// update acts on them.
class OpeningFiguresTest : public Testing::EventFixture {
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
  }

  // Returns the last living task of this kind, or null, which the tests also use to tell that a
  // figure has gone. The unchecked cast holds only for EnemyStatic kinds.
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

TEST_F(OpeningFiguresTest, AMissingCraneCountsAsReady) {
  EnemyStatic* director = createEvent(16000);
  ASSERT_NE(director, nullptr);
  // Puts the director at the end of its wait for the crane, though no 16045 was ever created; one
  // update must carry it on to 18.
  director->c_status = 7;
  director->c_count = 100;
  update();
  EXPECT_EQ(director->c_status, 18) << "no endless wait";
  EXPECT_EQ(director->fields.revival, 9);
}

TEST_F(OpeningFiguresTest, TheDirectorWaitsForItsCraneToRise) {
  EnemyStatic* director = createEvent(16000);
  ASSERT_NE(director, nullptr);
  // One update from this step and count makes the director create the crane.
  director->c_status = 310;
  director->c_count = 30;
  update();
  EnemyStatic* crane = find(16045);
  ASSERT_NE(crane, nullptr);
  const PlayerRecord& player = State().player.record;
  EXPECT_EQ(crane->sprite.x, static_cast<int>(player.x) - 1);
  EXPECT_EQ(crane->c_layer, 67);
  director->c_status = 7;
  director->c_count = 100;
  update();
  EXPECT_EQ(director->c_status, 7) << "the crane is still unfolding";
  // The bound of 60 turns an endless wait into a failed check instead of a hanging test.
  for (int i = 0; i < 60 && director->c_status == 7; ++i) update();
  EXPECT_EQ(director->c_status, 18);
  EXPECT_EQ(crane->fields.revcnt, 5);
  // The crane answers the director's word one update later, so its status is not yet checked in
  // the frame the director moves on.
  update();
  EXPECT_EQ(crane->c_status, 9) << "sent away by the director's word";
  for (int i = 0; i < 200; ++i) update();
  EXPECT_EQ(find(16045), nullptr) << "gone past the right edge";
}

TEST_F(OpeningFiguresTest, TheBouncingShotLandsOnTheFloorAndBouncesLowerEachTime) {
  EnemyStatic* shot = createEvent(16051, 300, 300);
  ASSERT_NE(shot, nullptr);
  int landings = 0;
  // Ends when the shot leaves step 1, its bouncing, or after 600 frames. count2 is 1 in a landing
  // frame, and there the sprite's top plus c_hit_d must meet the floor at 400.
  for (int i = 0; i < 600 && shot->c_status == 1; ++i) {
    update();
    if (shot->fields.count2 == 1) {
      ++landings;
      EXPECT_EQ(shot->sprite.y + shot->c_hit_d, 400);
    }
  }
  EXPECT_EQ(shot->c_status, 9);
  EXPECT_GE(landings, 2);
  EXPECT_EQ(shot->c_vx, 0.0);
  // The player walks up to it: it goes.
  State().player.record.x = shot->hitLeft() - 48 - 16;
  // The update may destroy the shot, so only a weak pointer may be asked about it afterwards. The
  // player, 96 wide, now has its middle 16 pixels left of the shot's hit box.
  std::weak_ptr<ITask> held = shot->self();
  update();
  EXPECT_TRUE(Testing::Gone(held));
}

TEST_F(OpeningFiguresTest, TheWingedFigureDropsInAndHoversWithoutADirector) {
  EnemyStatic* figure = createEvent(16040);
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->sprite.y, -320);
  // Stops in the first frame of hovering, so that the height is checked where the drop ended.
  for (int i = 0; i < 400 && figure->c_status != 1; ++i) update();
  EXPECT_EQ(figure->c_status, 1);
  EXPECT_EQ(figure->fields.revcnt, 5);
  EXPECT_LT(figure->sprite.y + figure->sprite.sizeY, 380);
  for (int i = 0; i < 100; ++i) update();
  EXPECT_EQ(figure->c_status, 1) << "no director sends it away";
}

TEST_F(OpeningFiguresTest, TheFlyerCrossesTheTopAndLeavesOnTheRight) {
  EnemyStatic* flyer = createEvent(16030);
  ASSERT_NE(flyer, nullptr);
  EXPECT_EQ(flyer->sprite.x, -24);
  EXPECT_EQ(flyer->sprite.y, 30);
  // The flyer removes itself during the run, after which the raw pointer must not be used.
  std::weak_ptr<ITask> held = flyer->self();
  for (int i = 0; i < 300; ++i) update();
  EXPECT_TRUE(Testing::Gone(held));
}

TEST_F(OpeningFiguresTest, NamePicturesGoAsTheirParentEntersTheRoom) {
  EnemyStatic* director = createEvent(16000);
  ASSERT_NE(director, nullptr);
  // Created through the world and not by createEvent because the picture needs a parent to watch.
  ITask* picture = world->createEnemy({.kind = 16021, .parent = director->self()}, 22);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(static_cast<EnemyStatic*>(picture)->c_layer, 67);
  std::weak_ptr<ITask> held = picture->self();
  update();
  // Shows that having a parent is not enough to remove the picture; only the parent's step 22
  // does.
  EXPECT_FALSE(Testing::Gone(held));
  director->c_status = 22;
  world->stageData().drawFields.darkAlpha = 1.0f;  // the director stays in step 22
  update();
  EXPECT_TRUE(Testing::Gone(held));
  // With no parent there is no step to follow, so this picture stays.
  ITask* orphan = createEvent(16020);
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(static_cast<EnemyStatic*>(orphan)->c_layer, 18);
  update();
  EXPECT_FALSE(orphan->isDead());
}

}  // namespace
}  // namespace YMB
