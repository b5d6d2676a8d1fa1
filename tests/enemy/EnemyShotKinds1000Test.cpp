// The built-in shot kinds of the later bosses (1000 to 1260): the wall
// boss's eye, the bar, the rail blocks, scythes, the crusher, blades,
// ghosts, the wheel, rings and pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

#include "../player/shot/StillEnemy.h"
#include "EnemyShotFixture.h"
#include "app/state/GameState.h"
#include "enemy/shot/EnemyShotStatic.h"
#include "enemy/shot/ShotPictures.h"
#include "world/TaskSystemImpl.h"

namespace YMB {
namespace {

using Testing::EnemyShotFixture;
using Testing::StillEnemy;

// Tests here drive one shot at a time through update(world) and change the boss's status,
// bossBattleStep or the player's place between two calls. Nothing else moves in between, so a
// reaction can be pinned to a single frame. A shot returned by fire has already had its set-up
// frame, so the first update a test makes is the shot's second frame.
class ShotKinds1000Test : public EnemyShotFixture {
 protected:
  // The player's frame is 96 wide, so its centre lies 48 to the right of the x given to
  // parkPlayer: 400 gives 448 and 100 gives 148. Several expected positions below are built on
  // that centre.
  ShotKinds1000Test() { State().player.record.width = 96; }
  std::shared_ptr<StillEnemy> addBoss(int x, int y, int status = 1) {
    auto boss = std::make_shared<StillEnemy>(x, y);
    // Priority has to be set before world.add, since the world files a task by the priority it has
    // at that moment.
    boss->c_priority = Const::PRIORITY_BOSS;
    boss->c_status = status;
    boss->sprite.sizeX = 256;
    boss->sprite.sizeY = 256;
    world.add(boss);
    return boss;
  }
  // Stops early when the shot dies, so a count longer than the shot's life is allowed, and a test
  // must ask isDead() afterwards to learn which of the two ended the loop.
  void frames(EnemyShotStatic& shot, int count) {
    for (int i = 0; i < count && !shot.isDead(); ++i) shot.update(world);
  }
  int countParticles() {
    int count = 0;
    // The condition adds 1 or 0 for a task. Killed tasks stay in the container until a sweep, so
    // they have to be left out by hand.
    world.forEachTask([&](ITask& task) { count += task.isParticle() && !task.isDead(); }, nullptr);
    return count;
  }
  // Killing marks the tasks and the sweep then takes them out. Treat raw shot pointers gained
  // before this call as gone.
  void clearWorld() {
    world.forEachTask([&](ITask& task) { task.kill(world); }, nullptr);
    world.container().sweep();
  }
};

// A name with a slash, such as enemy/e11230.bmp, is looked up by its path through PictureAt; a
// bare one, such as s1002.bmp, goes through Picture. A null name stands for a shot without a
// picture.
const int* PictureOf(const char* name) {
  if (name == nullptr) return nullptr;
  return std::string(name).find('/') != std::string::npos ? EnemyShot::PictureAt(name) : EnemyShot::Picture(name);
}

TEST_F(ShotKinds1000Test, SetUpTable) {
  struct Case {
    int kind;
    Facing facing;
    // Most rows centre the box on the firing point (300, 300): a 64 pixel box starts at 268 and a
    // 256 pixel one at 172. Kind 1211 instead has its corner on the point itself.
    int left, top;  // the box's corner before the set-up frame's move
    int sizeX, sizeY;
    EnemyShotTask::Box hit;
    int attack;
    double vx, vy;
    float alpha;
    const char* image;
  };
  const Case cases[] = {
      // The eye's bullets flicker from their set-up frame on.
      {1002, Facing::Right, 268, 268, 64, 64, {16, 48, 16, 48}, 3, 3, 0, 0.5f, "s1002.bmp"},
      {1003, Facing::Left, 268, 268, 64, 64, {28, 36, 16, 48}, 3, 0, -3, 0.5f, "s1002.bmp"},
      {1004, Facing::Left, 268, 268, 64, 64, {28, 36, 16, 48}, 3, 0, 3, 0.5f, "s1002.bmp"},
      {1200, Facing::Left, 268, 268, 64, 64, {16, 48, 16, 48}, 2, 0, 0, 1.0f, "s1200.bmp"},
      {1201, Facing::Left, 268, 268, 64, 64, {16, 48, 16, 48}, 0, 0, 0, 1.0f, "s1200.bmp"},
      {1211, Facing::Left, 300, 300, 16, 16, {0, 16, 0, 16}, 0, 0, 0, 0.0f, "effect/saver_light.bmp"},
      {1246, Facing::Right, 172, 172, 256, 256, {0, 0, 0, 0}, 0, 1, -3.5, 1.0f, "enemy/e11230.bmp"},
      {1260, Facing::Right, 284, 284, 32, 32, {0, 0, 0, 0}, 0, -0.75, -6, 1.0f, "enemy/e11260.bmp"},
  };
  for (const Case& c : cases) {
    EnemyShotStatic* shot = fire(c.kind, 300, 300, c.facing);
    // An assertion rather than an expectation, because the lines below read through the pointer.
    ASSERT_NE(shot, nullptr) << c.kind;
    const std::string what = std::to_string(c.kind);
    ASSERT_FALSE(shot->isDead()) << what;
    EXPECT_EQ(shot->sprite.sizeX, c.sizeX) << what;
    EXPECT_EQ(shot->sprite.sizeY, c.sizeY) << what;
    EXPECT_EQ(shot->c_hit_l, c.hit.left) << what;
    EXPECT_EQ(shot->c_hit_r, c.hit.right) << what;
    EXPECT_EQ(shot->c_hit_u, c.hit.up) << what;
    EXPECT_EQ(shot->c_hit_d, c.hit.down) << what;
    EXPECT_EQ(shot->c_attack, c.attack) << what;
    if (c.kind != 1200) {  // 1200 aims at the player
      EXPECT_NEAR(shot->c_vx, c.vx, 1e-9) << what;
      EXPECT_NEAR(shot->c_vy, c.vy, 1e-9) << what;
      // By now c_move_x holds the start plus one frame's speed, so taking the speed off gives back
      // the starting corner. Kind 1246 stands at 173 with speed 1, which leaves 172.
      EXPECT_NEAR(shot->c_move_x - shot->c_vx, c.left, 1e-9) << what;
      EXPECT_NEAR(shot->c_move_y - shot->c_vy, c.top, 1e-9) << what;
    }
    EXPECT_FLOAT_EQ(shot->sprite.alpha, c.alpha) << what;
    EXPECT_EQ(shot->sprite.picture, PictureOf(c.image)) << what;
    // Ends this row's shot so that it is not alive beside the next one.
    shot->kill(world);
  }
}

TEST_F(ShotKinds1000Test, TheEyesBulletSplitsOnceWhenItReachesThePlayer) {
  parkPlayer(400, 250);  // frame centre x 448
  EnemyShotStatic* bullet = fire(1002, 300, 300, Facing::Right);
  ASSERT_NE(bullet, nullptr);
  // Holds -1 until the first split is seen, which also lets the loop notice a second one.
  int splitAt = -1;
  // Runs on after the split, since both a repeated split and the end of the old bullet would come
  // later.
  for (int frame = 1; frame <= 150 && !bullet->isDead(); ++frame) {
    const int before = countKind(1003);
    bullet->update(world);
    if (countKind(1003) > before) {
      EXPECT_EQ(splitAt, -1) << "splits twice";
      splitAt = frame;
      EXPECT_GE(bullet->sprite.x + bullet->sprite.sizeX / 2, 448);
      // The bullet moves 3 a frame, so the split belongs to the very frame that crosses the
      // player's centre. A bullet centre of 450 would fit: it is past 448, and 447 one step
      // earlier was not.
      EXPECT_LT(bullet->sprite.x - 3 + bullet->sprite.sizeX / 2, 448);
    }
  }
  EXPECT_GT(splitAt, 0);
  EXPECT_EQ(countKind(1003), 1);
  EXPECT_EQ(countKind(1004), 1);
  // Negative y is up, so 1003 goes up and 1004 goes down from the split.
  EXPECT_DOUBLE_EQ(liveOf(1003).front()->c_vy, -3.0);
  EXPECT_DOUBLE_EQ(liveOf(1004).front()->c_vy, 3.0);
  EXPECT_TRUE(bullet->isDead());  // the husk shrinks away
}

TEST_F(ShotKinds1000Test, TheEyeWaitsForTheFightThenFollowsThePlayer) {
  auto wall = addBoss(100, 100);
  // Step 40 lies before the fight, which keeps the eye in its waiting status 3; step 50 lets it go
  // on to status 1.
  State().enemy.bossBattleStep = 40;
  EnemyShotStatic* eye = fire(1000, 0, 0, Facing::Right, wall);
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(eye->c_status, 3);
  // Fired at (0, 0), yet placed from the boss at (100, 100): the eye takes its position from its
  // parent, 105 across and 125 down.
  EXPECT_EQ(eye->sprite.x, 205);
  EXPECT_EQ(eye->sprite.y, 225);
  frames(*eye, 10);
  EXPECT_NEAR(eye->sprite.alpha, 0.10f, 1e-5);
  State().enemy.bossBattleStep = 50;
  // This frame changes the status, and the movement is looked for in the frame after it.
  eye->update(world);
  EXPECT_EQ(eye->c_status, 1);
  parkPlayer(100, -100);  // above the eye
  eye->update(world);
  EXPECT_DOUBLE_EQ(eye->c_vy, -0.5);
  while (eye->c_count < 10) eye->update(world);
  eye->update(world);  // c 10: it fires
  EXPECT_EQ(countKind(1002), 1);
  // Any move of the wall out of its step should hold the eye still; status 2 is the one tried
  // here.
  wall->c_status = 2;
  eye->update(world);
  EXPECT_DOUBLE_EQ(eye->c_vy, 0.0);
  wall->kill(world);
  eye->update(world);
  EXPECT_TRUE(eye->isDead());
}

TEST_F(ShotKinds1000Test, TheBarGrowsTo128In16FramesAndRetractsOnStatus5) {
  auto boss = addBoss(100, 100);
  EnemyShotStatic* bar = fire(1100, 300, 300, Facing::Left, boss);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->sprite.sizeX, 0);
  EXPECT_EQ(bar->c_priority, Const::PRIORITY_ES_AMIDA_STRING);
  // The bar faces left and grows to 128 pixels with its far end at 428, which must stay put once
  // the growth is over.
  const int rightEnd = 300 + 128;
  frames(*bar, 16);
  EXPECT_EQ(bar->sprite.sizeX, 128);
  frames(*bar, 1);
  EXPECT_EQ(bar->sprite.x + bar->sprite.sizeX, rightEnd);
  EXPECT_DOUBLE_EQ(bar->c_vx, 0.0);
  frames(*bar, 10);
  EXPECT_EQ(bar->sprite.sizeX, 128);
  // The frame that reads status 5 only switches the bar to status 2. The 17 frames counted below
  // come after that one.
  boss->c_status = 5;
  frames(*bar, 1);
  EXPECT_EQ(bar->c_status, 2);
  int retract = 0;
  while (!bar->isDead() && retract < 40) {
    bar->update(world);
    ++retract;
  }
  EXPECT_EQ(retract, 17);
}

TEST_F(ShotKinds1000Test, ACruelControllerSlowsItsBlocksToAFastClimb) {
  auto boss = addBoss(100, 100);
  // Set before the controller is fired, so that its set-up frame already finds the flag.
  boss->fields.cruel = true;
  State().enemy.bossBattleStep = 50;
  EnemyShotStatic* controller = fire(1110, 300, 300, Facing::Left, boss);
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(countKind(1111), 2);
  // The speed has to go from 3.0 down to -3.0, a way of 6.0 in steps of 0.05.
  EXPECT_DOUBLE_EQ(controller->c_org_v, 3.0);
  controller->update(world);  // the intro sees the fight: drive
  controller->update(world);  // its first drive frame emits
  EXPECT_EQ(controller->c_buf_count, 4);
  double last = controller->c_org_v;
  int falls = 0;
  // The first TrailY entry turns to 1 when the slowing is done. The bound of 400 frames keeps a
  // controller that never gets there from hanging the test.
  for (int i = 0; i < 400 && controller->trail[IShotTask::TrailY][0] != 1; ++i) {
    controller->update(world);
    if (controller->c_org_v < last) {
      // Command 4 is in force before the slowing and command 5 in the frames where the speed
      // drops, so blocks reading the controller can tell the two apart.
      EXPECT_EQ(controller->c_buf_count, 5);
      EXPECT_LE(last - controller->c_org_v, 0.05 + 1e-9);
      ++falls;
    }
    last = controller->c_org_v;
  }
  EXPECT_EQ(controller->trail[IShotTask::TrailY][0], 1);
  EXPECT_DOUBLE_EQ(controller->c_org_v, -3.0);
  // 120 steps of 0.05, the last one clamped where the sum falls short.
  EXPECT_GE(falls, 120);
  EXPECT_LE(falls, 121);
}

TEST_F(ShotKinds1000Test, AnAttackRunAimsAndShootsFiftyFramesEachEndingInTheFrameItsCountExceedsThem) {
  auto boss = addBoss(100, 100);
  State().enemy.bossBattleStep = 50;
  EnemyShotStatic* controller = fire(1110, 300, 300, Facing::Left, boss);
  ASSERT_NE(controller, nullptr);
  // With ten blocks up the drive step starts a run by chance; the frame that
  // begins a step leaves its count at 1, as the step's first frame sees it.
  for (int i = 0; i < 5000 && controller->c_status != 1; ++i) controller->update(world);
  // Both loops below count frames from the start of the step, so they mean nothing unless the run
  // begins exactly here.
  ASSERT_EQ(controller->c_status, 1);
  ASSERT_EQ(controller->c_count, 1);
  int aiming = 0;
  while (controller->c_status == 1 && aiming < 100) {
    controller->update(world);
    // The frame that ends the step has already left status 1, so its command is not compared.
    if (controller->c_status == 1) {
      EXPECT_EQ(controller->c_buf_count, 1);
    }
    ++aiming;
  }
  EXPECT_EQ(controller->c_status, 2);
  EXPECT_EQ(aiming, 51) << "the step's frames count 1 to 51; the 51st exceeds 50 and ends it";
  int shooting = 0;
  while (controller->c_status == 2 && shooting < 100) {
    controller->update(world);
    if (controller->c_status == 2) {
      EXPECT_EQ(controller->c_buf_count, 2);
    }
    ++shooting;
  }
  // Aiming (1) leads to shooting (2) and then to status 5, and the two timed steps have the same
  // length.
  EXPECT_EQ(controller->c_status, 5);
  EXPECT_EQ(shooting, 51);
}

TEST_F(ShotKinds1000Test, SlidingBlocksStopAtTheEdgeByTheRealScrollX) {
  State().enemy.shotRemovalRangeFactor = 1;
  auto boss = addBoss(100, 100);
  EnemyShotStatic* controller = fire(1110, 300, 300, Facing::Left, boss);
  ASSERT_NE(controller, nullptr);
  controller->c_buf_count = 6;  // slide in
  // Screen x is world x plus scrollX: 68 gives -32.5 and 69 gives -31.5, on the two sides of the
  // edge at -32. With the scroll cut to -100, 68 would already stand on the edge.
  State().stage.drawValues.scrollX = -100.5;
  struct Case {
    int x;
    bool moves;  // on toward the edge, or resting at screen x -32 (world 68)
  };
  // Screen x -32.5 is short of the edge; -31.5 is past it.
  for (const Case& c : {Case{68, true}, Case{69, false}}) {
    std::vector<EnemyShotStatic*> blocks = liveOf(1121);
    auto right = std::find_if(blocks.begin(), blocks.end(), [](auto* b) { return b->sprite.way == 1; });
    // The search may come back empty-handed, and the iterator is dereferenced next.
    ASSERT_NE(right, blocks.end());
    EnemyShotStatic* block = *right;
    block->setPosition(c.x, block->sprite.y);
    block->update(world);
    EXPECT_DOUBLE_EQ(block->c_vx, c.moves ? 2.0 : 0.0) << c.x;
    if (!c.moves) {
      // A block found past the edge is put back on it: -32 on screen is 68.5 in the world, kept as
      // the whole number 68.
      EXPECT_EQ(block->sprite.x, 68);
    }
  }
}

TEST_F(ShotKinds1000Test, WithFewerThanNineBlocksNoAttackRunStarts) {
  auto boss = addBoss(100, 100);
  State().enemy.bossBattleStep = 50;
  EnemyShotStatic* controller = fire(1110, 300, 300, Facing::Left, boss);
  ASSERT_NE(controller, nullptr);
  // Only the ten blocks of the first columns are there: make it fewer.
  int left = static_cast<ICtx&>(world).countTasksByLayer(56);
  // The remaining number is counted down by hand, because the sweep that removes the killed blocks
  // comes after the loop.
  for (EnemyShotStatic* block : liveOf(1121)) {
    if (left <= 8) break;
    block->kill(world);
    --left;
  }
  world.container().sweep();
  for (int i = 0; i < 600; ++i) {
    controller->update(world);
    // Blocks may be added while the controller runs, so the layer is cut back to 8 after every
    // step. One block more would make nine, the number that permits an attack run.
    for (EnemyShotStatic* block : liveOf(1121)) {
      if (static_cast<ICtx&>(world).countTasksByLayer(56) > 8) block->kill(world);
    }
    world.container().sweep();
    ASSERT_NE(controller->c_status, 1) << i;
  }
}

TEST_F(ShotKinds1000Test, SpawnersFillTheirColumnsAndBlocksFollowTheCommands) {
  State().enemy.shotRemovalRangeFactor = 1;  // a boss battle: the columns start beside the screen
  auto boss = addBoss(100, 100);
  EnemyShotStatic* controller = fire(1110, 300, 300, Facing::Left, boss);
  EXPECT_EQ(countKind(1121), 10);
  EXPECT_EQ(countKind(1122), 10);
  // Writing the command and speed straight into the controller shows that blocks read both from
  // it: way 0 moves with the given sign and the other way against it.
  controller->c_buf_count = 5;
  controller->c_org_v = 2.0;
  for (EnemyShotStatic* block : liveOf(1121)) {
    block->update(world);
    EXPECT_DOUBLE_EQ(block->c_vy, block->sprite.way == 0 ? 2.0 : -2.0);
  }
  controller->kill(world);
  // The spawners go as well as the controller, so the blocks are left with neither. They then
  // change to status 2 and move to layer 27.
  for (EnemyShotStatic* spawner : liveOf(1111)) spawner->kill(world);
  for (EnemyShotStatic* block : liveOf(1121)) {
    block->update(world);
    EXPECT_EQ(block->c_status, 2);
    EXPECT_EQ(block->c_layer, 27);
  }
}

TEST_F(ShotKinds1000Test, TheScreenBladeCrossesInABossBattleAndIsGoneAtOnceOutsideOne) {
  State().enemy.shotRemovalRangeFactor = 1;
  EnemyShotStatic* blade = fire(1220, 300, 200, Facing::Left);
  ASSERT_NE(blade, nullptr);
  int entered = -1;
  int left = -1;
  // Starts at 2 because the set-up frame inside fire was the first.
  for (int frame = 2; frame <= 60 && !blade->isDead(); ++frame) {
    blade->update(world);
    if (entered < 0 && blade->sprite.x <= 640) entered = frame;
    if (left < 0 && blade->sprite.x + blade->sprite.sizeX <= 0) left = frame;
  }
  EXPECT_EQ(entered, 8);
  EXPECT_LE(left, 40);
  // Without the boss battle's wider removal range the blade, which starts beside the screen, does
  // not outlive its second frame.
  State().enemy.shotRemovalRangeFactor = 0;
  EnemyShotStatic* outside = fire(1220, 300, 200, Facing::Left);
  EXPECT_FALSE(outside->isDead());
  outside->update(world);  // its second frame
  EXPECT_TRUE(outside->isDead());
}

TEST_F(ShotKinds1000Test, TheWheelFansOnFifteenFramesAndEndsWithItsTurn) {
  for (Facing facing : {Facing::Right, Facing::Left}) {
    auto boss = addBoss(100, 100, 2);
    EnemyShotStatic* wheel = fire(1230, 300, 300, facing, boss);
    ASSERT_NE(wheel, nullptr);
    int fans = 0;
    int ended = -1;
    for (int frame = 1; frame <= 20 && !wheel->isDead(); ++frame) {
      const int before = countParticles();
      wheel->update(world);
      // Counts frames with new particles, not the particles themselves. With 15 frames lived and
      // 15 counted, each frame has its fan, the last included.
      fans += countParticles() > before ? 1 : 0;
      if (wheel->isDead()) ended = frame;
    }
    EXPECT_EQ(ended, 15);
    EXPECT_EQ(fans, 15);
    auto other = addBoss(100, 100, 2);
    EnemyShotStatic* stopped = fire(1230, 300, 300, facing, other);
    // The wheel belongs to the boss's status 2, so a change to 3 ends it in its next frame, long
    // before its own 15 are up.
    other->c_status = 3;
    stopped->update(world);
    EXPECT_TRUE(stopped->isDead());
    clearWorld();
  }
}

TEST_F(ShotKinds1000Test, TheSpinningBodyEndsWhenItsParentLeavesItsSteps) {
  struct Case {
    int createdAt;
    std::vector<int> statuses;
    int endsOn;  // -1: lives through them
  };
  // A body made in status 4 lives on through 18, 19 and 4, and ends on 5 or 2. One made in status
  // 9 ignores the later changes.
  const Case cases[] = {
      {4, {4, 18, 19, 4, 5}, 5},
      {4, {19, 19, 2}, 3},
      {9, {1, 2, 3}, -1},
  };
  for (const Case& c : cases) {
    auto boss = addBoss(100, 100, c.createdAt);
    EnemyShotStatic* body = fire(1245, 300, 300, Facing::Right, boss);
    ASSERT_NE(body, nullptr);
    int ended = -1;
    for (std::size_t i = 0; i < c.statuses.size(); ++i) {
      boss->c_status = c.statuses[i];
      body->update(world);
      if (body->isDead()) {
        // Turns the index into a count of updates, to match endsOn.
        ended = static_cast<int>(i) + 1;
        break;
      }
    }
    EXPECT_EQ(ended, c.endsOn) << c.createdAt;
    if (c.createdAt == 9) {
      EXPECT_EQ(body->c_priority, Const::PRIORITY_EFFECT);
    }
    clearWorld();
  }
}

TEST_F(ShotKinds1000Test, TheBodyHoldsItsAngleWhileItsParentHolds) {
  auto boss = addBoss(100, 100, 19);
  EnemyShotStatic* body = fire(1245, 300, 300, Facing::Left, boss);
  frames(*body, 3);
  // Three frames under status 19 leave the angle at its start of three quarters of a turn; the
  // first frame under status 4 takes off 0.525.
  EXPECT_FLOAT_EQ(body->sprite.angle, static_cast<float>(3 * std::numbers::pi / 2));
  boss->c_status = 4;
  frames(*body, 1);
  EXPECT_NEAR(body->sprite.angle, 3 * std::numbers::pi / 2 - 0.525, 1e-5);
}

TEST_F(ShotKinds1000Test, PiecesFallByTheirOwnGravity) {
  EnemyShotStatic* piece = fire(1260, 300, 100, Facing::Right);
  frames(*piece, 1);
  EXPECT_NEAR(piece->c_vy, -6.0 + 0.108333, 1e-9);
  frames(*piece, 400);
  // Without a limit, 401 frames of 0.108333 would bring -6 to about 37.4, so a piece that is still
  // alive shows the cap of 18.
  EXPECT_TRUE(piece->isDead() || piece->c_vy <= 18.0);
}

TEST_F(ShotKinds1000Test, GhostsNeverHurt) {
  // The player's frame spans x 250 to 346, across the ghosts' firing point at 300, so a ghost that
  // could harm would have its chance.
  parkPlayer(250, 200);
  State().player.record.life = 28;
  for (int kind : {1222, 1223}) {
    for (int i = 0; i < 10; ++i) {
      EnemyShotStatic* ghost = fire(kind, 300, 300);
      ASSERT_NE(ghost, nullptr);
      EXPECT_EQ(ghost->c_attack, 0);
      frames(*ghost, 60);
      EXPECT_TRUE(ghost->isDead()) << kind;
    }
  }
  EXPECT_EQ(State().player.record.life, 28);
}

TEST_F(ShotKinds1000Test, TheCrusherFallsPullsThePlayerAndQuakes) {
  parkPlayer(100, 300);
  EnemyShotStatic* crusher = fire(1210, 0, 0);
  ASSERT_NE(crusher, nullptr);
  // The firing point (0, 0) is ignored: the crusher hangs over the player's centre at 148, less
  // 160, which gives -12.
  EXPECT_EQ(crusher->sprite.x, 148 - 160);
  EXPECT_TRUE(world.stageData().quake);
  EXPECT_EQ(countKind(1211), 1);
  int frames = 0;
  while (!crusher->isDead() && frames < 200) {
    crusher->update(world);
    ++frames;
  }
  EXPECT_TRUE(crusher->isDead());
  // The quake flag is raised in the set-up frame and has to be lowered by the end of the crusher,
  // or the stage would go on shaking.
  EXPECT_FALSE(world.stageData().quake);
  EXPECT_GT(countKind(1223), 0);
}

TEST_F(ShotKinds1000Test, RingsGrowAsTheyFadeAroundTheirCentre) {
  auto boss = addBoss(100, 100, 19);
  EnemyShotStatic* ring = fire(1240, 400, 300, Facing::Left, boss);
  frames(*ring, 10);
  const int size = ring->sprite.sizeX;
  EXPECT_GT(size, 256);
  // Growth moves the corner back by half of what the size gains: at size 300 the corner would
  // stand at 250 for a centre of 400.
  EXPECT_EQ(ring->sprite.x + size / 2, 400);
  EXPECT_EQ(ring->sprite.y + size / 2, 300);
  frames(*ring, 30);
  EXPECT_TRUE(ring->isDead());
  EnemyShotStatic* closing = fire(1241, 400, 300, Facing::Left, boss);
  frames(*closing, 10);
  // Unlike 1240, this ring waits in status 9 for as long as the boss keeps its step, and ends when
  // the boss leaves it.
  EXPECT_EQ(closing->c_status, 9);
  frames(*closing, 5);
  EXPECT_FALSE(closing->isDead());
  boss->c_status = 4;
  frames(*closing, 1);
  EXPECT_TRUE(closing->isDead());
}

TEST_F(ShotKinds1000Test, FollowersEndWithoutTheirParent) {
  for (int kind : {1000, 1010, 1230, 1245, 1250}) {
    EnemyShotStatic* orphan = fire(kind, 300, 300);
    // A follower may be refused, be dead after its set-up or end on its first update; each of
    // these counts as ending.
    if (orphan != nullptr && !orphan->isDead()) orphan->update(world);
    EXPECT_TRUE(orphan == nullptr || orphan->isDead()) << kind;
  }
}

}  // namespace
}  // namespace YMB
