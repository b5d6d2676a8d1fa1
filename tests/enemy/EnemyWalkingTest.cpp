// Walkers against the map: turning at walls and ledges, the shorter free
// move, the look-ahead the scripts share, and the ladder step.
#include <gtest/gtest.h>

#include "EnemyWorldFixture.h"
#include "enemy/EnemyWalking.h"

namespace YMB {
namespace {

class EnemyWalkingTest : public Testing::EnemyWorldFixture {
 protected:
  // A 32 x 32 walker whose whole box is its hit box, standing on row 4 (y 128).
  std::shared_ptr<Testing::PlainEnemy> addWalker(int x, int way, double vx) {
    auto walker = addEnemy(250, x, 96, 32, 32, {0, 0, 32, 32});
    walker->sprite.way = way;
    walker->c_vx = vx;
    return walker;
  }
};

TEST_F(EnemyWalkingTest, WallsAndLedgesTurnTheWalker) {
  struct Case {
    const char* name;
    int wallColumn;       // a wall on row 3, or -1
    int lastFloorColumn;  // the floor of row 4 runs from column 0 to here
    int x;
    double vx;
    double vxAfter;
    int wayAfter;
  };
  const Case cases[] = {
      {"open floor", -1, 19, 96, 2.0, 2.0, 1},
      {"wall ahead", 4, 19, 96, 2.0, -2.0, 0},
      {"ledge ahead", -1, 3, 96, 2.0, -2.0, 0},
      {"shorter free move", 4, 19, 94, 4.0, 2.0, 1},
      {"standing still", -1, 19, 96, 0.0, 0.0, 0},
      {"wall behind a leftward walker", 2, 19, 96, -2.0, 2.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.stageMap().memory().clear();
    floor(4, 0, c.lastFloorColumn);
    if (c.wallColumn >= 0) set(c.wallColumn, 3, Const::WALL);
    auto walker = addWalker(c.x, c.vx < 0 ? 0 : 1, c.vx);
    Enemy::WalkTurning(*walker, world);
    EXPECT_DOUBLE_EQ(walker->c_vx, c.vxAfter);
    EXPECT_EQ(walker->sprite.way, c.wayAfter);
    walker->kill(world);
  }
}

TEST_F(EnemyWalkingTest, AStillWalkerTurnsOnEveryCallAndAJumperNotAtAll) {
  floor(4, 0, 19);
  auto walker = addWalker(96, 1, 0.0);
  Enemy::WalkTurning(*walker, world);
  EXPECT_EQ(walker->sprite.way, 0);
  Enemy::WalkTurning(*walker, world);
  EXPECT_EQ(walker->sprite.way, 1);
  walker->c_jump = true;
  Enemy::WalkTurning(*walker, world);
  EXPECT_EQ(walker->sprite.way, 1);
  // A flyer turns only at walls, and in the air too.
  walker->c_flyF = true;
  walker->c_vx = 2.0;
  world.stageMap().memory().clear();
  Enemy::WalkTurning(*walker, world);
  EXPECT_EQ(walker->sprite.way, 1);
  EXPECT_DOUBLE_EQ(walker->c_vx, 2.0);
}

TEST_F(EnemyWalkingTest, TheLookAheadAndTheFreeDistance) {
  floor(4, 0, 4);
  set(5, 3, Const::WALL);
  auto walker = addWalker(96, 1, 0.0);
  EXPECT_TRUE(Enemy::FrontIsFall(world, Enemy::ProbeOf(*walker), walker->c_vx));  // standing still
  walker->c_vx = 2.0;
  EXPECT_FALSE(Enemy::FrontIsFall(world, Enemy::ProbeOf(*walker), walker->c_vx));
  EXPECT_TRUE(Enemy::FrontIsOpen(world, Enemy::ProbeOf(*walker), 31.0));
  EXPECT_FALSE(Enemy::FrontIsOpen(world, Enemy::ProbeOf(*walker), 33.0));
  walker->sprite.way = 0;
  EXPECT_TRUE(Enemy::FrontIsOpen(world, Enemy::ProbeOf(*walker), 33.0));
  walker->sprite.way = 1;
  // 36 pixels ahead the wall at x 160 is 4 pixels away.
  walker->c_vx = 36.0;
  EXPECT_DOUBLE_EQ(Enemy::FreeDistanceX(*walker, world), 32.0);
  walker->c_vx = 0.0;
  EXPECT_DOUBLE_EQ(Enemy::FreeDistanceX(*walker, world), 0.0);
  // Huge or broken speeds read a little far map and end.
  walker->c_vx = 1e300;
  Enemy::FreeDistanceX(*walker, world);
  Enemy::WalkTurning(*walker, world);
  walker->c_vx = std::nan("");
  EXPECT_TRUE(Enemy::FrontIsFall(world, Enemy::ProbeOf(*walker), walker->c_vx));
}

TEST_F(EnemyWalkingTest, TheLadderStepFindsLaddersOfBothForms) {
  for (int code : {Const::LADDER, Const::O_LADDER}) {
    SCOPED_TRACE(code);
    world.stageMap().memory().clear();
    set(3, 5, code);
    auto climber = addWalker(96, 0, 0.0);
    climber->c_vy = 60.0;  // the box centre (y 111) moves into row 5 (y 160)
    EXPECT_TRUE(Enemy::StepOnLadder(*climber, world));
    EXPECT_DOUBLE_EQ(climber->c_vy, 60.0);
    world.stageMap().memory().clear();
    set(3, 4, code);
    climber->c_vy = 60.0;  // the nearest reach of row 4 (y 159) is 12 pixels short
    EXPECT_TRUE(Enemy::StepOnLadder(*climber, world));
    EXPECT_DOUBLE_EQ(climber->c_vy, 48.0);
    climber->c_vy = 4.0;  // the ladder is out of reach
    EXPECT_FALSE(Enemy::StepOnLadder(*climber, world));
    EXPECT_DOUBLE_EQ(climber->c_vy, 0.0);
    climber->kill(world);
  }
}

}  // namespace
}  // namespace YMB
