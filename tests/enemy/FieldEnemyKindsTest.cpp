// The built-in field enemies, one row per kind: each creates the kind on the
// field, runs it frame by frame and compares what it does and makes. The
// world's gravity and landing are not part of this: a row lifts and lands
// an enemy by its c_jump where the kind waits for that.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "FieldEnemyFixture.h"
#include "enemy/field/FieldKit.h"
#include "player/Numbers.h"

namespace YMB {
namespace {

using Testing::FieldCreation;
using Fixture = Testing::FieldEnemyFixture;

struct FieldKindCase {
  const char* name;
  void (*run)(Fixture& f);
};

bool Gone(const std::weak_ptr<ITask>& task) { return task.expired() || task.lock()->isDead(); }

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
  EXPECT_EQ(e.c_count, 60);
  f.frames(1);
  EXPECT_EQ(e.c_status, 2) << "springs in its first step-1 frame";
  EXPECT_EQ(e.sprite.way, 1);
  f.frames(5);
  EXPECT_TRUE(f.shots().empty());
  f.frames(1);
  ASSERT_EQ(f.shots().size(), 3u);
  for (int kind = 0; kind < 3; ++kind) ExpectMade(f.shots()[kind], kind, 248, 369, 1, &e);
  EXPECT_EQ(f.plays(Fixture::kS001), 1);
  f.frames(15);
  EXPECT_EQ(e.c_status, 5);
  f.frames(35);
  EXPECT_EQ(e.c_status, 5);
  EXPECT_DOUBLE_EQ(e.c_vx, 3.5);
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
  EXPECT_DOUBLE_EQ(e.c_vy, -11.5);
  EXPECT_EQ(f.plays(Fixture::kJ001), 1);
  e.c_jump = true;
  f.frames(1);
  EXPECT_DOUBLE_EQ(e.c_vx, -2.0) << "in the air";
  e.c_jump = false;
  e.c_vy = 0;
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
  EXPECT_NEAR(e.c_vx, 0.7 * std::cos(1.0), 1e-9) << "angle truncated to 1 rad";
  EXPECT_NEAR(e.c_vy, 0.7 * std::sin(1.0), 1e-9);
  EXPECT_NEAR(e.c_vx, 0.378, 1e-3);
}

void Turret240(Fixture& f) {
  EnemyStatic& e = f.spawn(240, 200, 320);
  const std::weak_ptr<ITask> self = e.self();
  f.frames(1);
  e.c_life = 0;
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
  EnemyStatic& e = f.spawn(270, 890, 320);
  f.frames(46);
  EXPECT_EQ(e.c_status, 2);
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
  EnemyStatic& e = f.spawn(320, 992, 256);
  f.frames(1);
  EXPECT_EQ(e.c_status, 2);
  f.frames(1);
  EXPECT_DOUBLE_EQ(e.c_vy, -12.0);
  EXPECT_EQ(e.sprite.y, 244);
  EXPECT_GT(f.framesUntil([&] { return e.fields.count2 == 1; }, 40), 0) << "the band leaves the water";
  EXPECT_LT(e.sprite.y, 256);
  f.frames(1);
  EXPECT_DOUBLE_EQ(e.c_vy, 3.0);
  EXPECT_GT(f.framesUntil([&] { return e.c_status == 1; }, 40), 0);
  EXPECT_GE(e.sprite.y, 256) << "back at its row's top";
  EXPECT_DOUBLE_EQ(e.c_vy, 0.0);
}

void Roller370Wall(Fixture& f) {
  Fixture::placePlayer(1200, Fixture::kFloorY);
  EnemyStatic& e = f.spawn(370, 850, 320);
  EXPECT_EQ(e.sprite.way, 1);
  e.c_jump = false;
  EXPECT_GT(f.framesUntil([&] { return e.c_life == 0; }, 60), 0);
  EXPECT_EQ(e.fields.itemPer, 0) << "no drop";
}

void Roller370Leap(Fixture& f) {
  Fixture::placePlayer(380, Fixture::kFloorY);
  EnemyStatic& e = f.spawn(370, 300, 320);
  e.c_jump = false;
  f.frames(1);
  EXPECT_EQ(e.c_status, 2);
  f.frames(10);
  EXPECT_TRUE(f.enemies().empty());
  f.frames(1);
  EXPECT_DOUBLE_EQ(e.c_vy, -20.0);
  EXPECT_DOUBLE_EQ(e.c_vx, 3.5);
  ASSERT_EQ(f.enemies().size(), 1u);
  ExpectMade(f.enemies()[0], 5110, 309, 321, 1, &e);
}

void Crusher430(Fixture& f) {
  EnemyStatic& e = f.spawn(430, 500, 100);
  EXPECT_EQ(e.fields.nextEnd, 100);
  f.frames(1);  // the room has settled: its marker shot
  ASSERT_EQ(f.shots().size(), 1u);
  ExpectMade(f.shots()[0], 18, 532, 100, 0, &e);
  Fixture::placePlayer(530, Fixture::kFloorY);
  f.frames(1);
  EXPECT_EQ(e.c_status, 2);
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
  EXPECT_DOUBLE_EQ(e.c_move_y, 100.0);
}

void Block440(Fixture& f) {
  EnemyStatic& right = f.spawn(440, 400, 200, 1);
  f.frames(1);
  auto shots = f.shots();
  ASSERT_EQ(shots.size(), 2u);
  ExpectMade(shots[0], 17, 400, 168, 0, &right);
  ExpectMade(shots[1], 17, 400, 232, 1, &right);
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
  f.frames(1);
  EXPECT_TRUE(Gone(self));
}

void Climber490(Fixture& f) {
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
  f.stage().killAllTasks();  // the world clears it
  PoolIsMarked(f, Const::WATER, Fixture::kFloorRow - 1);
}

void Hoverer530(Fixture& f) {
  constexpr int kRolls[][2] = {{49, 15}, {69, 30}, {89, 45}, {90, 60}};
  for (const auto& [roll, walk] : kRolls) {
    SCOPED_TRACE(roll);
    f.recorder().setAnswer("KitRandom", roll);
    EnemyStatic& e = f.spawn(530, 200, 200, 1);
    f.frames(20);
    EXPECT_EQ(e.c_status, 5);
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
  EXPECT_EQ(e.fields.nextEnd, 0);
  f.frames(1);
  EXPECT_EQ(e.fields.nextEnd, 1) << "from count 8";
  f.frames(91);
  EXPECT_EQ(e.fields.nextEnd, 92);
  f.frames(1);
  EXPECT_EQ(e.fields.nextEnd, -1);
  EXPECT_EQ(e.c_status, 28);
}

constexpr FieldKindCase kFieldKindCases[] = {
    {"Lurker200", Lurker200},
    {"Jumper210", Jumper210},
    {"Walker220", Walker220},
    {"Ghost230", Ghost230},
    {"Turret240", Turret240},
    {"Thrower260", Thrower260},
    {"Crawler2600", Crawler2600},
    {"Burrower270", Burrower270},
    {"Swimmer300", Swimmer300},
    {"Leaper320", Leaper320},
    {"Roller370Wall", Roller370Wall},
    {"Roller370Leap", Roller370Leap},
    {"Crusher430", Crusher430},
    {"Block440", Block440},
    {"Climber490", Climber490},
    {"Climber500", Climber500},
    {"Stone5100", Stone5100},
    {"Stone5110Cleared", Stone5110Cleared},
    {"Hoverer530", Hoverer530},
    {"Guardian550", Guardian550},
};

class FieldEnemyKindsTest : public Testing::FieldEnemyFixture, public ::testing::WithParamInterface<FieldKindCase> {};

TEST_P(FieldEnemyKindsTest, RunsAsItsRowSays) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(Kinds, FieldEnemyKindsTest, ::testing::ValuesIn(kFieldKindCases),
                         [](const ::testing::TestParamInfo<FieldKindCase>& info) { return info.param.name; });

}  // namespace
}  // namespace YMB
