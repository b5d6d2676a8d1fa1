/*
 * These tests step a plain TestShot by hand and compare its position, speed and flags with numbers
 * worked out from one frame of motion. Most call updateMotion directly, which runs one step; the
 * slow and fast time test goes through update, which decides how many steps a frame gets. Walls,
 * floor and water are written into the fixture's map as 32-pixel cells before the step that meets
 * them. Shots come from makeShot or addShot with status 1, meaning set up, and several rules spare
 * a shot whose status is 0. Game mode, time state and weapon records are set through State()
 * before the call that reads them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ShotFixture.h"
#include "app/state/GameState.h"
#include "effect/ParticleStatic.h"
#include "../../world/BossRoomEvent.h"

namespace YMB {
namespace {

using Testing::ShotFixture;
using Testing::TestShot;

class PlayerShotMotionTest : public ShotFixture {
 protected:
  // A flying, wall-tested shot; its attach runs no motion (the test class
  // only registers), so the first step is the test's own.
  std::shared_ptr<TestShot> wallShot(int x, int y) {
    // c_flyF keeps gravity out, so only the speed a test writes moves the shot; c_wallF makes the
    // map block it.
    auto shot = addShot(x, y);
    shot->c_wallF = true;
    shot->c_flyF = true;
    return shot;
  }
};

TEST_F(PlayerShotMotionTest, GravityRaisesASlowFallToOnePixelAndCapsAtEighteen) {
  auto shot = addShot(100, 100);
  // Gravity adds 0.65, and 0.3 + 0.65 = 0.95 is still under one pixel. The speed is therefore
  // raised to 1 and y goes from 100 to 101.
  shot->c_vy = 0.3;
  shot->updateMotion(face());
  EXPECT_EQ(shot->c_vy, 1.0);
  EXPECT_EQ(shot->sprite.y, 101);
  // Any fall above the limit is cut to 18 before the move, so y goes from 101 to 119 and not to
  // 141.
  shot->c_vy = 40.0;
  shot->updateMotion(face());
  EXPECT_EQ(shot->c_vy, 18.0);
  EXPECT_EQ(shot->sprite.y, 119);
  EXPECT_EQ(shot->c_count, 2);
}

TEST_F(PlayerShotMotionTest, AFastShotEndsFlushAgainstAWall) {
  wallColumn(5);  // pixels 160..191; the narrowed hit box reaches x + 30
  struct Case {
    bool wallStop;
    int stopedWay;
    double vxAfter;
  };
  for (const Case& c : {Case{false, 0, 5.0}, Case{true, 4, 0.0}}) {
    // The hit box reaches 126 + 30 = 156 and a full step of 5 would take it to 161, inside the
    // wall. The shot goes only 3 pixels, to 129, where its edge is at 159, the last free column.
    auto shot = wallShot(126, 100);
    shot->c_vx = 5.0;
    // Both cases end at the same place. The flag decides only what follows: without it the speed
    // stays 5, with it the speed becomes 0 and c_stopedWay records 4.
    shot->c_WallStopF = c.wallStop;
    shot->updateMotion(face());
    EXPECT_EQ(shot->sprite.x, 129);
    // The fractional position has to match the sprite again, or the blocked part of the step would
    // be carried into the next frame.
    EXPECT_EQ(shot->c_move_x, 129.0);
    EXPECT_EQ(shot->c_stopedWay, c.stopedWay);
    EXPECT_EQ(shot->c_vx, c.vxAfter);
    shot->kill(world);
  }
}

TEST_F(PlayerShotMotionTest, ASlowShotDoesNotCreepIntoAWall) {
  wallColumn(5);
  // The shot already stands flush at 129. A speed of 0.5 would gather fractions until it slipped
  // in, and 1.0 would put its edge on column 160. Here the speed is cleared although the test
  // never sets c_WallStopF, unlike the fast shot above.
  for (double vx : {0.5, 1.0}) {
    auto shot = wallShot(129, 100);
    shot->c_vx = vx;
    shot->updateMotion(face());
    EXPECT_EQ(shot->sprite.x, 129) << vx;
    EXPECT_EQ(shot->c_move_x, 129.0) << vx;
    EXPECT_EQ(shot->c_vx, 0.0) << vx;
    shot->kill(world);
  }
}

TEST_F(PlayerShotMotionTest, AShotLandsOnTheFloor) {
  for (int column = 0; column < kColumns; ++column) setCell(column, 5, 1);  // floor at y 160
  auto shot = addShot(100, 120);
  shot->c_wallF = true;
  shot->c_vy = 10.0;
  // The gap to the floor is 8 pixels (120 + 32 = 152 against 160), so the first step already
  // lands. The other four show that gravity does not press a resting shot into the floor: y stays
  // 128, which is 160 - 32.
  for (int frame = 0; frame < 5; ++frame) shot->updateMotion(face());
  EXPECT_EQ(shot->sprite.y, 128);
  EXPECT_FALSE(shot->c_jump);
  EXPECT_EQ(shot->c_vy, 0.0);
}

TEST_F(PlayerShotMotionTest, ScriptWrittenSpeedsThatAreNoNumbersCountAsZeroAndHugeOnesEnd) {
  wallColumn(5);
  auto shot = wallShot(100, 100);
  // Not-a-number and infinity both count as no movement, so neither coordinate changes and no bad
  // value gets into the position.
  shot->c_vx = std::numeric_limits<double>::quiet_NaN();
  shot->c_vy = std::numeric_limits<double>::infinity();
  shot->updateMotion(face());
  EXPECT_EQ(shot->sprite.x, 100);
  EXPECT_EQ(shot->sprite.y, 100);
  // A billion pixels a frame ends the frame (outside the map nothing blocks).
  shot->c_vx = 1e9;
  shot->updateMotion(face());
  EXPECT_EQ(shot->sprite.x, 1000000100);
  shot->c_wallF = false;
  shot->c_NotDeleteF = true;
  // The target lies far below what an int can hold, and converting such a double to int is
  // undefined in C++. The position therefore has to be held at the smallest int.
  shot->c_vx = -1e12;
  shot->updateMotion(face());
  EXPECT_EQ(shot->sprite.x, std::numeric_limits<int>::min());
}

TEST_F(PlayerShotMotionTest, OnlySetUpShotsAreRemovedOffScreen) {
  struct Case {
    int status;
    bool notDelete;
    bool survives;
  };
  // At x 700 the shot is wholly past the right edge. Status 0 spares it, c_NotDeleteF spares it,
  // and only a set-up shot without that flag is removed.
  for (const Case& c : {Case{0, false, true}, Case{1, true, true}, Case{1, false, false}}) {
    auto shot = addShot(700, 100);
    shot->c_flyF = true;
    shot->c_status = c.status;
    shot->c_NotDeleteF = c.notDelete;
    // The count starts at 5 so that the 0 expected after a removal shows a reset and not an
    // untouched field.
    shot->c_count = 5;
    shot->updateMotion(face());
    EXPECT_EQ(!shot->isDead(), c.survives) << c.status << c.notDelete;
    if (!c.survives) {
      EXPECT_EQ(shot->c_count, 0);
    }
    shot->kill(world);
  }
}

TEST_F(PlayerShotMotionTest, LifeZeroIsKilledTheSameFrameAndMinusOneFreezes) {
  auto dying = addShot(100, 100);
  dying->onBehave = [](TestShot& shot, ICtxPlayerShot&) {
    // Life drops inside the behaviour, in the middle of the step, so life must be looked at after
    // the behaviour has run for the shot to die in the same frame.
    shot.c_life = 0;
    return 0;
  };
  dying->updateMotion(face());
  EXPECT_TRUE(dying->isDead());

  auto still = addShot(100, 100);
  int behaviours = 0;
  still->onBehave = [&](TestShot&, ICtxPlayerShot&) { return ++behaviours, 0; };
  // With life at -1 the whole step is skipped: no behaviour call, no movement and no count.
  still->c_life = -1;
  still->c_vx = 3.0;
  still->updateMotion(face());
  EXPECT_EQ(behaviours, 0);
  EXPECT_EQ(still->sprite.x, 100);
  EXPECT_EQ(still->c_count, 0);
}

TEST_F(PlayerShotMotionTest, EnteringWaterSlowsTheFallAndSplashesBelowTheHitBox) {
  for (int column = 0; column < kColumns; ++column)
    for (int row = 5; row < kRows; ++row) setCell(column, row, 9);  // water from y 160
  auto shot = addShot(100, 140);
  // The box bottom, 140 + 32 = 172, is already below the water line at 160. The speed becomes 14
  // and is then cut to 10, so y ends at 150.
  shot->c_vy = 14.0 - 0.65;  // 14 after this frame's gravity
  shot->updateMotion(face());
  EXPECT_EQ(shot->c_gravity, 0.23);
  EXPECT_EQ(shot->c_vy, 10.0);
  EXPECT_EQ(shot->sprite.y, 150);
  int splashes = 0;
  world.container().forEach(TaskIndexId::Update, std::nullopt, [&](ITask& task) {
    if (!task.isParticle()) return;
    ++splashes;
    // The splash height is taken from y before the move: 140 + 32 + 8 = 180, not a value based on
    // the new y of 150.
    EXPECT_EQ(dynamic_cast<ParticleStatic&>(task).origin().y, 140 + 32 + 8);
    EXPECT_EQ(task.c_num, 35);
  });
  EXPECT_EQ(splashes, 50);
  // The next frame adds the weaker gravity, 10 + 0.23, and is not cut again. The limit of 10
  // belongs to the entry and is no lasting cap.
  shot->updateMotion(face());
  EXPECT_DOUBLE_EQ(shot->c_vy, 10.23);
}

TEST_F(PlayerShotMotionTest, AFrozenShotIsHarmlessUntilItThaws) {
  auto shot = addShot(100, 100);
  shot->c_attack = 3;
  shot->c_StrongF = false;
  shot->freeze(world, 30);
  EXPECT_EQ(shot->c_attack, 0);
  EXPECT_TRUE(shot->c_StrongF);
  // The count starts at 1 because the last tick returns false and the loop does not count it: 29
  // ticks that go on and one that thaws make 30.
  int frames = 1;
  while (shot->tickFreeze()) ++frames;  // the count-down the shot's frame runs
  EXPECT_EQ(frames, 30);
  // The thaw gives back the values from before the freeze, which is why the test picks an attack
  // of 3 and a false c_StrongF, both different from the frozen state.
  EXPECT_EQ(shot->c_attack, 3);
  EXPECT_FALSE(shot->c_StrongF);
  EXPECT_FALSE(shot->c_frozen);
}

TEST_F(PlayerShotMotionTest, ASectionScrollEndsShotsButThoseDrawnInScreenSpace) {
  auto plain = addShot(100, 100);
  auto kept = addShot(100, 100);
  kept->c_ScrollDrawF = true;
  State().stage.gameMode = GameMode::TransitionLeft;
  State().stage.transition.frame = 0;
  plain->updateMotion(face());
  kept->updateMotion(face());
  EXPECT_TRUE(plain->isDead());
  EXPECT_FALSE(kept->isDead());
  EXPECT_FALSE(kept->isRemovedOnScroll());
  // It keeps being drawn during the scroll.
  kept->draw(world);
  // The shot removed by the scroll is asked to draw as well, but the call must not get as far as
  // drawShot.
  plain->draw(world);
  EXPECT_EQ(kept->draws, 1);
  EXPECT_EQ(plain->draws, 0);
}

TEST_F(PlayerShotMotionTest, InReadyShotsAreDrawnOnlyWhenTheStageSaysSo) {
  auto shot = addShot(100, 100);
  State().stage.gameMode = GameMode::Ready;
  shot->draw(world);
  EXPECT_EQ(shot->draws, 0);
  Testing::EnterBossRoom(world);
  // The same shot and the same call now get through, so the refusal depends on the stage state and
  // not on the shot.
  shot->draw(world);
  EXPECT_EQ(shot->draws, 1);
}

TEST_F(PlayerShotMotionTest, AnAttackingShotTellsTheFirstReflectingShotItTouches) {
  // The distant reflector enters the world first, so being found first is not enough: the hit box
  // has to touch as well. Both get their layer before they are added, so they join the world as
  // reflecting shots.
  auto far = makeShot(300, 100, 30);
  far->c_layer = Const::LAYER_PS_TO_ES;
  world.add(far);
  auto reflector = makeShot(110, 100, 30);
  reflector->c_layer = Const::LAYER_PS_TO_ES;
  world.add(reflector);
  // The attacker covers x 100 to 131 and the reflector starts at 110, so the two overlap, while
  // the other one at 300 is out of reach.
  auto attacker = addShot(100, 100, 0);
  attacker->c_flyF = true;
  attacker->c_attack = 2;
  attacker->updateMotion(face());
  EXPECT_EQ(reflector->hitBy, attacker.get());
  EXPECT_EQ(far->hitBy, nullptr);
  // A strong shot tells no one.
  reflector->hitBy = nullptr;
  attacker->c_StrongF = true;
  attacker->updateMotion(face());
  EXPECT_EQ(reflector->hitBy, nullptr);
}

TEST_F(PlayerShotMotionTest, AttachRegistersAndSpendsDisposeUnregistersOnce) {
  State().player.currentWeapon = 2;
  State().player.weaponRecords[2].consum = 1.0;
  State().player.weaponRecords[2].maxblid = 1;
  auto shot = makeShot(100, 100, 2);
  // This has to be set before the shot is added, because registering and spending happen on entry
  // and ask isWeaponShot.
  shot->weaponShot = true;
  world.add(shot);
  EXPECT_FALSE(world.canFireWeaponShot());
  // One unit of consum has gone from 28. With maxblid at 1 the single registered shot also fills
  // the weapon, until kill gives the slot back.
  EXPECT_EQ(State().player.weaponRecords[2].energy, 27.0);
  shot->kill(world);
  EXPECT_TRUE(world.canFireWeaponShot());
  EXPECT_FALSE(shot->isRegistered);
}

TEST_F(PlayerShotMotionTest, TheTrailWritesModuloItsLength) {
  auto shot = addShot(100, 100);
  // The remainder of a negative number is not positive in C++: the smallest int modulo 20 gives
  // -8, which would index before the buffer. Whatever a script wrote, the counter has to end
  // within 0 to 19.
  for (int start : {-1, 19, 20, 1234567, std::numeric_limits<int>::min()}) {
    shot->c_buf_count = start;
    shot->recordTrail({1, 2, 3, 4, 5, 6, 7});
    EXPECT_GE(shot->c_buf_count, 0) << start;
    EXPECT_LT(shot->c_buf_count, 20) << start;
  }
  // -1 wraps to slot 19, which receives the record, and the counter then moves on from 19 to 0.
  shot->c_buf_count = -1;
  shot->recordTrail({11, 12, 13, 14, 15, 16, 1});
  EXPECT_EQ(shot->trailAt(IShotTask::TrailX, 19), 11);
  EXPECT_EQ(shot->trailAt(IShotTask::TrailWay, 19), 1);
  EXPECT_EQ(shot->c_buf_count, 0);
}

TEST_F(PlayerShotMotionTest, SlowTimeMovesSetUpShotsOnEvenFramesAndFastTimeTwice) {
  struct Case {
    int timeState;
    int status;
    int worldFrame;
    int steps;
  };
  // Read a row as time state, status, world frame and expected steps. In slow time (1) a set-up
  // shot moves on world frame 0 but not on 1; in fast time (2) it moves twice. With status 0 it
  // gets exactly one step either way.
  const Case cases[] = {
      {0, 1, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 0}, {1, 0, 1, 1}, {2, 1, 1, 2}, {2, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "time " << c.timeState << " status " << c.status << " frame " << c.worldFrame);
    auto shot = addShot(100, 100);
    shot->c_status = c.status;
    State().player.record.timeState = c.timeState;
    world.stageData().worldFrame = c.worldFrame;
    shot->update(world);
    // c_count grows by one for each step, so it tells how often the motion ran within a single
    // update.
    EXPECT_EQ(shot->c_count, c.steps);
  }
}

TEST_F(PlayerShotMotionTest, AScriptTimeStopHoldsSetUpShotsButCharacterZerosOwn) {
  struct Case {
    PlayerKind kind;
    int num;
    int status;
    bool moves;
  };
  // For PlayerKind::First the shots numbered 0 and 5 go on moving and those numbered 6 and 7 are
  // held. Under another kind even number 0 is held. Status 0 moves whatever the kind or number.
  const Case cases[] = {
      {PlayerKind::First, 0, 1, true},   {PlayerKind::First, 5, 1, true},   {PlayerKind::First, 6, 1, false},
      {PlayerKind::First, 7, 1, false},  {PlayerKind::Second, 0, 1, false}, {PlayerKind::Third, 6, 1, false},
      {PlayerKind::Third, 20, 0, true},  {PlayerKind::First, 6, 0, true},
  };
  State().player.record.stopTimeState = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << ToInt(c.kind) << " num " << c.num << " status " << c.status);
    State().player.kind = c.kind;
    auto shot = addShot(100, 100, c.num);
    shot->c_status = c.status;
    shot->c_vx = 2.0;
    shot->c_flyF = true;
    shot->updateMotion(face());
    EXPECT_EQ(shot->sprite.x, c.moves ? 102 : 100);
    EXPECT_EQ(shot->c_count, c.moves ? 1 : 0);
  }
  State().player.record.stopTimeState = 4;  // the weapon-6 form's own stop holds nothing
  State().player.kind = PlayerKind::Second;
  auto shot = addShot(100, 100, 6);
  shot->c_vx = 2.0;
  shot->c_flyF = true;
  shot->updateMotion(face());
  EXPECT_EQ(shot->sprite.x, 102);
}

}  // namespace
}  // namespace YMB
