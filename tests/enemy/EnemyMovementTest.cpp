// The enemy frame's movement and holds on a 20 x 15 map: gravity and its
// limits, steps that stop flush with walls, ladders, landing, the climber
// boxed in, the set-up frame, READY, and the far-away removal.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "EnemyWorldFixture.h"
#include "app/state/GameState.h"
#include "enemy/EnemyTask.h"
#include "enemy/EnemyTaskDouble.h"

namespace YMB::Testing {
namespace {

// An enemy running the real frame; its behaviour is the test's.
class SteppingEnemy : public Testing::EnemyTaskDouble {
 public:
  SteppingEnemy(int x, int y, int cellId)
      : EnemyTaskDouble(300, 0, cellId, x, y, false, Const::PRIORITY_NONE, std::weak_ptr<ITask>(), -1) {}
  int behave(ICtx& ctx) override {
    ++behaviours;
    return onBehave ? onBehave(*this, ctx) : 0;
  }
  void drawEnemy(ICtxDraw&) override {}
  std::function<int(SteppingEnemy&, ICtx&)> onBehave;
  int behaviours = 0;
};

class EnemyMovementTest : public EnemyWorldFixture {
 protected:
  EnemyMovementTest() {
    State().stage.drawValues.scrollX = 0.0;
    State().stage.drawValues.scrollY = 0;
  }

  // A 32 x 32 enemy at (x, y), its whole box its hit box, set up and running.
  std::shared_ptr<SteppingEnemy> addStepper(int x, int y, int cellId = -1) {
    auto enemy = std::make_shared<SteppingEnemy>(x, y, cellId);
    enemy->sprite.sizeX = 32;
    enemy->sprite.sizeY = 32;
    enemy->c_hit_r = 32;
    enemy->c_hit_d = 32;
    enemy->c_life = 3;
    world.add(enemy);
    enemy->fields.startState = Enemy::StartState::Running;
    enemy->c_status = 1;
    return enemy;
  }
};

TEST_F(EnemyMovementTest, AFallStartsWithOnePixelAndNeverPassesEighteen) {
  for (const bool walls : {false, true}) {
    SCOPED_TRACE(walls);
    auto enemy = addStepper(64, 0);
    enemy->c_wallF = walls;
    enemy->moveWithMap(world);
    EXPECT_EQ(enemy->sprite.y, 1);
    EXPECT_EQ(enemy->c_vy, 1.0);
    for (int frame = 0; frame < 40; ++frame) {
      const int before = enemy->sprite.y;
      enemy->moveWithMap(world);
      EXPECT_LE(enemy->sprite.y - before, 18);
    }
    EXPECT_EQ(enemy->c_vy, 18.0);
    world.killAllTasks();
    world.container().sweep();
  }
}

TEST_F(EnemyMovementTest, AnUpsideDownEnemyFallsUp) {
  auto enemy = addStepper(64, 200);
  enemy->sprite.turnStatus = ITaskNPC::kTurnUpsideDown;
  enemy->moveWithMap(world);
  EXPECT_EQ(enemy->sprite.y, 199);
  EXPECT_EQ(enemy->c_vy, -1.0);
}

TEST_F(EnemyMovementTest, StepsStopFlushWithAWallAndTheFloor) {
  floor(10, 0, 19);
  for (int row = 0; row < 10; ++row) set(10, row, Const::WALL);
  auto enemy = addStepper(282, 288);
  enemy->c_wallF = true;
  enemy->c_flyF = true;
  enemy->c_vx = 5.0;
  enemy->moveWithMap(world);
  EXPECT_EQ(enemy->sprite.x, 287) << "the full step is free";
  // The map test narrows the hit box by a pixel at each side, so the step
  // ends with the box's last pixel on the wall's first.
  enemy->moveWithMap(world);
  EXPECT_EQ(enemy->sprite.x, 289) << "the step ends where the wall begins";
  EXPECT_EQ(enemy->c_vx, 5.0);
  enemy->moveWithMap(world);
  EXPECT_EQ(enemy->sprite.x, 289);
  EXPECT_EQ(enemy->c_vx, 0.0) << "pressed against the wall it stops";

  auto walker = addStepper(64, 270);
  walker->c_wallF = true;
  for (int frame = 0; frame < 10; ++frame) walker->moveWithMap(world);
  EXPECT_EQ(walker->sprite.y + 32, 320) << "it lands with its box on the floor";
  EXPECT_FALSE(walker->c_jump);
  EXPECT_EQ(walker->c_vy, 0.0);
}

TEST_F(EnemyMovementTest, LaddersBlockOnlyAsTheFlagsSay) {
  struct Case {
    const char* name;
    int code;
    bool ladderWall;
    bool ladder;
    bool sidewaysBlocked;
    bool downBlocked;
  };
  const Case cases[] = {
      {"a ladder stops a walker", Const::LADDER, false, false, true, false},
      {"a ladder wall lets it through sideways", Const::LADDER, true, false, false, true},
      {"a ladder top holds it up", Const::LADDER_TOP, false, false, true, true},
      {"a climber passes a ladder top", Const::LADDER_TOP, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set(5, 5, c.code);
    auto across = addStepper(128, 160);
    across->c_wallF = true;
    across->c_flyF = true;
    across->fields.ladderWallF = c.ladderWall;
    across->fields.ladderF = c.ladder;
    across->c_vx = 8.0;
    across->moveWithMap(world);
    // Blocked, it still goes on until its narrowed box meets the cell.
    EXPECT_EQ(across->sprite.x, c.sidewaysBlocked ? 129 : 136);
    // Its middle beside the ladder's column: a ladder under an enemy's
    // middle is one to climb, not a wall.
    auto down = addStepper(144, 128);
    down->c_wallF = true;
    down->c_flyF = true;
    down->fields.ladderWallF = c.ladderWall;
    down->fields.ladderF = c.ladder;
    down->c_vy = 8.0;
    down->moveWithMap(world);
    EXPECT_EQ(down->sprite.y, c.downBlocked ? 128 : 136);
    set(5, 5, Const::SPACE);
    world.killAllTasks();
    world.container().sweep();
  }
}

TEST_F(EnemyMovementTest, AClimberBoxedInDiesWithoutADrop) {
  for (int column = 3; column <= 5; ++column)
    for (int row = 3; row <= 5; ++row)
      if (column != 4 || row != 4) set(column, row, Const::WALL);
  // Pressed against the right wall: its narrowed box already touches it.
  auto climber = addStepper(129, 128);
  climber->c_wallF = true;
  climber->c_snakeF = true;
  climber->fields.itemPer = 100;
  climber->c_vx = 2.0;
  climber->moveWithMap(world);
  EXPECT_EQ(climber->c_life, 0);
  EXPECT_EQ(climber->fields.itemPer, 0);
}

TEST_F(EnemyMovementTest, AClimberRunIntoAWallGoesUpIt) {
  for (int row = 0; row < 15; ++row) set(6, row, Const::WALL);
  auto climber = addStepper(161, 200);  // pressed against the wall
  climber->c_wallF = true;
  climber->c_snakeF = true;
  climber->c_vx = 2.0;
  climber->moveWithMap(world);
  EXPECT_EQ(climber->c_vway, 1);
  EXPECT_TRUE(climber->c_flyF);
  EXPECT_EQ(climber->sprite.y, 198);
}

TEST_F(EnemyMovementTest, TheSetUpFrameDoesNotMove) {
  auto enemy = addStepper(64, 64);
  enemy->c_status = 0;
  enemy->c_flyF = true;
  enemy->c_vx = 4.0;
  enemy->onBehave = [](SteppingEnemy& self, ICtx&) {
    self.c_status = 1;
    return 0;
  };
  enemy->update(world);
  EXPECT_EQ(enemy->sprite.x, 64);
  enemy->update(world);
  EXPECT_EQ(enemy->sprite.x, 68);
}

TEST_F(EnemyMovementTest, ReadyHoldsEveryEnemyButTheSetUp) {
  State().stage.gameMode = GameMode::Ready;
  auto waiting = addStepper(64, 64);
  waiting->update(world);
  EXPECT_EQ(waiting->behaviours, 0);
  auto created = addStepper(128, 64);
  created->fields.startState = Enemy::StartState::Created;
  created->c_status = 0;
  created->onBehave = [](SteppingEnemy& self, ICtx&) {
    self.c_status = 1;
    return 0;
  };
  created->update(world);
  EXPECT_EQ(created->behaviours, 1) << "its set-up runs";
  created->update(world);
  EXPECT_EQ(created->behaviours, 1) << "set up, it waits for play";
  State().stage.gameMode = GameMode::Play;
  created->update(world);
  EXPECT_EQ(created->behaviours, 2);
}

TEST_F(EnemyMovementTest, FarAwayEnemiesGoButAMapEnemyWaitsForItsCellToLeave) {
  auto farLeft = addStepper(-700, 64);
  farLeft->update(world);
  EXPECT_TRUE(farLeft->isDead());
  // Without a boss, an enemy wholly off the screen's side is far away; one
  // still reaching into it is not.
  auto offLeft = addStepper(-40, 64);
  offLeft->update(world);
  EXPECT_TRUE(offLeft->isDead());
  auto near = addStepper(-20, 64);
  near->update(world);
  EXPECT_FALSE(near->isDead());
  EXPECT_EQ(near->c_life, 3);
  // While a boss fights, the limit lies a screen further out.
  State().enemy.shotRemovalRangeFactor = 1;
  auto withBoss = addStepper(-600, 64);
  withBoss->update(world);
  EXPECT_FALSE(withBoss->isDead());
  State().enemy.shotRemovalRangeFactor = 0;
  // Placed from the cell at column 2, row 2 (on screen), it moved far right.
  auto placed = addStepper(2000, 64, 20002);
  placed->update(world);
  EXPECT_FALSE(placed->isDead());
  EXPECT_EQ(placed->c_life, 0);
  auto kept = addStepper(-700, 64);
  kept->c_NotDeleteF = true;
  kept->update(world);
  EXPECT_FALSE(kept->isDead());
}

TEST_F(EnemyMovementTest, MovingWallsStandStillAfterABossFight) {
  auto wall = addWall(64, 64);
  wall->fields.startState = Enemy::StartState::Running;
  wall->c_status = 1;
  wall->c_vx = 2.0;
  State().enemy.bossBattleStep = 100;
  State().player.record.hazardImmuneF = true;
  wall->EnemyTask::update(world);
  EXPECT_EQ(wall->sprite.x, 64);
  State().player.record.hazardImmuneF = false;
  wall->EnemyTask::update(world);
  EXPECT_EQ(wall->sprite.x, 66);
}

}  // namespace
}  // namespace YMB::Testing
