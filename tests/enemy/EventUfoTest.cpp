// The flight scene's ship: its rise, the sky it scrolls, its beams and the
// signal that ends the scene.
#include <gtest/gtest.h>

#include <cstdlib>

#include "EventFixture.h"
#include "support/TaskGone.h"

namespace YMB {
namespace {

// Follows the flight scene's ship through its numbered steps and checks the sky, the beams and the
// scene's end against it. SetUp creates only the ship; its two beams come with it and are looked
// up by kind through child(). The tests share no progress: each starts from a new ship and uses
// runUntil() to reach the step it needs, then counts single frames from there. The beams take
// size, place and motion from the ship, so most checks compare the two.
constexpr int kShip = 12060;
constexpr int kUpperBeam = 12070;
constexpr int kLowerBeam = 12080;

class UfoTest : public Testing::EventFixture {
 protected:
  EnemyStatic* ship = nullptr;

  void SetUp() override {
    EventFixture::SetUp();
    ship = createEvent(kShip);
    ASSERT_NE(ship, nullptr);
  }

  EnemyStatic* child(int kind) {
    // The walk does not stop at a match, so with several live tasks of the kind the last one
    // visited is returned, and null when there is none.
    EnemyStatic* found = nullptr;
    world->forEachTask(
        [&](ITask& task) {
          if (task.c_num == kind && !task.isDead()) found = static_cast<EnemyStatic*>(&task);
        },
        nullptr);
    return found;
  }

  // Frames until the ship's step is `step` (at most `limit`); the frames run.
  int runUntil(int step, int limit) {
    // A timeout also returns normally, with `limit` as the result, so a caller has to check
    // c_status or a later effect to know the step was reached.
    int frames = 0;
    while (ship->c_status != step && frames < limit) {
      update();
      ++frames;
    }
    return frames;
  }
};

TEST_F(UfoTest, StartsBelowTheScreenCentredWithBothBeams) {
  EXPECT_EQ(ship->c_status, 3);
  EXPECT_EQ(ship->sprite.x, 272);
  EXPECT_EQ(ship->sprite.y, 560);
  EXPECT_EQ(ship->c_layer, 34);
  EXPECT_EQ(ship->sprite.notDraw, 1);
  EXPECT_EQ(ship->fields.revcnt, 1);
  ASSERT_NE(child(kUpperBeam), nullptr);
  ASSERT_NE(child(kLowerBeam), nullptr);
  EXPECT_EQ(child(kLowerBeam)->c_layer, 35);
  EXPECT_EQ(child(kUpperBeam)->sprite.drawType, static_cast<int>(DrawType::Stretch));
}

TEST_F(UfoTest, RisesThreePixelsAFrameAndStopsAtScreenY170) {
  int previous = ship->sprite.y;
  update();  // the sound
  update();
  int frames = 1;
  // From 560 to 170 is 390 pixels, 130 steps of 3, so the 400-frame limit only stops a ship that
  // never arrives.
  while (ship->c_status == 1 && frames < 400) {
    EXPECT_EQ(ship->sprite.y, previous - 3);
    previous = ship->sprite.y;
    update();
    ++frames;
  }
  EXPECT_EQ(ship->c_status, 5);
  EXPECT_EQ(ship->sprite.y, 170);
  EXPECT_EQ(ship->c_move_y, 170.0);
  EXPECT_EQ(ship->c_vy, 0.0);
}

TEST_F(UfoTest, TheDriftScrollsTheSkyAtMostTwentyPixelsAFrameTo3920) {
  runUntil(5, 400);
  const int x = ship->sprite.x;
  int previous = 0;
  int frames = 0;
  while (ship->c_status == 5 && frames < 400) {
    update();
    ++frames;
    const int offset = State().enemy.events.backgroundOffset;
    // The offset may stand still but never go back. 3920 over 301 frames is about 13 a frame, so
    // 20 is a ceiling and not the constant speed.
    EXPECT_LE(offset - previous, 20);
    EXPECT_GE(offset, previous);
    previous = offset;
  }
  EXPECT_EQ(frames, 301);
  EXPECT_EQ(ship->c_status, 18);
  EXPECT_EQ(State().enemy.events.backgroundOffset, 3920);
  EXPECT_EQ(world->backgroundLayers().flightWrapOffset, 3920);
  EXPECT_EQ(ship->sprite.x, x) << "the ship itself stands";
  EXPECT_EQ(ship->c_vx, 0.0);
}

TEST_F(UfoTest, TheBeamGrowsWithTheFadeAndTheSceneEndsTheFrameAfterTheShipIsGone) {
  runUntil(4, 2000);
  EnemyStatic* upper = child(kUpperBeam);
  EnemyStatic* lower = child(kLowerBeam);
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(lower, nullptr);
  for (int i = 0; i < 80; ++i) update();
  EXPECT_NEAR(ship->sprite.alpha, 1.6f, 1e-4);
  // Sizes are cut to whole pixels: 128 by 64 times 1.6 is 204.8 by 102.4, giving 204 and 102, and
  // 96 times 1.6 is 153.6, giving 153.
  EXPECT_EQ(upper->sprite.sizeX, 204) << "1.6 times its size";
  EXPECT_EQ(upper->sprite.sizeY, 102);
  EXPECT_EQ(lower->sprite.sizeX, 153);
  EXPECT_EQ(upper->sprite.x, std::trunc(ship->sprite.x + 48 - ship->sprite.alpha * 64.0));
  runUntil(9, 200);
  EXPECT_LE(ship->sprite.alpha, 0.0f);
  // The ship reaches its step 9 one frame before worldFrame becomes 9, so the value is checked on
  // both sides of a single update.
  EXPECT_NE(world->stageData().worldFrame, 9);
  update();
  EXPECT_EQ(world->stageData().worldFrame, 9) << "the scene reads its end";
  EXPECT_FALSE(ship->isDead()) << "the ship never removes itself";
}

TEST_F(UfoTest, TheUpperBeamRisesAndLowersByTheShipsModeWord) {
  EnemyStatic* upper = child(kUpperBeam);
  ASSERT_NE(upper, nullptr);
  runUntil(19, 2000);
  EXPECT_EQ(ship->fields.revcnt, 5);
  EXPECT_EQ(ship->sprite.notDraw, 0) << "the ship shows";
  for (int i = 0; i < 150; ++i) update();
  EXPECT_LT(upper->sprite.y, 100) << "risen to the screen's top";
  EXPECT_EQ(upper->c_vy, 0.0);
  runUntil(20, 200);
  const double top = upper->c_move_y;
  for (int i = 0; i < 10; ++i) update();
  EXPECT_DOUBLE_EQ(upper->c_move_y, top + 15.0) << "lowering 1.5 a frame";
  // Lowered to 21 below the ship it stops there, 16 left of the ship.
  upper->setPosition(upper->sprite.x, ship->sprite.y + 25);
  update();
  EXPECT_EQ(upper->sprite.y, ship->sprite.y + 21);
  EXPECT_EQ(upper->sprite.x, ship->sprite.x - 16);
  EXPECT_EQ(upper->c_vy, 0.0);
}

TEST_F(UfoTest, TheShipsLightsBlinkOnlyWhileItShows) {
  runUntil(18, 2000);
  const int hiddenCount = ship->fields.count2;
  EXPECT_EQ(hiddenCount, 0);
  runUntil(19, 100);
  for (int i = 0; i < 16; ++i) update();
  EXPECT_EQ(ship->sprite.anime, 1);
}

TEST_F(UfoTest, BeamsWithoutTheirShipStandStill) {
  EnemyStatic* upper = child(kUpperBeam);
  EnemyStatic* lower = child(kLowerBeam);
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(lower, nullptr);
  // The raw pointers would dangle if the beams were removed along with the ship. The weak handles
  // prove they are still there before their fields are read.
  std::weak_ptr<ITask> upperHeld = upper->self();
  std::weak_ptr<ITask> lowerHeld = lower->self();
  ship->kill(*world);
  const int x = upper->sprite.x;
  for (int i = 0; i < 10; ++i) frame();
  ASSERT_FALSE(Testing::Gone(upperHeld));
  ASSERT_FALSE(Testing::Gone(lowerHeld));
  EXPECT_EQ(upper->sprite.x, x);
  EXPECT_EQ(lower->fields.count2, 0);
}

}  // namespace
}  // namespace YMB
