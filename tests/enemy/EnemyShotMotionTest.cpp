// The frame every enemy shot runs around its behaviour: removal, holds,
// gravity, the stepped move, water, the touch tests and the draw gate.
#include <gtest/gtest.h>

#include "../player/shot/ShotFixture.h"
#include "EnemyShotFixture.h"
#include "app/state/GameState.h"
#include "../world/BossRoomEvent.h"

namespace YMB {
namespace {

using Testing::EnemyShotFixture;
using Testing::TestEnemyShot;

// Runs single enemy shots through update() and draw() in a small test world and checks position,
// speed, flags and the count of behaviour calls after each step. A case sets its conditions in the
// shared game state and stage data, places a shot with addShot or crawler, then updates that shot
// by hand rather than running a whole world frame. playerShotOn supplies the opposing shot for the
// touch tests. State set for one table row lasts into the next, so the loops set whatever a row
// varies again and kill their shots before going on.
class EnemyShotMotionTest : public EnemyShotFixture {
 protected:
  // A shot that crawls along the map: stepped, not flying.
  std::shared_ptr<TestEnemyShot> crawler(int x, int y, double vx) {
    auto shot = addShot(x, y);
    shot->c_flyF = false;
    shot->c_wallF = true;
    shot->c_snakeF = true;
    // A turn moves this side speed into c_vy and clears c_vx: 4.0 becomes -4.0 on the way up and
    // 4.0 on the way down.
    shot->c_vx = vx;
    return shot;
  }
  // A player shot on a layer, over the box (100, 100) to (132, 132).
  std::shared_ptr<Testing::TestShot> playerShotOn(int layer) {
    auto shot = std::make_shared<Testing::TestShot>(20, 0, 100, 100);
    shot->sprite.sizeX = 32;
    shot->sprite.sizeY = 32;
    shot->c_hit_r = 32;
    shot->c_hit_d = 32;
    shot->c_status = 1;
    // The layer decides what a touch does. On LAYER_PS_CAN_DELETE_ES the two shots can remove each
    // other; on LAYER_PS_TO_ES the player shot is told who touched it and the enemy shot lives on.
    shot->c_layer = layer;
    world.add(shot);
    return shot;
  }
};

// The sideways margin beyond the 640-pixel screen is 640 times both factors, so a boss factor of 0
// cancels the vertical stage's 10, as the last row shows. With both in force the right limit is
// 640 + 640 * 10 * 1 = 7040, and the left one is 6400 plus the box's own 32, so -6432. The boss
// factor has no part in the vertical limits: 480 or 4800 downwards, 480 + 64 = 544 or 4800 + 64 =
// 4864 upwards.
TEST_F(EnemyShotMotionTest, FarOffScreenRemovalAtTheExactEdges) {
  struct Case {
    bool vertical;  // a = 10
    int boss;       // b, the boss battle's range factor
    int x, y;
    bool removed;
  };
  const Case cases[] = {
      // Outside a boss battle the screen's sides are the edges.
      {false, 0, -32, 100, true},
      {false, 0, -31, 100, false},
      {false, 0, 640, 100, true},
      {false, 0, 639, 100, false},
      {false, 0, 100, -544, true},
      {false, 0, 100, -543, false},
      {false, 0, 100, 480, true},
      {false, 0, 100, 479, false},
      // In a boss battle one screen further sideways.
      {false, 1, -672, 100, true},
      {false, 1, -671, 100, false},
      {false, 1, 1280, 100, true},
      {false, 1, 1279, 100, false},
      {false, 1, 100, -544, true},
      {false, 1, 100, 479, false},
      // Vertically scrolling stages: ten screens.
      {true, 1, -6432, 100, true},
      {true, 1, -6431, 100, false},
      {true, 1, 7040, 100, true},
      {true, 1, 7039, 100, false},
      {true, 0, 100, -4864, true},
      {true, 0, 100, -4863, false},
      {true, 0, 100, 4800, true},
      {true, 0, 100, 4799, false},
      {true, 0, -32, 100, true},
  };
  for (const Case& c : cases) {
    // A non-zero scrollY in the stage's draw fields marks a vertically scrolling stage and brings
    // in the factor of 10.
    world.stageData().drawFields.scrollY = c.vertical ? 1 : 0;
    State().enemy.shotRemovalRangeFactor = c.boss;
    auto shot = addShot(c.x, c.y);
    shot->update(world);
    EXPECT_EQ(shot->isDead(), c.removed) << c.vertical << " " << c.boss << " " << c.x << "," << c.y;
    // Removal comes before the behaviour, so a shot past its edge gets no last action in that
    // update.
    EXPECT_EQ(shot->behaviours, c.removed ? 0 : 1);
    shot->kill(world);
  }
}

// The screen position is x plus the scroll as a real number. 740 - 100.5 = 639.5 is still inside
// the right edge at 640, while 741 gives 640.5 and is out. On the left, -132 + 100.5 leaves the
// box's right side at 0.5, still visible, and -133 leaves it at -0.5.
TEST_F(EnemyShotMotionTest, TheSidesAreMeasuredAgainstTheRealScrollX) {
  struct Case {
    double scrollX;
    int x;
    bool off;
  };
  // A view between pixels: the truncated scroll would put each of these
  // boxes exactly on an edge.
  const Case cases[] = {{-100.5, 740, false}, {-100.5, 741, true}, {100.5, -132, false}, {100.5, -133, true}};
  State().enemy.shotRemovalRangeFactor = 0;  // no boss battle: the screen's sides are the edges
  for (const Case& c : cases) {
    State().stage.drawValues.scrollX = c.scrollX;
    auto shot = addShot(c.x, 100);
    // The question and the removal inside update have to agree at half pixels, so it is asked
    // first, while the shot is still where it was placed.
    EXPECT_EQ(shot->isBoxOffScreen(), c.off) << c.scrollX << " " << c.x;
    shot->update(world);
    EXPECT_EQ(shot->isDead(), c.off) << c.scrollX << " " << c.x;
    shot->kill(world);
  }
}

// Status 0 is the set-up step, and the range check leaves it alone; the check begins at status 1.
// c_NotDeleteF switches it off for a shot that is already past its set-up.
TEST_F(EnemyShotMotionTest, KeptAnywhereWithNotDeleteAndOnlyFromItsSecondStep) {
  auto kept = addShot(-500, 100);
  kept->c_NotDeleteF = true;
  auto fresh = addShot(-500, 100);
  fresh->c_status = 0;
  kept->update(world);
  fresh->update(world);
  EXPECT_FALSE(kept->isDead());
  EXPECT_FALSE(fresh->isDead());
}

// Time stop and freeze are separate holds: c_NotTimeStopF lifts the first, and neither reaches a
// shot at status 0. Some kinds refine the rule. Kind 700 is held although its immunity flag is
// set, while 706 with the same flag acts, and 705 acts while the player's stop state is 4.
TEST_F(EnemyShotMotionTest, HeldByTimeStopAndFreezeFromItsSecondStepOn) {
  struct Case {
    const char* what;
    int status;
    int num;
    bool timeStop;
    int stopState;  // the player's special weapon state
    bool notTimeStop;
    bool frozen;
    bool acts;
  };
  const Case cases[] = {
      {"set-up in a time stop", 0, 40, true, 0, false, false, true},
      {"set-up while frozen", 0, 40, false, 0, false, true, true},
      {"time stop", 1, 40, true, 0, false, false, false},
      {"time stop, immune", 1, 40, true, 0, true, false, true},
      {"frozen", 1, 40, false, 0, false, true, false},
      {"kind 700 immune in a time stop", 1, 700, true, 0, true, false, false},
      {"kind 705 under the player's own stop", 1, 705, true, 4, true, false, true},
      {"kind 706 immune", 1, 706, true, 0, true, false, true},
  };
  for (const Case& c : cases) {
    State().stage.timeStopped = c.timeStop ? 1 : 0;
    State().player.record.stopTimeState = c.stopState;
    auto shot = addShot(100, 100, c.num);
    shot->c_status = c.status;
    shot->c_NotTimeStopF = c.notTimeStop;
    // Fifty frames outlast the single update below, so the shot cannot thaw within its own row.
    if (c.frozen) shot->freeze(world, 50);
    shot->update(world);
    EXPECT_EQ(shot->behaviours, c.acts ? 1 : 0) << c.what;
    // c_count advances together with the behaviour, so a held shot does not age and any timing
    // built on the count resumes where it stopped.
    EXPECT_EQ(shot->c_count, c.acts ? 1 : 0) << c.what;
    shot->kill(world);
  }
}

// The frames let through are the multiples of three: of 3 to 8, those are 3 and 6. An immune shot
// ignores the pattern. A frozen one acts on none of them, but its freeze still counts down on the
// two that pass, from 50 to 48.
TEST_F(EnemyShotMotionTest, SlowMotionLetsAShotActOnOneFrameInThree) {
  State().stage.slowMotion = true;
  struct Case {
    const char* what;
    bool notTimeStop;
    bool frozen;
    const char* acts;  // frames 3 to 8: 'a' acted, '.' held
  };
  const Case cases[] = {
      {"ordinary", false, false, "a..a.."},
      {"immune", true, false, "aaaaaa"},
      // The freeze counts down only on the frames slow motion lets through.
      {"frozen", false, true, "......"},
  };
  for (const Case& c : cases) {
    auto shot = addShot(100, 100, 40);
    shot->c_NotTimeStopF = c.notTimeStop;
    if (c.frozen) shot->freeze(world, 50);
    std::string acts;
    for (int frame = 3; frame <= 8; ++frame) {
      world.stageData().worldFrame = frame;
      const int before = shot->behaviours;
      shot->update(world);
      acts += shot->behaviours != before ? 'a' : '.';
    }
    EXPECT_EQ(acts, c.acts) << c.what;
    if (c.frozen) {
      EXPECT_EQ(shot->c_frozenCount, 48) << c.what;
    }
    shot->kill(world);
  }
  // The set-up step is never held.
  world.stageData().worldFrame = 4;
  // Frame 4 is not a multiple of three, so a shot at status 1 would be held here; status 0 gets
  // through.
  auto fresh = addShot(100, 100, 40);
  fresh->c_status = 0;
  fresh->update(world);
  EXPECT_EQ(fresh->behaviours, 1);
}

// The flag has to be cleared before the time stop is checked within the same update. In the other
// order the sword would still act once before losing its immunity.
TEST_F(EnemyShotMotionTest, TheSwordKindsLoseTheirTimeStopImmunityUnderPlayerKindTwo) {
  State().player.kind = PlayerKind::Third;
  State().stage.timeStopped = 1;
  auto sword = addShot(100, 100, 650);
  sword->c_NotTimeStopF = true;
  sword->update(world);
  EXPECT_FALSE(sword->c_NotTimeStopF);
  EXPECT_EQ(sword->behaviours, 0);
}

// The freeze sets the attack aside and puts it back on thawing. The count drops before the hold is
// decided, so a freeze of 2 holds one update: the first leaves 1, the second reaches 0 and acts at
// once.
TEST_F(EnemyShotMotionTest, AThawedShotGetsItsAttackBack) {
  auto shot = addShot(100, 100);
  shot->c_attack = 3;
  shot->freeze(world, 2);
  EXPECT_EQ(shot->c_attack, 0);
  shot->update(world);  // 1 left: held
  EXPECT_EQ(shot->behaviours, 0);
  shot->update(world);  // thawed: acts
  EXPECT_EQ(shot->behaviours, 1);
  EXPECT_EQ(shot->c_attack, 3);
  EXPECT_FALSE(shot->c_StrongF);
}

// The speed is limited before the move, so each new y shows the limited value: 20 + 1 = 21, then
// 21 + 18 = 39. In the last step 15 lies under the air cap of 18, so only the water's cap can
// bring it to 10 and y to 140. That cap therefore already applies in the update in which the shot
// enters the water.
TEST_F(EnemyShotMotionTest, GravityRaisesASlowFallToOnePixelCapsAtEighteenAndWaterAtTen) {
  for (int column = 0; column < kColumns; ++column)
    for (int row = 5; row < kRows; ++row) setCell(column, row, Const::WATER);  // water from y 160
  auto shot = addShot(100, 20);
  shot->c_flyF = false;
  shot->c_vy = -0.3;
  shot->update(world);
  EXPECT_EQ(shot->c_vy, 1.0);
  EXPECT_EQ(shot->sprite.y, 21);
  shot->c_vy = 40.0;
  shot->update(world);
  EXPECT_EQ(shot->c_vy, 18.0);
  EXPECT_EQ(shot->sprite.y, 39);
  // The bottom band at 129..130 lies in the water only after this move.
  shot->setPosition(100, 130);
  shot->c_vy = 15.0;
  shot->update(world);
  EXPECT_EQ(shot->c_vy, 10.0);
  EXPECT_EQ(shot->c_gravity, EnemyShot::kWaterGravity);
  EXPECT_EQ(shot->sprite.y, 140);
}

// Entering and leaving use different tests so that a shot lying across the surface does not switch
// gravity back and forth. At y 130 the box crosses the surface at 160: the first call enters, and
// the second, from the same place, must not leave. At y 100 the box ends at 132, clear of the
// water, and normal gravity returns.
TEST_F(EnemyShotMotionTest, WaterEntryNeedsOneBandAndTheExitBoth) {
  for (int column = 0; column < kColumns; ++column)
    for (int row = 5; row < kRows; ++row) setCell(column, row, Const::WATER);
  auto shot = addShot(100, 130);
  shot->c_flyF = false;
  shot->c_NotMoveF = false;
  shot->updateWaterState(&face(), EnemyShotTask::WaterCheck::SetUp);
  EXPECT_EQ(shot->c_gravity, EnemyShot::kWaterGravity);  // only the bottom band is in water
  shot->updateWaterState(&face(), EnemyShotTask::WaterCheck::SetUp);
  EXPECT_EQ(shot->c_gravity, EnemyShot::kWaterGravity);  // the top band alone is not out
  shot->setPosition(100, 100);
  shot->updateWaterState(&face(), EnemyShotTask::WaterCheck::SetUp);
  EXPECT_EQ(shot->c_gravity, EnemyShot::kNormalGravity);
  shot->c_flyF = true;
  shot->setPosition(100, 200);
  shot->updateWaterState(&face(), EnemyShotTask::WaterCheck::SetUp);
  EXPECT_EQ(shot->c_gravity, EnemyShot::kNormalGravity);  // flying shots keep out of it
}

// A side speed of zero counts as blocked, so the shot takes the upward way (c_vway 1) even in the
// open. The climbing speed comes from the side speed, so it is zero as well and the shot stays
// put.
TEST_F(EnemyShotMotionTest, ASteppedShotWithoutSideSpeedIsBlockedAndACrawlerTurnsUp) {
  auto shot = crawler(100, 100, 0.0);
  shot->c_flyF = true;
  shot->update(world);
  EXPECT_EQ(shot->c_vway, 1);
  EXPECT_EQ(shot->c_vy, 0.0);
  EXPECT_TRUE(shot->c_flyF);
  EXPECT_EQ(shot->sprite.x, 100);
}

// At x 129 the hit box ends at 159, one pixel short of the wall at 160, so a step of 4 is blocked.
// The turn and the first climb happen in the same update: x stays at 129 and y goes from 100 to
// 96.
TEST_F(EnemyShotMotionTest, ACrawlerTurnsUpAtAWallAndDiesInACorner) {
  wallColumn(5);  // x 160..191; the narrowed hit box reaches x + 30
  auto shot = crawler(129, 100, 4.0);
  shot->update(world);
  EXPECT_EQ(shot->c_vway, 1);
  EXPECT_TRUE(shot->c_flyF);
  EXPECT_EQ(shot->c_vy, -4.0);
  EXPECT_EQ(shot->c_vx, 0.0);
  EXPECT_EQ(shot->sprite.x, 129);
  EXPECT_EQ(shot->sprite.y, 96);
  EXPECT_EQ(shot->c_life, 1);

  wallRow(2);  // a ceiling at y 64..95
  auto cornered = crawler(129, 96, 4.0);
  cornered->update(world);
  EXPECT_EQ(cornered->c_vy, 0.0);
  EXPECT_EQ(cornered->sprite.y, 96);
  // Blocked both ways, the shot first loses its life and is removed by the next update, so for one
  // frame it is lifeless but still in the world.
  EXPECT_EQ(cornered->c_life, 0);
  EXPECT_FALSE(cornered->isDead());
  cornered->update(world);
  EXPECT_TRUE(cornered->isDead());
}

// Both shots have their bottom at 128 + 32 = 160, level with the floor's top. The one at x 70 has
// the cell beneath it and moves on to 74. The one at x 96 starts just past the cell's last pixel,
// 95, finds nothing below and turns its side speed into a fall.
TEST_F(EnemyShotMotionTest, ACrawlerOverAnEdgeTurnsDown) {
  setCell(2, 5, 1);  // one floor cell at x 64..95, y 160..191
  auto shot = crawler(70, 128, 4.0);
  shot->update(world);  // on the floor: lands
  EXPECT_FALSE(shot->c_jump);
  EXPECT_EQ(shot->c_vway, 0);
  EXPECT_EQ(shot->sprite.x, 74);
  auto past = crawler(96, 128, 4.0);
  past->update(world);  // beyond the floor's end
  EXPECT_EQ(past->c_vway, 2);
  EXPECT_EQ(past->c_vy, 4.0);
  EXPECT_EQ(past->c_vx, 0.0);
}

// Damage and push are independent: the second row pushes with no attack at all, and the first
// hurts without moving the player. READY suppresses both. The player is parked at x 66, so any
// other x afterwards means a push.
TEST_F(EnemyShotMotionTest, TouchingThePlayerHurtsOnlyInPlayAndAPushingShotPushes) {
  struct Case {
    GameMode mode;
    int attack;
    bool push;
    int lifeLost;
    bool pushed;
  };
  const Case cases[] = {
      {GameMode::Play, 2, false, 2, false},
      {GameMode::Play, 0, true, 0, true},
      {GameMode::Ready, 2, false, 0, false},
      {GameMode::Ready, 2, true, 0, false},
  };
  for (const Case& c : cases) {
    State().stage.gameMode = c.mode;
    State().player.record.life = 28;
    // The hit in the first row may leave these counts running, and they must not influence the
    // contact in later rows.
    State().player.record.damageCount = 0;
    State().player.record.knockbackCount = 0;
    parkPlayer(100 - 34, 100 - 50);  // the hit box's corner on the shot's
    auto shot = addShot(100, 100);
    shot->c_attack = c.attack;
    shot->c_pushShotF = c.push;
    shot->c_vx = 3.0;
    // The shot must not move away before the touch test, although c_vx is 3.
    shot->c_NotMoveF = true;
    shot->update(world);
    EXPECT_EQ(28 - State().player.record.life, c.lifeLost) << ToInt(c.mode) << c.push;
    EXPECT_EQ(State().player.record.x != 66.0, c.pushed) << ToInt(c.mode) << c.push;
    shot->kill(world);
  }
}

// The box is 32 high, so on a floor at 192 it rests at y 160. From 150 a step of 17 or more would
// carry its bottom from 182 to at least 199, inside the floor; the landing has to set it back to
// the surface.
TEST_F(EnemyShotMotionTest, AFallingShotLandsOnTheFloor) {
  wallRow(6);  // floor at y 192
  auto shot = addShot(100, 150);
  shot->c_flyF = false;
  shot->c_wallF = true;
  shot->c_vy = 17.0;
  // Five updates bound the loop in case the shot never lands; the zero speed set by the landing
  // ends it sooner.
  for (int frame = 0; frame < 5 && shot->c_vy != 0.0; ++frame) shot->update(world);
  EXPECT_EQ(shot->sprite.y, 160);
  EXPECT_EQ(shot->c_vy, 0.0);
  EXPECT_FALSE(shot->c_jump);
}

TEST_F(EnemyShotMotionTest, ATouchThatDarkensRaisesTheRequest) {
  parkPlayer(66, 50);
  auto shot = addShot(100, 100);
  shot->c_attack = 1;
  shot->c_HitDarkF = true;
  shot->update(world);
  EXPECT_EQ(State().player.sequenceDarkening, 1.0f);
}

// A shot that is strong or has no attack takes no part in the exchange, so the player's shot
// survives too. A frozen one has its attack set to 0 and passes in the same way. When the player's
// shot is the strong one, the enemy shot alone goes.
TEST_F(EnemyShotMotionTest, StrongHarmlessAndFrozenShotsPassThePlayersShots) {
  struct Case {
    const char* what;
    bool strong;
    int attack;
    bool frozen;
    bool playerShotStrong;
    bool shotRemoved;
    bool playerShotRemoved;
  };
  const Case cases[] = {
      {"plain", false, 2, false, false, true, true},
      {"strong", true, 2, false, false, false, false},
      {"no attack", false, 0, false, false, false, false},
      {"frozen", false, 2, true, false, false, false},
      {"against a strong player shot", false, 2, false, true, true, false},
  };
  for (const Case& c : cases) {
    auto deleter = playerShotOn(Const::LAYER_PS_CAN_DELETE_ES);
    deleter->c_StrongF = c.playerShotStrong;
    auto shot = addShot(110, 110);
    shot->c_StrongF = c.strong;
    shot->c_attack = c.attack;
    if (c.frozen) shot->freeze(world, 50);
    shot->update(world);
    EXPECT_EQ(shot->isDead(), c.shotRemoved) << c.what;
    EXPECT_EQ(deleter->isDead(), c.playerShotRemoved) << c.what;
    shot->kill(world);
    deleter->kill(world);
    // Clears the killed pair out of the container before the next row adds its own.
    world.container().sweep();
  }
}

// The group is formed by priority, not by place or kind. Only the first shot touches the player's
// shot and only it is updated, yet the one at x 400 dies with it, while a shot without this
// priority stays.
TEST_F(EnemyShotMotionTest, AShotOfTheDuskaPriorityTakesItsWholeGroupWithIt) {
  auto deleter = playerShotOn(Const::LAYER_PS_CAN_DELETE_ES);
  auto make = [&](int x) {
    auto shot = std::make_shared<TestEnemyShot>(40, 0, x, 110);
    shot->sprite.sizeX = 32;
    shot->sprite.sizeY = 32;
    shot->c_hit_r = 32;
    shot->c_hit_d = 32;
    shot->c_status = 1;
    shot->c_flyF = true;
    shot->c_attack = 2;
    shot->c_priority = Const::PRIORITY_ES_DUSKA;
    world.add(shot);
    return shot;
  };
  auto hit = make(110);
  auto far = make(400);
  auto other = addShot(400, 300);
  hit->update(world);
  EXPECT_TRUE(hit->isDead());
  EXPECT_TRUE(far->isDead());
  EXPECT_FALSE(other->isDead());
}

// On this layer the hit is reported to the player's shot through hitBy, and the enemy shot is not
// removed by the touch.
TEST_F(EnemyShotMotionTest, AReflectingPlayerShotHearsOfTheHit) {
  auto reflector = playerShotOn(Const::LAYER_PS_TO_ES);
  auto shot = addShot(110, 110);
  shot->c_attack = 2;
  shot->update(world);
  EXPECT_EQ(reflector->hitBy, shot.get());
  EXPECT_FALSE(shot->isDead());
}

// The draw count runs on through the test, so an unchanged number means the gate refused. Being in
// the boss room opens READY but not a section scroll; there the shot's own c_ScrollDrawF is
// needed.
TEST_F(EnemyShotMotionTest, DrawnInReadyOnlyWhenTheStageShowsItsObjectsAndInScrollsOnlyWhenAsked) {
  auto shot = addShot(100, 100);
  State().stage.gameMode = GameMode::Ready;
  shot->draw(world.drawContext());
  EXPECT_EQ(shot->draws, 0);
  Testing::EnterBossRoom(world);
  shot->draw(world.drawContext());
  EXPECT_EQ(shot->draws, 1);
  State().stage.gameMode = GameMode::TransitionLeft;
  shot->draw(world.drawContext());
  EXPECT_EQ(shot->draws, 1);
  shot->c_ScrollDrawF = true;
  shot->draw(world.drawContext());
  EXPECT_EQ(shot->draws, 2);
}

// c_ScrollDrawF protects a shot from the scroll's clear only while its box is on the screen. A
// boss's defeat spares shots by priority: those at PRIORITY_EFFECT remain.
TEST_F(EnemyShotMotionTest, RemovalQuestions) {
  auto shot = addShot(100, 100);
  EXPECT_TRUE(shot->isRemovedOnScroll());
  shot->c_ScrollDrawF = true;
  EXPECT_FALSE(shot->isRemovedOnScroll());
  shot->setPosition(-100, 100);
  EXPECT_TRUE(shot->isRemovedOnScroll());  // off screen, whatever it asks
  EXPECT_TRUE(shot->isRemovedOnBossDefeat());
  shot->c_priority = Const::PRIORITY_EFFECT;
  EXPECT_FALSE(shot->isRemovedOnBossDefeat());
  EXPECT_FALSE(shot->isRemovedByShotClear());
}

}  // namespace
}  // namespace YMB
