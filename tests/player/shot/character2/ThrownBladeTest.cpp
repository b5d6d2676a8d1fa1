// Character 2's weapon 1: the thrown blade, its flight, its wall crawl round
// corners, its fall when no surface is left, and its spinner and ghosts.
#include <gtest/gtest.h>

#include <vector>

#include "Character2Fixture.h"

namespace YMB::Testing {
namespace {

class ThrownBladeTest : public Character2Fixture {
 protected:
  ThrownBladeTest() { State().player.currentWeapon = 1; }

  // The surface sides (c_org) a crawling blade takes, in order.
  std::vector<int> sidesOver(PlayerShotTask& blade, int frames) {
    std::vector<int> sides;
    for (int n = 0; n < frames && !blade.isDead(); ++n) {
      frame();
      if (blade.c_status == 2 && (sides.empty() || sides.back() != blade.c_org)) sides.push_back(blade.c_org);
    }
    return sides;
  }
};

TEST_F(ThrownBladeTest, ThrowsByTheDirectionPad) {
  struct Case {
    int button;
    int way;
    double vx;
    double vy;
  };
  const Case cases[] = {
      {-1, 1, 10.0, 0.0},               // no direction: the facing side
      {Input::kDown, 0, -10.0, 0.0},    // straight down counts as the facing side
      {Input::kUp, 1, 0.0, -10.0},      // straight up
  };
  for (const Case& c : cases) {
    State().input.buttons.fill(Input::KEY_FREE);
    if (c.button >= 0) press(c.button, Input::KEY_HOLD);
    State().player.record.way = c.way;
    auto blade = fire(1);
    ASSERT_NE(blade, nullptr);
    EXPECT_DOUBLE_EQ(blade->c_vx, c.vx) << c.button;
    EXPECT_DOUBLE_EQ(blade->c_vy, c.vy) << c.button;
    EXPECT_EQ(blade->c_attack, 2);
    EXPECT_TRUE(blade->c_WallStopF);
    blade->kill(world);
  }
  State().input.buttons.fill(Input::KEY_FREE);
  press(Input::kUp, Input::KEY_HOLD);
  press(Input::kRight, Input::KEY_HOLD);
  State().player.record.way = 1;
  auto upRight = fire(1);
  EXPECT_NEAR(upRight->c_vx, 7.0710678, 1e-5);
  EXPECT_NEAR(upRight->c_vy, -7.0710678, 1e-5);
}

TEST_F(ThrownBladeTest, IsSetUpAtThePlayerWithASpinnerAtItsSide) {
  auto blade = fire(1);
  // Frame x 200 + 96 - 48, less half the box; then one step of 10.
  EXPECT_EQ(blade->sprite.x, 200 + 96 - 48 - 32 + 10);
  EXPECT_EQ(blade->sprite.y, 100 + 64 - 32);
  ASSERT_EQ(shotsOf(21).size(), 1u);
  EXPECT_EQ(shotsOf(21).front()->c_priority, Const::PRIORITY_LOW);
  EXPECT_EQ(ITask::getParent(*shotsOf(21).front()), blade.get());
  run(6);
  EXPECT_FALSE(shotsOf(31).empty());  // ghosts every fifth frame
  blade->kill(world);
  frame();
  EXPECT_TRUE(shotsOf(21).empty());
}

TEST_F(ThrownBladeTest, ThrownUpItFreezesAtTheCeilingAndCrawlsAlongItFromFrame37) {
  fill(0, 0, 19, 1);  // ceiling: rows 0-1 (y < 64)
  State().player.record.y = 150.0;
  press(Input::kUp, Input::KEY_HOLD);
  auto blade = fire(1);
  EXPECT_DOUBLE_EQ(blade->c_vy, -10.0);
  run(20);
  EXPECT_EQ(blade->c_stopedWay, 1);
  EXPECT_EQ(blade->c_status, 1);
  EXPECT_TRUE(blade->c_NotMoveF);
  const int stoppedX = blade->sprite.x;
  const int stoppedY = blade->sprite.y;
  while (blade->c_count < 37) frame();
  frame();
  EXPECT_EQ(blade->c_status, 2);
  EXPECT_EQ(blade->c_org, 0);
  run(30);
  EXPECT_EQ(blade->c_org, 0);
  EXPECT_EQ(blade->sprite.y, stoppedY);
  EXPECT_GT(blade->sprite.x, stoppedX);
  EXPECT_GT(blade->c_vx, 0.0);
  EXPECT_NEAR(blade->c_org_v, 0.08 * 30, 1e-9);  // the cling frame itself does not crawl
}

TEST_F(ThrownBladeTest, ClimbsAWallWrapsItsTopAndGoesDownTheFarSideToTheFloor) {
  fill(0, 14, 19, 14);  // floor
  fill(12, 8, 13, 13);  // a pillar standing on it, top at y 256
  State().player.record.x = 100.0;
  State().player.record.y = 300.0;
  auto blade = fire(1);
  std::vector<int> sides = sidesOver(*blade, 240);
  ASSERT_GE(sides.size(), 4u);
  sides.resize(4);
  // Right wall (climbing), its top below, its far side on the left, the floor.
  EXPECT_EQ(sides, (std::vector<int>{3, 1, 2, 1}));
}

TEST_F(ThrownBladeTest, CrawlingUpAWallIntoACeilingTurnsAlongTheCeiling) {
  fill(0, 4, 19, 4);    // ceiling at y 128..159
  fill(12, 5, 13, 14);  // a wall down from it
  State().player.record.x = 100.0;
  State().player.record.y = 300.0;
  auto blade = fire(1);
  const std::vector<int> sides = sidesOver(*blade, 200);
  ASSERT_GE(sides.size(), 2u);
  EXPECT_EQ(sides[0], 3);
  EXPECT_EQ(sides[1], 0);
  EXPECT_EQ(blade->sprite.way, 0);  // back along the ceiling, away from the wall
}

TEST_F(ThrownBladeTest, LosingEverySurfaceFallsAtGravityAndClingsAgainOnLanding) {
  fill(0, 14, 19, 14);  // floor
  fill(12, 4, 13, 9);   // a block the blade meets in flight
  State().player.record.x = 100.0;
  State().player.record.y = 100.0;
  auto blade = fire(1);
  while (blade->c_status != 2) frame();
  EXPECT_EQ(blade->c_org, 3);
  fill(12, 4, 13, 9, 0);  // the block is gone
  frame();
  EXPECT_EQ(blade->c_status, 1);
  EXPECT_FALSE(blade->c_flyF);
  EXPECT_EQ(blade->c_org, 3);
  EXPECT_EQ(blade->c_vway, 1);
  const int y = blade->sprite.y;
  frame();
  EXPECT_GT(blade->sprite.y, y);  // 0.65 + gravity
  int frames = 0;
  while (blade->c_status != 2 && frames++ < 100) frame();
  EXPECT_EQ(blade->c_status, 2);
  EXPECT_EQ(blade->c_org, 1);  // on the floor
}

TEST_F(ThrownBladeTest, FadesFromFrame251AndEnds) {
  auto blade = fire(1);
  blade->c_NotDeleteF = true;  // keep it alive in the empty map
  blade->c_wallF = false;
  blade->c_vx = 0.0;
  while (blade->c_count < 251) frame();
  EXPECT_FLOAT_EQ(blade->sprite.alpha, 1.0f);
  frame();
  EXPECT_FLOAT_EQ(blade->sprite.alpha, 0.95f);
  run(25);
  EXPECT_TRUE(blade->isDead());
}

}  // namespace
}  // namespace YMB::Testing
