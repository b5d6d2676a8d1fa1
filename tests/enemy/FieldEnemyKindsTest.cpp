// The built-in field enemies, one row per kind: each creates the kind on the
// field, runs it frame by frame and compares what it does and makes. The
// frame's gravity acts after the kind's step, so a speed read after a frame
// has it added; a row lifts and lands an enemy by its c_jump where the kind
// waits for that.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "FieldEnemyFixture.h"
#include "app/state/GameState.h"
#include "enemy/field/FieldKit.h"
#include "player/Numbers.h"
#include "support/TaskGone.h"

namespace YMB {
namespace {

using Testing::FieldCreation;
using Testing::Gone;
using Fixture = Testing::FieldEnemyFixture;

// Checks the field enemies by exact frame counts, speeds and places. A row function gets the
// fixture, spawns its enemy, steps the world with frames() or framesUntil(), and reads the enemy's
// fields together with the fixture's log of made tasks and recorded sound calls. spawn() empties
// that log once set-up has run, so a row sees only what was made since its latest spawn. The table
// at the end names the rows, and the parameterised test passes itself to one row per run, so rows
// start on a newly built field.
struct FieldKindCase {
  const char* name;
  void (*run)(Fixture& f);
};

// The checks here are non-fatal, so one wrong field does not hide the others. The caller must
// assert the log's size before indexing it for this call.
void ExpectMade(const FieldCreation& made, int kind, int x, int y, int way, const ITask* parent) {
  EXPECT_EQ(made.kind, kind);
  EXPECT_EQ(made.x, x);
  EXPECT_EQ(made.y, y);
  EXPECT_EQ(made.way, way);
  EXPECT_EQ(made.parent, parent);
}

void Lurker200(Fixture& f) {
  Fixture::placePlayer(240, Fixture::kFloorY);
  EnemyStatic& e = f.spawn(200, 200, 320);
  EXPECT_EQ(e.sprite.y, 321);  // one pixel into its floor
  // The counter starts at its full 60, which is why the first spring comes at once while the later
  // one needs 60 frames of waiting.
  EXPECT_EQ(e.c_count, 60);
  f.frames(1);
  EXPECT_EQ(e.c_status, 2) << "springs in its first step-1 frame";
  EXPECT_EQ(e.sprite.way, 1);
  f.frames(5);
  EXPECT_TRUE(f.shots().empty());
  f.frames(1);
  ASSERT_EQ(f.shots().size(), 3u);
  // The muzzle is 48 right of and 48 below the enemy's corner at (200, 321), and the three shots
  // differ only in kind.
  for (int kind = 0; kind < 3; ++kind) ExpectMade(f.shots()[kind], kind, 248, 369, 1, &e);
  EXPECT_EQ(f.plays(Fixture::kS001), 1);
  f.frames(15);
  EXPECT_EQ(e.c_status, 5);
  f.frames(35);
  EXPECT_EQ(e.c_status, 5);
  EXPECT_DOUBLE_EQ(e.c_vx, 3.5);
  // 35 frames at 3.5 from x 200 give 322.5, shown as 322. The 36th frame only changes the step, so
  // x stays.
  EXPECT_EQ(e.sprite.x, 322);
  f.frames(1);
  EXPECT_EQ(e.c_status, 1);
  EXPECT_EQ(e.sprite.x, 322) << "still on its 36th frame";
  f.frames(59);
  EXPECT_EQ(e.c_status, 1);
  f.frames(1);
  EXPECT_EQ(e.c_status, 2) << "springs again on its 60th step-1 frame";
}

void Jumper210(Fixture& f) {
  Fixture::placePlayer(100, Fixture::kFloorY);
  EnemyStatic& e = f.spawn(210, 400, 256);
  f.frames(80);
  EXPECT_EQ(e.c_status, 2);
  EXPECT_EQ(e.sprite.way, 0);
  f.frames(9);
  EXPECT_EQ(e.sprite.graphic, 1);
  EXPECT_EQ(f.plays(Fixture::kJ001), 0);
  f.frames(1);
  // The leap's speed, then the same frame's gravity.
  EXPECT_DOUBLE_EQ(e.c_vy, -11.5 + e.c_gravity);
  EXPECT_EQ(f.plays(Fixture::kJ001), 1);
  // Set by hand: the sideways speed of -2 appears only once the enemy counts as airborne, a frame
  // after the leap itself.
  e.c_jump = true;
  f.frames(1);
  EXPECT_DOUBLE_EQ(e.c_vx, -2.0) << "in the air";
  e.c_jump = false;
  e.c_vy = 0;
  // One pixel into the floor, where the kind's set-up also puts it, so the next frame finds
  // ground. That frame only lands and stops it; the sound and the shot come a frame later.
  Enemy::Field::MoveTo(e, 400, 257);
  f.frames(1);
  EXPECT_EQ(e.c_status, 4);
  EXPECT_DOUBLE_EQ(e.c_vx, 0.0);
  f.frames(1);
  EXPECT_EQ(f.plays(Fixture::kG001), 1);
  EXPECT_EQ(f.plays(Fixture::kBurn), 1) << "level with the player and facing it";
  ASSERT_EQ(f.shots().size(), 1u);
  ExpectMade(f.shots()[0], 14, 416, 305, 0, &e);
}

void Walker220(Fixture& f) {
  EnemyStatic& e = f.spawn(220, 100, 352, 1);
  EXPECT_EQ(e.fields.defence[5], -999);
  EXPECT_EQ(e.fields.defence[7], -999);
  EXPECT_EQ(e.fields.defence[11], -992);
  EXPECT_FLOAT_EQ(e.fields.guards[9], 1.0f);
  f.frames(1);
  EXPECT_DOUBLE_EQ(e.c_vx, 1.0);
  e.c_life = 990;  // hit while walking
  f.frames(1);
  EXPECT_EQ(e.c_status, 12);
  for (int i = 0; i < 49; ++i) {
    f.frames(1);
    EXPECT_EQ(e.c_life, 999);
  }
  // A second hit restarts the wait. 50 of the 100 frames have passed, so without a restart it
  // would walk after 50 more; instead it stays in step 12 for 99 and leaves on the 100th.
  e.c_life = 990;  // hit again, 50 frames later
  for (int i = 0; i < 99; ++i) {
    f.frames(1);
    EXPECT_EQ(e.c_life, 999);
    ASSERT_EQ(e.c_status, 12) << i;
  }
  f.frames(1);
  EXPECT_EQ(e.c_status, 1) << "walks again 100 frames after the second hit";
}

void Ghost230(Fixture& f) {
  Fixture::centrePlayer(316, 300);  // straight below
  EnemyStatic& e = f.spawn(230, 300, 100);
  f.frames(20);
  EXPECT_EQ(e.c_status, 2);
  f.frames(1);
  // Straight down is about 1.571 rad, cut to 1. The speed is then 0.7 * 0.540 = 0.378 across and
  // 0.7 * 0.841 = 0.589 down, so the ghost drifts right of a player directly below it.
  EXPECT_NEAR(e.c_vx, 0.7 * std::cos(1.0), 1e-9) << "angle truncated to 1 rad";
  EXPECT_NEAR(e.c_vy, 0.7 * std::sin(1.0), 1e-9);
  EXPECT_NEAR(e.c_vx, 0.378, 1e-3);
}

void Turret240(Fixture& f) {
  EnemyStatic& e = f.spawn(240, 200, 320);
  // The enemy is removed during this row, so its end is read through a weak handle; `e` must not
  // be touched after the last frame.
  const std::weak_ptr<ITask> self = e.self();
  f.frames(1);
  e.c_life = 0;
  // Emptied so that the particle count covers the death alone. Comparing it again after removal
  // shows that the common defeat adds no second burst.
  f.created.clear();
  f.frames(1);
  const auto debris = f.made(&FieldCreation::particle).size();
  EXPECT_GT(debris, 0u) << "its fragments fly";
  EXPECT_EQ(e.fields.noLifeActive, 0);
  EXPECT_FALSE(Gone(self));
  f.frames(1);
  EXPECT_TRUE(Gone(self)) << "the common defeat the next frame";
  EXPECT_EQ(f.made(&FieldCreation::particle).size(), debris) << "the fragments fly once";
}

void Thrower260(Fixture& f) {
  EnemyStatic& e = f.spawn(260, 200, 320);
  f.frames(39);
  EXPECT_TRUE(f.enemies().empty());
  f.frames(1);
  ASSERT_EQ(f.enemies().size(), 1u);
  ExpectMade(f.enemies()[0], 2600, 216, 321, 1, &e);
  EXPECT_EQ(f.enemies()[0].priority, Const::PRIORITY_LOW);
  f.frames(80);
  EXPECT_EQ(f.enemies().size(), 3u);
  // Three throws fall within the first 120 frames and the rest of the cycle is idle. The first
  // came on frame 40, so the fourth is due on 40 + 201 = 241.
  f.frames(120);
  EXPECT_EQ(f.enemies().size(), 3u);
  f.frames(1);
  EXPECT_EQ(f.enemies().size(), 4u) << "count 39 of the next 201-frame cycle";
}

void Crawler2600(Fixture& f) {
  EnemyStatic& e = f.spawn(2600, 500, 352, 1);
  EXPECT_DOUBLE_EQ(e.c_vx, 3.0);
  EXPECT_DOUBLE_EQ(e.c_vy, -8.0);
  e.c_jump = false;  // landed
  Enemy::Field::MoveTo(e, 500, 353);
  f.frames(1);
  EXPECT_EQ(e.c_status, 2);
  EXPECT_TRUE(e.c_snakeF);
  // Put back to the same floor contact so that the second frame tests crawling from a known place,
  // not from wherever the first frame left it.
  Enemy::Field::MoveTo(e, 500, 353);
  f.frames(1);
  EXPECT_EQ(e.c_status, 2) << "on the floor it crawls";
  EXPECT_DOUBLE_EQ(e.c_vx, 3.0);
  Enemy::Field::MoveTo(e, 300, 150);  // in open air
  f.frames(1);
  EXPECT_EQ(e.c_status, 1) << "nothing to hold on to";
  EXPECT_TRUE(e.c_jump);
  EXPECT_FALSE(e.c_snakeF);
  // Crawling onto a floor that gives way.
  for (int column = 9; column <= 12; ++column) f.setCell(column, Fixture::kFloorRow, Const::FALL_P);
  e.c_jump = false;
  Enemy::Field::MoveTo(e, 500, 353);
  f.frames(2);
  EXPECT_EQ(e.c_status, 2);
  Enemy::Field::MoveTo(e, 336, 353);
  f.frames(1);
  EXPECT_EQ(e.c_status, 1) << "over a falling floor";
}

void Burrower270(Fixture& f) {
  Fixture::placePlayer(1100, Fixture::kFloorY);
  Fixture::viewFrom(600);  // an enemy beyond the screen waits there
  EnemyStatic& e = f.spawn(270, 890, 320);
  f.frames(46);
  EXPECT_EQ(e.c_status, 2);
  // framesUntil gives -1 when the limit passes, so a result above 0 means the crash did happen and
  // the limit bounds how late it may come. The wall is at x 960, between the enemy and the player.
  EXPECT_GT(f.framesUntil([&] { return e.c_life == 0; }, 60), 0) << "charges into the wall";
  EXPECT_EQ(e.fields.itemPer, 0);
}

void Swimmer300(Fixture& f) {
  EnemyStatic& e = f.spawn(300, 500, 300);
  // Through one whole stroke to the glide's end.
  EXPECT_GT(f.framesUntil([&] { return e.fields.count2 == 0 && e.c_vx != 0; }, 200), 0);
  for (int i = 0; i < 13; ++i) {
    EXPECT_NEAR(e.c_vx, -0.75, 0.03) << "between strokes";
    f.frames(1);
  }
}

void Leaper320(Fixture& f) {
  // In the pool's column; made by another task, its home is where it was made.
  Fixture::placePlayer(1000, Fixture::kFloorY);
  Fixture::viewFrom(700);
  EnemyStatic& e = f.spawn(320, 992, 256);
  f.frames(1);
  EXPECT_EQ(e.c_status, 2);
  f.frames(1);
  // The speed is exactly -12 and y goes from 256 to 244, so no gravity is added to this leap,
  // unlike that of kind 210.
  EXPECT_DOUBLE_EQ(e.c_vy, -12.0);
  EXPECT_EQ(e.sprite.y, 244);
  EXPECT_GT(f.framesUntil([&] { return e.fields.count2 == 1; }, 40), 0) << "the band leaves the water";
  EXPECT_LT(e.sprite.y, 256);
  f.frames(1);
  EXPECT_DOUBLE_EQ(e.c_vy, 3.0);
  EXPECT_GT(f.framesUntil([&] { return e.c_status == 1; }, 40), 0);
  // It comes down 3 pixels a frame from a height that need not be a multiple of 3 away, so the
  // stop is checked as at or below 256.
  EXPECT_GE(e.sprite.y, 256) << "back at its row's top";
  EXPECT_DOUBLE_EQ(e.c_vy, 0.0);
}

void Roller370Wall(Fixture& f) {
  Fixture::placePlayer(1200, Fixture::kFloorY);
  Fixture::viewFrom(600);
  EnemyStatic& e = f.spawn(370, 850, 320);
  EXPECT_EQ(e.sprite.way, 1);
  e.c_jump = false;
  EXPECT_GT(f.framesUntil([&] { return e.c_life == 0; }, 60), 0);
  EXPECT_EQ(e.fields.itemPer, 0) << "no drop";
}

void Roller370Leap(Fixture& f) {
  // The player stands 80 pixels ahead instead of 350 as in the wall row, and here the roll ends in
  // a leap on the twelfth frame that also makes a 5110.
  Fixture::placePlayer(380, Fixture::kFloorY);
  EnemyStatic& e = f.spawn(370, 300, 320);
  e.c_jump = false;
  f.frames(1);
  EXPECT_EQ(e.c_status, 2);
  f.frames(10);
  EXPECT_TRUE(f.enemies().empty());
  f.frames(1);
  EXPECT_DOUBLE_EQ(e.c_vy, -20.0 + e.c_gravity);
  EXPECT_DOUBLE_EQ(e.c_vx, 3.5);
  ASSERT_EQ(f.enemies().size(), 1u);
  ExpectMade(f.enemies()[0], 5110, 309, 321, 1, &e);
}

void Crusher430(Fixture& f) {
  EnemyStatic& e = f.spawn(430, 500, 100);
  // nextEnd keeps the height at which it was made, and the climb at the end has to finish there.
  EXPECT_EQ(e.fields.nextEnd, 100);
  f.frames(1);  // the room has settled: its marker shot
  ASSERT_EQ(f.shots().size(), 1u);
  ExpectMade(f.shots()[0], 18, 532, 100, 0, &e);
  Fixture::placePlayer(530, Fixture::kFloorY);
  f.frames(1);
  EXPECT_EQ(e.c_status, 2);
  // The row holds it in the air by hand. Step 2 lasts as long as c_jump is set, and clearing it is
  // what counts as hitting the floor.
  e.c_jump = true;
  e.c_vy = 5.0;
  f.frames(3);
  EXPECT_EQ(e.c_status, 2);
  e.c_jump = false;
  f.frames(1);
  EXPECT_EQ(e.c_status, 5);
  EXPECT_EQ(f.plays(Fixture::kG001), 1);
  f.frames(99);
  EXPECT_DOUBLE_EQ(e.c_vy, 0.0);
  f.frames(1);
  EXPECT_DOUBLE_EQ(e.c_vy, -1.5);
  EXPECT_GT(f.framesUntil([&] { return e.c_status == 1; }, 100), 0);
  EXPECT_EQ(e.sprite.y, 100) << "exactly its home height";
  // Climbing 1.5 at a time need not meet 100 exactly, so both the drawn and the fractional height
  // are checked; a leftover fraction would shift every later drop.
  EXPECT_DOUBLE_EQ(e.c_move_y, 100.0);
}

void Block440(Fixture& f) {
  EnemyStatic& right = f.spawn(440, 400, 200, 1);
  f.frames(1);
  auto shots = f.shots();
  ASSERT_EQ(shots.size(), 2u);
  ExpectMade(shots[0], 17, 400, 168, 0, &right);
  ExpectMade(shots[1], 17, 400, 232, 1, &right);
  // Removed so that it cannot add shots to the second half. Facing picks the pair: 1 gives kind 17
  // at y 200 - 32 and 200 + 32, 0 gives kind 16 at x 400 - 32 and 400 + 32.
  right.kill(f.stage());
  EnemyStatic& left = f.spawn(440, 400, 200, 0);
  f.frames(1);
  shots = f.shots();
  ASSERT_EQ(shots.size(), 2u);
  ExpectMade(shots[0], 16, 368, 200, 0, &left);
  ExpectMade(shots[1], 16, 432, 200, 1, &left);
}

void Climber500(Fixture& f) {
  EnemyStatic& e = f.spawn(500, 200, 320);
  const std::weak_ptr<ITask> self = e.self();
  EXPECT_EQ(e.c_status, 1);
  f.frames(1);
  EXPECT_EQ(e.c_life, 1) << "in the air";
  e.c_jump = false;
  f.frames(1);
  EXPECT_EQ(e.c_life, 0) << "dies on the ground";
  for (int i = 0; i < 200 && !Gone(self); ++i) f.frames(1);
  EXPECT_TRUE(Gone(self)) << "gone once its death has played";
}

void Climber490(Fixture& f) {
  // The ladder fills x 640 to 671 from y 192 down to the floor, so this place puts the enemy over
  // it from the start.
  EnemyStatic& e = f.spawn(490, 624, 250, 1);
  EXPECT_EQ(e.c_status, 2) << "made on the ladder";
  EXPECT_DOUBLE_EQ(e.c_vy, 2.0);
  EXPECT_TRUE(e.c_NoWayF);
  f.frames(1);
  EXPECT_DOUBLE_EQ(e.c_vy, 2.0) << "climbs down the ladder";
}

void PoolIsMarked(Fixture& f, int code, int deepest) {
  for (int row = Fixture::kPoolTop; row <= deepest; ++row) {
    for (int column = Fixture::kPoolLeft; column < Fixture::kPoolLeft + Fixture::kPoolWidth; ++column)
      EXPECT_EQ(f.cell(column, row), code) << column << "," << row;
    // The marking must stop at the walls on both sides; these two cells show that it changed water
    // and nothing else.
    EXPECT_EQ(f.cell(Fixture::kWallColumn, row), Const::WALL);
    EXPECT_EQ(f.cell(Fixture::kPoolLeft + Fixture::kPoolWidth, row), Const::WALL);
  }
}

void Stone5100(Fixture& f) {
  // The pool reaches down to the map's last row here.
  for (int row = Fixture::kFloorRow; row < Fixture::kRows; ++row) {
    for (int column = Fixture::kPoolLeft; column < Fixture::kPoolLeft + Fixture::kPoolWidth; ++column)
      f.setCell(column, row, Const::WATER);
    f.setCell(Fixture::kWallColumn, row, Const::WALL);
    f.setCell(Fixture::kPoolLeft + Fixture::kPoolWidth, row, Const::WALL);
  }
  EnemyStatic& e = f.spawn(5100, 1000, 240);
  const std::weak_ptr<ITask> self = e.self();
  e.c_vy = 4.0;  // falling
  EXPECT_GT(f.framesUntil([&] { return e.c_status == 2; }, 20), 0);
  // While the stone sinks, the whole pool is marked down to the deepest water row, here the map's
  // last. The marks have to be taken back when it goes, or the pool would stay changed.
  PoolIsMarked(f, Const::E_WATER, Fixture::kRows - 1);
  EXPECT_GT(f.framesUntil([&] { return Gone(self); }, 100), 0) << "sinks below the screen";
  PoolIsMarked(f, Const::WATER, Fixture::kRows - 1);
}

void Stone5110Cleared(Fixture& f) {
  EnemyStatic& e = f.spawn(5110, 1000, 250, 0);
  e.c_vx = 0;
  e.c_vy = 4.0;
  EXPECT_GT(f.framesUntil([&] { return e.c_status == 2; }, 20), 0);
  PoolIsMarked(f, Const::E_WATER, Fixture::kFloorRow - 1);
  // Killed partway through sinking. The water must come back on this path too, not only when the
  // stone leaves by itself.
  f.stage().killAllTasks();  // the world clears it
  PoolIsMarked(f, Const::WATER, Fixture::kFloorRow - 1);
}

void Hoverer530(Fixture& f) {
  // Pairs of random answer and walk length, chosen at the band edges: 49 still gives 15 frames, 69
  // gives 30 and 89 gives 45, while 90 is just past the last edge and gives 60.
  constexpr int kRolls[][2] = {{49, 15}, {69, 30}, {89, 45}, {90, 60}};
  for (const auto& [roll, walk] : kRolls) {
    SCOPED_TRACE(roll);
    f.recorder().setAnswer("KitRandom", roll);
    EnemyStatic& e = f.spawn(530, 200, 200, 1);
    f.frames(20);
    EXPECT_EQ(e.c_status, 5);
    // Stops one short of `walk`: with 15, fourteen frames move at 2.4 and the fifteenth returns to
    // step 1 and stops.
    for (int i = 1; i < walk; ++i) {
      f.frames(1);
      EXPECT_DOUBLE_EQ(e.c_vx, 2.4);
    }
    EXPECT_EQ(e.c_status, 5);
    f.frames(1);
    EXPECT_EQ(e.c_status, 1);
    EXPECT_DOUBLE_EQ(e.c_vx, 0.0);
    e.kill(f.stage());
  }
}

void Guardian550(Fixture& f) {
  EnemyStatic& e = f.spawn(550, 300, 288, 1);
  f.frames(1);
  const auto shots = f.shots();
  ASSERT_EQ(shots.size(), 6u);
  for (int k = 0; k < 6; ++k) ExpectMade(shots[k], 34 + k, 396, 289, 1, &e);
  Fixture::placePlayer(350, Fixture::kFloorY);  // within 200
  f.frames(89);
  EXPECT_EQ(e.c_status, 2);
  f.frames(8);
  // nextEnd stays 0 for the first eight of these frames, counts 1 to 92 while the step lasts, then
  // becomes -1 in the frame that moves on to step 28.
  EXPECT_EQ(e.fields.nextEnd, 0);
  f.frames(1);
  EXPECT_EQ(e.fields.nextEnd, 1) << "from count 8";
  f.frames(91);
  EXPECT_EQ(e.fields.nextEnd, 92);
  f.frames(1);
  EXPECT_EQ(e.fields.nextEnd, -1);
  EXPECT_EQ(e.c_status, 28);
}


void Gunner250(Fixture& f) {
  EnemyStatic& e = f.spawn(250, 200, 288);
  f.frames(21);
  EXPECT_EQ(e.c_status, 2);
  EXPECT_EQ(e.sprite.way, 1);
  f.frames(10);
  EXPECT_TRUE(f.shots().empty());
  f.frames(1);
  ASSERT_EQ(f.shots().size(), 3u);
  // From (200, 289) the muzzle is 80 right and 56 down. The shots fly right because the enemy has
  // turned towards the player, who starts far to the right.
  for (int k = 0; k < 3; ++k) ExpectMade(f.shots()[k], 5 + k, 280, 345, 1, &e);
  EXPECT_EQ(f.plays(Fixture::kS001), 1);
}

void StoneThrower280(Fixture& f) {
  EnemyStatic& e = f.spawn(280, 200, 320);
  EXPECT_EQ(e.c_layer, Const::LAYER_UNDER);
  f.frames(20);
  EXPECT_TRUE(f.enemies().empty());
  f.frames(1);
  ASSERT_EQ(f.enemies().size(), 1u);
  ExpectMade(f.enemies()[0], 2800, 208, 341, 0, &e);
  EXPECT_EQ(f.enemies()[0].priority, Const::PRIORITY_LOW);
  EXPECT_EQ(f.plays(Fixture::kS001), 1) << "on the screen";
}

void Stones2800(Fixture& f) {
  EnemyStatic& slow = f.spawn(2800, 300, 300, 0);
  EXPECT_DOUBLE_EQ(slow.c_vx, -3.5);
  EXPECT_DOUBLE_EQ(slow.c_vy, -12.0);
  EnemyStatic& fast = f.spawn(2810, 300, 300, 1);
  EXPECT_EQ(fast.sprite.x, 268) << "moved back by its width facing right";
  // The place is kept twice, whole in sprite.x and fractional in c_move_x. Both must shift by 32.
  EXPECT_DOUBLE_EQ(fast.c_move_x, 268.0);
  EXPECT_DOUBLE_EQ(fast.c_vx, 5.5);
  EXPECT_DOUBLE_EQ(fast.c_vy, -16.0);
  EXPECT_EQ(fast.c_layer, Const::LAYER_UNDER);
}

void WallGun290(Fixture& f) {
  EnemyStatic& e = f.spawn(290, 200, 200, 1);
  EXPECT_EQ(e.sprite.graphic, 1);
  f.frames(60);
  EXPECT_TRUE(f.shots().empty());
  f.frames(1);
  ASSERT_EQ(f.shots().size(), 3u);
  for (int k = 0; k < 3; ++k) ExpectMade(f.shots()[k], 8 + k, 216, 200, 1, &e);
}

void Dasher3100(Fixture& f) {
  Fixture::placePlayer(600, Fixture::kFloorY);
  EnemyStatic& e = f.spawn(3100, 100, 352, 1);
  EXPECT_EQ(e.sprite.picture, Enemy::Field::Picture("e3100.bmp"));
  f.frames(1);
  EXPECT_EQ(e.c_status, 2) << "level with the player";
  f.frames(1);
  EXPECT_DOUBLE_EQ(e.c_vx, 4.0);
  // Raising the player's feet from 384 to 200 breaks the level sight, and the dash ends in that
  // same frame, whereas starting it took one frame to notice and one to move.
  Fixture::placePlayer(600, 200);
  f.frames(1);
  EXPECT_EQ(e.c_status, 1);
  EXPECT_DOUBLE_EQ(e.c_vx, 0.0);
}

void Gunner330(Fixture& f) {
  EnemyStatic& e = f.spawn(330, 200, 320);
  f.frames(61);
  EXPECT_EQ(e.c_status, 2);
  f.frames(1);
  ASSERT_EQ(f.shots().size(), 1u);
  ExpectMade(f.shots()[0], 11, 264, 321, 1, &e);
}

void Hopper340(Fixture& f) {
  EnemyStatic& e = f.spawn(340, 200, 288);
  f.frames(31);
  EXPECT_EQ(e.c_status, 2);
  EXPECT_EQ(e.sprite.way, 1);
  f.frames(10);
  EXPECT_DOUBLE_EQ(e.c_vy, 0.0);
  f.frames(1);
  EXPECT_DOUBLE_EQ(e.c_vx, 1.5);
  EXPECT_DOUBLE_EQ(e.c_vy, -10.0 + e.c_gravity);
}

void Flyer350(Fixture& f) {
  EnemyStatic& e = f.spawn(350, 400, 150);
  EXPECT_EQ(e.c_status, 2) << "starts sweeping";
  EXPECT_TRUE(e.fields.sieldF);
  f.frames(1);
  EXPECT_DOUBLE_EQ(e.c_vx, -4.0);
  EXPECT_DOUBLE_EQ(e.c_vy, 0.5);
  EXPECT_GT(f.framesUntil([&] { return e.c_status == 1; }, 90), 0);
  EXPECT_GT(f.framesUntil([&] { return e.c_status == 2; }, 30), 0);
  EXPECT_EQ(e.sprite.way, 1) << "turned round";
}

void Bomber360(Fixture& f) {
  Fixture::placePlayer(300, Fixture::kFloorY);
  EnemyStatic& e = f.spawn(360, 100, 150, 1);
  f.frames(1);
  EXPECT_DOUBLE_EQ(e.c_vx, 4.0);
  EXPECT_GT(f.framesUntil([&] { return e.c_status == 2; }, 60), 0);
  ASSERT_EQ(f.enemies().size(), 1u);
  ExpectMade(f.enemies()[0], 3600, e.sprite.x + 45, 171, 1, &e);
}

void Bomb3600(Fixture& f) {
  EnemyStatic& e = f.spawn(3600, 300, 300, 1);
  const std::weak_ptr<ITask> self = e.self();
  EXPECT_EQ(e.sprite.x, 268);
  EXPECT_DOUBLE_EQ(e.c_vy, -4.0);
  f.frames(1);
  EXPECT_TRUE(f.shots().empty()) << "still in the air";
  // Stands in for landing. The bomb makes its shots and is removed within one frame, so afterwards
  // only the log and the weak handle are read.
  e.c_jump = false;
  f.frames(1);
  EXPECT_EQ(f.shots().size(), 3u);
  EXPECT_EQ(f.plays(Fixture::kS001), 1);
  EXPECT_TRUE(Gone(self)) << "it bursts";
}

void Blower380(Fixture& f) {
  Fixture::placePlayer(400, Fixture::kFloorY);
  f.spawn(380, 300, 320, 1);
  f.frames(1);
  EXPECT_DOUBLE_EQ(State().player.record.x, 402.0);
  f.frames(1);
  EXPECT_DOUBLE_EQ(State().player.record.x, 403.0) << "1 and 2 pixels in turn";
  // The player is still in reach, so the unchanged 403 comes from the ladder state alone.
  State().player.record.moveState = Player::MoveState::Ladder;
  f.frames(2);
  EXPECT_DOUBLE_EQ(State().player.record.x, 403.0) << "not on a ladder";
}

void Lantern390(Fixture& f) {
  EnemyStatic& e = f.spawn(390, 200, 320);
  f.frames(1);  // the room has settled: its flame
  EXPECT_FALSE(f.made(&FieldCreation::particle).empty());
  f.frames(1);
  EXPECT_TRUE(State().stage.chipLightFadeOut);
  e.c_life = 0;
  f.frames(1);
  ASSERT_EQ(f.shots().size(), 3u);
  // The shots start at (232, 353), 32 right of and 32 below its corner. As with kind 240, the
  // special death runs once and noLifeActive drops to 0.
  for (int k = 0; k < 3; ++k) ExpectMade(f.shots()[k], 30 + k, 232, 353, 0, &e);
  EXPECT_EQ(e.fields.noLifeActive, 0);
}

void Light400(Fixture& f) {
  EnemyStatic& e = f.spawn(400, 200, 200);
  EXPECT_EQ(e.sprite.notDraw, 1);
  f.frames(1);
  EXPECT_TRUE(State().stage.chipLightFadeOut);
}

void Hanger410(Fixture& f) {
  Fixture::placePlayer(330, Fixture::kFloorY);
  EnemyStatic& e = f.spawn(410, 300, 96);
  f.frames(1);
  EXPECT_EQ(e.c_status, 10);
  EXPECT_EQ(e.sprite.way, 1);
  f.frames(12);
  // Thirteen frames have passed since it noticed the player; the next one clears c_flyF and
  // changes the hit box's bottom.
  EXPECT_EQ(e.c_status, 10);
  f.frames(1);
  EXPECT_EQ(e.c_status, 5) << "lets go";
  EXPECT_FALSE(e.c_flyF);
  EXPECT_EQ(e.c_hit_d, 63);
}

void Swooper420(Fixture& f) {
  Fixture::placePlayer(330, Fixture::kFloorY);
  EnemyStatic& e = f.spawn(420, 300, 96);
  EXPECT_EQ(e.sprite.y, 94) << "two pixels into its ceiling";
  f.frames(105);
  EXPECT_EQ(e.c_status, 1);
  f.frames(1);
  EXPECT_EQ(e.c_status, 2);
  f.frames(1);
  EXPECT_GT(e.c_vy, 0.0) << "swoops at the player";
}

void Platform450(Fixture& f) {
  EnemyStatic& e = f.spawn(450, 200, 200, 1);
  EXPECT_EQ(e.c_priority, Const::PRIORITY_MOVEWALL);
  EXPECT_TRUE(e.fields.moveWallF);
  EXPECT_TRUE(e.fields.moveWallThroughF);
  f.frames(1);
  EXPECT_DOUBLE_EQ(e.c_vx, 4.5);
}

void Walker460(Fixture& f) {
  Fixture::placePlayer(330, Fixture::kFloorY);
  EnemyStatic& e = f.spawn(460, 100, 320);
  EXPECT_EQ(e.c_status, 5);
  EXPECT_GT(f.framesUntil([&] { return e.c_status == 2; }, 100), 0);
  // Taken in the frame that enters step 2. The shot six frames later is still measured from this
  // x, so the enemy must stand while it aims.
  const int x = e.sprite.x;
  f.frames(5);
  EXPECT_TRUE(f.shots().empty());
  f.frames(1);
  ASSERT_EQ(f.shots().size(), 1u);
  ExpectMade(f.shots()[0], 19, x + 32, 353, 1, &e);
  f.frames(76);
  EXPECT_EQ(e.c_status, 1);
  f.frames(1);
  EXPECT_DOUBLE_EQ(e.c_vy, -8.0) << "flies off";
  EXPECT_TRUE(e.c_flyF);
}

void BombThrower470(Fixture& f) {
  EnemyStatic& e = f.spawn(470, 200, 320);
  EXPECT_EQ(e.c_status, 3);
  f.frames(1);
  EXPECT_EQ(e.c_status, 1);
  f.frames(40);
  EXPECT_TRUE(f.shots().empty());
  f.frames(1);
  ASSERT_EQ(f.shots().size(), 1u);
  ExpectMade(f.shots()[0], 21, 248, 353, 1, &e);
  EXPECT_EQ(f.plays(Fixture::kBomSet), 1);
}

void FlameThrower480(Fixture& f) {
  Fixture::placePlayer(300, Fixture::kFloorY);
  EnemyStatic& e = f.spawn(480, 200, 320);
  f.frames(39);
  EXPECT_EQ(e.c_status, 1);
  f.frames(1);
  EXPECT_EQ(e.c_status, 2);
  ASSERT_EQ(f.shots().size(), 1u);
  ExpectMade(f.shots()[0], 23, 200, 369, 0, &e);
  EXPECT_EQ(e.children().size(), 1u) << "the flame is its child";
  EXPECT_EQ(f.plays(Fixture::kBurn), 1);
}

void StoneDropper510(Fixture& f) {
  EnemyStatic& e = f.spawn(510, 100, 100, 1);
  f.frames(60);
  EXPECT_TRUE(f.enemies().empty());
  f.frames(1);
  ASSERT_EQ(f.enemies().size(), 1u);
  ExpectMade(f.enemies()[0], 5100, 288, 120, 1, &e);
  EXPECT_EQ(e.c_status, 2);
}

void Lurker520(Fixture& f) {
  // The random answer has to be fixed before the enemy can draw one. With 50 the leap goes
  // straight up, which the zero c_vx below confirms.
  f.recorder().setAnswer("KitRandom", 50);
  Fixture::placePlayer(240, Fixture::kFloorY);
  EnemyStatic& e = f.spawn(520, 200, 320);
  EXPECT_EQ(e.sprite.shiftY, 15);
  f.frames(1);
  EXPECT_EQ(e.c_status, 5) << "springs at once";
  f.frames(18);
  EXPECT_EQ(e.c_status, 5);
  f.frames(1);
  EXPECT_EQ(e.c_status, 2);
  EXPECT_DOUBLE_EQ(e.c_vy, -7.0 + e.c_gravity);
  EXPECT_DOUBLE_EQ(e.c_vx, 0.0) << "no sideways leap at 50";
  f.frames(10);
  EXPECT_TRUE(f.shots().empty());
  f.frames(1);
  EXPECT_EQ(f.shots().size(), 3u);
}

void Cannon540(Fixture& f) {
  // The player's hit box starts 34 into its frame and so covers x 284 to 312, which reaches into
  // the cannon's column at 300.
  Fixture::placePlayer(250, Fixture::kFloorY);
  EnemyStatic& e = f.spawn(540, 300, 320);
  f.frames(1);
  EXPECT_EQ(e.c_status, 7) << "the player is in its column";
  f.frames(12);
  EXPECT_EQ(e.c_status, 7);
  f.frames(1);
  EXPECT_EQ(e.c_status, 2);
  f.frames(1);
  ASSERT_EQ(f.shots().size(), 1u);
  ExpectMade(f.shots()[0], 28, 332, 369, 0, &e);
  f.frames(20);
  EXPECT_EQ(f.shots().size(), 2u) << "every 20 frames";
  // Stepping out of the column ends the firing on the next frame, without waiting for the 20-frame
  // interval to run out.
  Fixture::placePlayer(600, Fixture::kFloorY);
  f.frames(1);
  EXPECT_EQ(e.c_status, 1);
}

// A row runs only if it is listed here. The name becomes the test's suffix, so it must be unique
// and made of characters the test library accepts in names.
constexpr FieldKindCase kFieldKindCases[] = {
    {"Lurker200", Lurker200},
    {"Jumper210", Jumper210},
    {"Walker220", Walker220},
    {"Ghost230", Ghost230},
    {"Turret240", Turret240},
    {"Thrower260", Thrower260},
    {"Crawler2600", Crawler2600},
    {"Burrower270", Burrower270},
    {"Gunner250", Gunner250},
    {"StoneThrower280", StoneThrower280},
    {"Stones2800", Stones2800},
    {"WallGun290", WallGun290},
    {"Swimmer300", Swimmer300},
    {"Dasher3100", Dasher3100},
    {"Leaper320", Leaper320},
    {"Gunner330", Gunner330},
    {"Hopper340", Hopper340},
    {"Flyer350", Flyer350},
    {"Bomber360", Bomber360},
    {"Bomb3600", Bomb3600},
    {"Roller370Wall", Roller370Wall},
    {"Roller370Leap", Roller370Leap},
    {"Blower380", Blower380},
    {"Lantern390", Lantern390},
    {"Light400", Light400},
    {"Hanger410", Hanger410},
    {"Swooper420", Swooper420},
    {"Crusher430", Crusher430},
    {"Block440", Block440},
    {"Platform450", Platform450},
    {"Walker460", Walker460},
    {"BombThrower470", BombThrower470},
    {"FlameThrower480", FlameThrower480},
    {"Climber490", Climber490},
    {"Climber500", Climber500},
    {"StoneDropper510", StoneDropper510},
    {"Stone5100", Stone5100},
    {"Stone5110Cleared", Stone5110Cleared},
    {"Lurker520", Lurker520},
    {"Hoverer530", Hoverer530},
    {"Cannon540", Cannon540},
    {"Guardian550", Guardian550},
};

class FieldEnemyKindsTest : public Testing::FieldEnemyFixture, public ::testing::WithParamInterface<FieldKindCase> {};

TEST_P(FieldEnemyKindsTest, RunsAsItsRowSays) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(Kinds, FieldEnemyKindsTest, ::testing::ValuesIn(kFieldKindCases),
                         [](const ::testing::TestParamInfo<FieldKindCase>& info) { return info.param.name; });

}  // namespace
}  // namespace YMB
