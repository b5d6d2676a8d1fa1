// Enemies as moving walls: what they read as in the map tests of other tasks
// and of the player, how they carry a standing player and other tasks, and
// how they squeeze and crush a player caught against the map.
#include <gtest/gtest.h>

#include <string>

#include "EnemyWorldFixture.h"
#include "enemy/MoveWalls.h"
#include "enemy/PlayerContact.h"
#include "player/PlayerGeometry.h"

namespace YMB {
namespace {

using Testing::PlainEnemy;

constexpr int kWallX = 256;
constexpr int kWallY = 288;

class MoveWallsTest : public Testing::EnemyWorldFixture {
 protected:
  static MoveWallSearch Search(int left, int top, int right, int bottom, int flags = 0) {
    return {left, top, right, bottom, flags};
  }
  static MoveWallSearch OnWall(int flags = 0) { return Search(kWallX + 10, kWallY - 10, kWallX + 30, kWallY + 10, flags); }
  static PlayerRecord& player() { return State().player.record; }
};

TEST_F(MoveWallsTest, WhatAWallReadsAsToOtherTasks) {
  auto item = add("item", Const::PRIORITY_NONE);
  item->item = true;
  MapSubject itemSubject = MapSubject{MapSubjectKind::Npc};
  itemSubject.task = item.get();
  struct Case {
    const char* name;
    int kind;
    void (*setUp)(PlainEnemy&);
    MoveWallSearch search;
    const MapSubject* checker;
    bool blocks;
    int code;
  };
  const MapSubject npc = MapSubject{MapSubjectKind::Npc};
  const Case cases[] = {
      {"solid", 500, [](PlainEnemy&) {}, OnWall(), &npc, true, Const::WALL},
      {"outside", 500, [](PlainEnemy& w) { w.fields.moveWallOutSideF = true; }, OnWall(), &npc, true, Const::OUTSIDE},
      {"water", 500, [](PlainEnemy& w) { w.fields.moveWallWaterF = true; }, OnWall(), &npc, true, Const::WATER},
      {"player only", 500, [](PlainEnemy& w) { w.fields.moveWallPlayerF = true; }, OnWall(), &npc, false, 0},
      {"lifeless", 500, [](PlainEnemy& w) { w.c_life = 0; }, OnWall(), &npc, false, 0},
      {"no longer a wall", 500, [](PlainEnemy& w) { w.fields.moveWallF = false; }, OnWall(), &npc, false, 0},
      {"apart", 500, [](PlainEnemy&) {}, Search(0, 0, 32, 32), &npc, false, 0},
      {"edge to edge", 500, [](PlainEnemy&) {}, Search(kWallX - 32, kWallY, kWallX, kWallY + 32), &npc, false, 0},
      {"bomb wall for a bomb", 700, [](PlainEnemy&) {}, OnWall(Const::MAPCHECK_NO_BOMBWALL), &npc, false, 0},
      {"bomb wall for others", 700, [](PlainEnemy&) {}, OnWall(), &npc, true, Const::WALL},
      {"item gate for an item", 6110, [](PlainEnemy&) {}, OnWall(), &itemSubject, false, 0},
      {"item gate for others", 6110, [](PlainEnemy&) {}, OnWall(), &npc, true, Const::WALL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto wall = addWall(kWallX, kWallY, c.kind);
    c.setUp(*wall);
    int out = 0;
    EXPECT_EQ(MoveWall::BlocksRect(*wall, *c.checker, c.search, out), c.blocks);
    EXPECT_EQ(out, c.code);
    wall->kill(world);
  }
}

TEST_F(MoveWallsTest, AWallInTheMapTestOfAWalker) {
  auto wall = addWall(kWallX, kWallY);
  auto walker = addEnemy(250, kWallX + 8, kWallY - 40, 32, 32, {0, 0, 32, 32});
  EXPECT_EQ(world.checkMapRect(walker.get(), kWallX + 8, kWallY - 16, 0, 32, 0, 32, 0, 0), Const::WALL);
  EXPECT_EQ(world.checkMapRect(walker.get(), kWallX + 8, kWallY - 16, 0, 32, 0, 32, 0, Const::MAPCHECK_NOT_MOVE_WALL),
            Const::SPACE);
  // A wall never stops itself.
  EXPECT_EQ(world.checkMapRect(wall.get(), kWallX, kWallY, 0, 64, 0, 32, 0, 0), Const::SPACE);
}

TEST_F(MoveWallsTest, WaterOilAndOneWayWallsForThePlayer) {
  auto water = addWall(kWallX, kWallY);
  water->fields.moveWallWaterF = true;
  int out = 0;
  EXPECT_FALSE(MoveWall::BlocksPlayerRect(*water, world, OnWall(), out));
  EXPECT_EQ(out, Const::WATER);
  const Square onWall{kWallX + 10, kWallY + 2, kWallX + 30, kWallY + 10};
  EXPECT_TRUE(MoveWall::IsWaterAt(*water, onWall));
  water->c_life = 0;  // water stays water without life
  EXPECT_TRUE(MoveWall::IsWaterAt(*water, onWall));
  EXPECT_FALSE(MoveWall::IsSolidForPlayer(*water, onWall));
  EXPECT_FALSE(MoveWall::IsOilAt(*water, onWall));

  auto oil = addWall(kWallX + 100, kWallY);
  oil->fields.moveWallOilF = true;
  EXPECT_TRUE(MoveWall::IsOilAt(*oil, {kWallX + 110, kWallY, kWallX + 120, kWallY + 5}));
  EXPECT_FALSE(MoveWall::IsOilAt(*oil, onWall));

  auto oneWay = addWall(kWallX, kWallY + 100);
  oneWay->fields.moveWallThroughF = true;
  const MoveWallSearch atTop = Search(kWallX + 10, kWallY + 95, kWallX + 30, kWallY + 105);
  placePlayer(kWallX - 30, kWallY + 100);  // feet on its top edge: held
  out = 0;
  EXPECT_TRUE(MoveWall::BlocksPlayerRect(*oneWay, world, atTop, out));
  EXPECT_TRUE(MoveWall::IsSolidForPlayer(*oneWay, {kWallX + 10, kWallY + 95, kWallX + 30, kWallY + 105}));
  placePlayer(kWallX - 30, kWallY + 110);  // jumping up through it
  EXPECT_FALSE(MoveWall::BlocksPlayerRect(*oneWay, world, atTop, out));
  EXPECT_FALSE(MoveWall::IsSolidForPlayer(*oneWay, {kWallX + 10, kWallY + 95, kWallX + 30, kWallY + 105}));
  placePlayer(kWallX - 30, kWallY + 100);
  player().reversedGravityF = true;  // never held upside down
  EXPECT_FALSE(MoveWall::BlocksPlayerRect(*oneWay, world, atTop, out));
}

TEST_F(MoveWallsTest, AStandingPlayerRidesADriftOfHalfAPixelOrMore) {
  for (double drift : {0.4, 0.5, -0.5}) {
    SCOPED_TRACE(drift);
    auto wall = addWall(kWallX, kWallY);
    wall->c_vx = drift;
    placePlayer(kWallX - 30, kWallY);
    player().vx = 0.0;
    const int dx = drift > 0 ? 1 : -1;
    Enemy::CarryPlayerOnMoveWall(*wall, world, dx, 0);
    EXPECT_DOUBLE_EQ(player().x, kWallX - 30 + (drift == 0.4 ? 0 : dx));
    wall->kill(world);
  }
}

// The walls record how they moved the player: a push sideways (and, unless
// the wall slides past the player's side, up or down) is a wall push; a
// sinking wall carries the player down, and a drift of half a pixel along.
TEST_F(MoveWallsTest, PushesAndCarriesRecordWhichWayThePlayerWasMoved) {
  struct Case {
    const char* what;
    bool carry;
    int dx, dy;
    double drift;
    bool horizontally, vertically, wallPush;
  };
  const Case cases[] = {
      {"pushed sideways", false, 2, 0, 0.0, true, false, true},
      {"pushed up", false, 0, -3, 0.0, true, true, true},
      {"carried down", true, 0, 3, 0.0, false, true, false},
      {"carried along a drift", true, 1, 0, 0.5, true, false, false},
      {"too slow a drift", true, 1, 0, 0.4, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto wall = addWall(kWallX, kWallY);
    wall->c_vx = c.drift;
    placePlayer(kWallX - 30, kWallY);
    player().vx = 0.0;
    player().pushedHorizontallyF = player().pushedVerticallyF = player().wallPushF = false;
    if (c.carry) Enemy::CarryPlayerOnMoveWall(*wall, world, c.dx, c.dy);
    else Enemy::PushPlayerByMoveWall(*wall, world, kWallY, c.dx, c.dy);
    EXPECT_EQ(player().pushedHorizontallyF, c.horizontally);
    EXPECT_EQ(player().pushedVerticallyF, c.vertically);
    EXPECT_EQ(player().wallPushF, c.wallPush);
    wall->kill(world);
  }
}

// A wall that rose from under the player's feet lifts the player onto its
// top, then its sideways carry takes the player along; a ceiling stops the
// lift where the player's head meets it (and the hull then holds the player
// back), and a player beside the wall is not lifted.
TEST_F(MoveWallsTest, ARisingWallLiftsThePlayerStandingOnItOntoItsTop) {
  constexpr int kRise = 20;
  struct Case {
    const char* what;
    int playerX;
    bool ceiling;  // row 6 (y 192..223), where the lifted hit box's top would be
    int feetAfter;
    double xAfter;
  };
  const Case cases[] = {
      {"standing on it", kWallX - 30, false, kWallY - kRise, kWallX - 30 + 2},
      {"under a ceiling", kWallX - 30, true, 224 + 45, kWallX - 30},
      {"beside it", kWallX + 40, false, kWallY, kWallX + 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.ceiling) floor(6, 0, 19);
    auto wall = addWall(kWallX, kWallY - kRise);
    wall->c_vx = 2.0;
    wall->c_vy = -kRise;
    placePlayer(c.playerX, kWallY);
    player().vx = 0.0;
    Enemy::ContactPlayer(*wall, world, {kWallX, kWallY, false, 2.0, -kRise});
    EXPECT_DOUBLE_EQ(player().y + player().hitBottom, c.feetAfter);
    EXPECT_DOUBLE_EQ(player().x, c.xAfter);
    wall->kill(world);
    if (c.ceiling)
      for (int column = 0; column <= 19; ++column) set(column, 6, 0);
  }
}

// The enemy frame's touch of the player: a wall that drifted, rose or sank
// by a few pixels takes along a player whose feet were on its top.
TEST_F(MoveWallsTest, TheFramesTouchTakesAlongAPlayerStandingOnTheWall) {
  State().stage.gameMode = GameMode::Play;
  struct Case {
    const char* name;
    int dx;
    int dy;
    double playerX;  // the frame's x; its hit box spans x + 34 .. x + 62
    double expectX;
    int expectFeet;
  };
  const Case cases[] = {
      {"drifts right", 1, 0, kWallX - 30, kWallX - 29, kWallY},
      {"drifts left", -1, 0, kWallX - 30, kWallX - 31, kWallY},
      {"rises", 0, -2, kWallX - 30, kWallX - 30, kWallY - 2},
      {"sinks", 0, 3, kWallX - 30, kWallX - 30, kWallY + 3},
      {"beside it: stays", 1, 0, kWallX - 80, kWallX - 80, kWallY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto wall = addWall(kWallX + c.dx, kWallY + c.dy);
    wall->c_attack = 0;
    wall->c_vx = c.dx;
    wall->c_vy = c.dy;
    placePlayer(c.playerX, kWallY);
    player().vx = 0.0;
    player().vy = 0.0;
    const Enemy::ContactMove move{kWallX, kWallY, false, static_cast<double>(c.dx), static_cast<double>(c.dy)};
    EXPECT_FALSE(Enemy::ContactPlayer(*wall, world, move));
    EXPECT_DOUBLE_EQ(player().x, c.expectX);
    EXPECT_DOUBLE_EQ(player().y + player().hitBottom, c.expectFeet);
    wall->kill(world);
  }
}

// The enemy frame's touch of a player the wall did not hold at the frame's
// start: the wall moved into it, so it pushes the player out of its way, and
// a player with nowhere to go is crushed, hurt and put on the wall, or (a
// player already inside the wall when the frame began) only carried.
TEST_F(MoveWallsTest, TheFramesTouchPushesAPlayerTheWallMovedInto) {
  floor(10, 0, 19);  // y 320
  State().stage.gameMode = GameMode::Play;
  struct Case {
    const char* name;
    int startX, startY;  // where the wall stood as the frame began
    int dx, dy;          // how far it moved since
    bool kills;
    int damage;
    double expectX;  // the player's, its hit box spanning x + 34 .. x + 62
    int expectFeet;
    int expectLife;
  };
  // The player's hit box: 234 .. 262 across, 275 .. 320 down, its feet on the floor.
  const Case cases[] = {
      {"slides left into it", 264, 250, -3, 0, false, 0, 197, 320, 28},
      {"slides right into it", 170, 250, 3, 0, false, 0, 203, 320, 28},
      {"sinks onto it: crushed", 220, 240, 0, 6, true, 0, 200, 320, 0},
      {"sinks onto it: hurt, set on its top", 220, 240, 0, 6, false, 4, 200, 246, 24},
      {"held inside it already: carried", 220, 250, 0, 2, true, 0, 200, 320, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto wall = addWall(c.startX + c.dx, c.startY + c.dy);
    wall->c_attack = 0;
    wall->c_vx = c.dx;
    wall->c_vy = c.dy;
    wall->fields.moveWallKillF = c.kills;
    wall->fields.moveWallDamage = c.damage;
    player().life = 28;
    player().damageCount = 0;
    placePlayer(200, 320);
    player().vx = 0.0;
    const Enemy::ContactMove move{c.startX, c.startY, false, static_cast<double>(c.dx), static_cast<double>(c.dy)};
    EXPECT_FALSE(Enemy::ContactPlayer(*wall, world, move));
    EXPECT_EQ(player().life, c.expectLife);
    if (c.expectLife > 0) {
      EXPECT_DOUBLE_EQ(player().x, c.expectX);
      EXPECT_DOUBLE_EQ(player().y + player().hitBottom, c.expectFeet);
    }
    wall->kill(world);
  }
}

TEST_F(MoveWallsTest, StandingOnADriftingWallLendsItsSpeed) {
  auto wall = addWall(kWallX, kWallY);
  wall->c_vx = 1.5;
  placePlayer(kWallX - 30, kWallY);
  player().lastStepDirection = 4;
  player().vx = 2.0;
  const MoveWallSearch feet = Search(kWallX + 4, kWallY - 45, kWallX + 32, kWallY + 1);
  int out = 0;
  EXPECT_TRUE(MoveWall::BlocksPlayerRect(*wall, world, feet, out));
  EXPECT_DOUBLE_EQ(player().carryVx, 1.5);
  EXPECT_TRUE(wall->fields.downHitF);
  EXPECT_TRUE(player().onPlatformF);
  // A wall that keeps no inertia does not hold a moving player in this test.
  wall->fields.notInertiaF = true;
  player().carryVx = 0.0;
  EXPECT_FALSE(MoveWall::BlocksPlayerRect(*wall, world, feet, out));
  EXPECT_DOUBLE_EQ(player().carryVx, 0.0);
  // Standing on the map as well: the map holds the player.
  floor(9, 0, 19);
  wall->fields.notInertiaF = false;
  EXPECT_TRUE(MoveWall::BlocksPlayerRect(*wall, world, feet, out));
  EXPECT_DOUBLE_EQ(player().carryVx, 0.0);
}

// In slow motion the wall holds the player without lending its drift on the
// two frames in three that slow-motion tasks skip.
TEST_F(MoveWallsTest, SlowMotionLendsTheDriftOnlyOnFramesThatRun) {
  auto wall = addWall(kWallX, kWallY);
  wall->c_vx = 1.5;
  placePlayer(kWallX - 30, kWallY);
  player().lastStepDirection = 4;
  player().vx = 2.0;
  State().stage.slowMotion = true;
  const MoveWallSearch feet = Search(kWallX + 4, kWallY - 45, kWallX + 32, kWallY + 1);
  std::string lent;
  for (int frame = 3; frame <= 8; ++frame) {
    world.stageData().worldFrame = frame;
    player().carryVx = 0.0;
    int out = 0;
    EXPECT_TRUE(MoveWall::BlocksPlayerRect(*wall, world, feet, out)) << frame;
    EXPECT_TRUE(player().onPlatformF);
    lent += player().carryVx == 1.5 ? 'd' : '.';
  }
  EXPECT_EQ(lent, "d..d..");
}

TEST_F(MoveWallsTest, ACrusherKillsOnScreenAndLiftsOffScreen) {
  floor(10, 0, 19);  // y 320
  for (int scrollY : {0, -300}) {
    SCOPED_TRACE(scrollY);
    State().stage.drawValues.scrollY = scrollY;
    player().life = 28;
    placePlayer(200, 320);  // hit box 234..262 x 275..320
    auto crusher = addWall(220, 262);
    crusher->fields.moveWallKillF = true;
    Enemy::PushPlayerByMoveWall(*crusher, world, 260, 0, 2);
    if (scrollY == 0) {
      EXPECT_EQ(player().life, 0);
    } else {
      EXPECT_EQ(player().life, 28);
      EXPECT_DOUBLE_EQ(player().y + player().hitBottom, 262.0);  // on top of the wall
    }
    crusher->kill(world);
  }
}

TEST_F(MoveWallsTest, ASqueezedPlayerSlipsDownWhenThereIsRoom) {
  placePlayer(200, 320);
  auto wall = addWall(220, 262);
  wall->fields.moveWallKillF = true;
  Enemy::PushPlayerByMoveWall(*wall, world, 260, 0, 0);
  EXPECT_EQ(player().life, 28);
  EXPECT_DOUBLE_EQ(player().y + player().hitBottom, 337.0);
}

TEST_F(MoveWallsTest, AnOutsideWallSqueezesToTheNearerSideOrLeavesThePlayer) {
  // A 32 x 32 outside-type wall over the player's right half.
  auto wall = addEnemy(500, 250, 280, 32, 32, {0, 0, 32, 32}, Const::PRIORITY_MOVEWALL);
  wall->fields.moveWallF = true;
  wall->fields.moveWallOutSideF = true;
  wall->c_flyF = true;
  placePlayer(200, 320);  // centre x 248 < 264: the left side first
  Enemy::PushPlayerByMoveWall(*wall, world, 280, 0, 0);
  EXPECT_DOUBLE_EQ(player().x, 250 - 62);
  // Walls on every side: the player stays.
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row) set(column, row, Const::WALL);
  placePlayer(200, 320);
  Enemy::PushPlayerByMoveWall(*wall, world, 280, 0, 0);
  EXPECT_DOUBLE_EQ(player().x, 200.0);
  EXPECT_DOUBLE_EQ(player().y + player().hitBottom, 320.0);
}

TEST_F(MoveWallsTest, ALiftCarriesTheEnemyStandingOnIt) {
  auto lift = addWall(kWallX, kWallY);
  auto rider = addEnemy(250, kWallX + 16, kWallY - 32, 32, 32, {0, 0, 32, 32});
  rider->c_wallF = true;
  auto heavy = addEnemy(200000, kWallX + 40, kWallY - 32, 16, 32, {0, 0, 16, 32});
  heavy->c_wallF = true;
  // Up two pixels: the lift runs into the rider and lifts it.
  lift->setPosition(kWallX, kWallY - 2);
  MoveWall::CarryTasks(*lift, world, {kWallX, kWallY, 0, -2});
  EXPECT_EQ(rider->sprite.y, kWallY - 34);
  EXPECT_EQ(heavy->sprite.y, kWallY - 32);
  // Down three and right two: the rider stood on it and rides along.
  lift->setPosition(kWallX + 2, kWallY + 1);
  MoveWall::CarryTasks(*lift, world, {kWallX, kWallY - 2, 2, 3});
  EXPECT_EQ(rider->sprite.y, kWallY - 31);
  EXPECT_EQ(rider->sprite.x, kWallX + 18);
  // A walker that does not test walls stays.
  rider->c_wallF = false;
  lift->setPosition(kWallX + 2, kWallY - 1);
  MoveWall::CarryTasks(*lift, world, {kWallX + 2, kWallY + 1, 0, -2});
  EXPECT_EQ(rider->sprite.y, kWallY - 31);
}

}  // namespace
}  // namespace YMB
