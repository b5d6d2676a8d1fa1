// A bomb of weapon 2 that the standing player touches can be lifted with a
// push of SHOT, is carried at her hands while SHOT is held and thrown ahead
// when it is let go; its fuse runs on through all of it.
#include <gtest/gtest.h>

#include <memory>

#include "BuiltinShotFixture.h"
#include "app/input/InputButtons.h"

namespace YMB {
namespace {

using Testing::BuiltinShotFixture;

class BombCarryTest : public BuiltinShotFixture {
 protected:
  static constexpr int kFloorRow = 7;

  BombCarryTest() {
    for (int column = 0; column < kColumns; ++column) setCell(column, kFloorRow, 1);
    State().player.currentWeapon = 2;
    // Standing on the floor: feet at the floor's top.
    player().y = kFloorRow * 32 - 96;
    player().moveState = Player::MoveState::Ground;
  }

  void shot(int state) { State().input.buttons[Input::kShot] = state; }

  // A bomb resting at the player's feet, touching her.
  std::shared_ptr<PlayerShotStatic> restingBomb() {
    auto bomb = std::dynamic_pointer_cast<PlayerShotStatic>(fire(2)->self().lock());
    frames(3);
    return bomb;
  }
};

TEST_F(BombCarryTest, ABombTheStandingPlayerTouchesMarksTheTouch) {
  auto bomb = restingBomb();
  EXPECT_EQ(bomb->c_status, 1);
  EXPECT_TRUE(player().bombTouchF);
  EXPECT_FALSE(player().bombLiftedF);
}

TEST_F(BombCarryTest, APushLiftsItHoldingCarriesItLettingGoThrowsIt) {
  auto bomb = restingBomb();
  shot(Input::KEY_PUSH);
  frame();
  EXPECT_EQ(bomb->c_status, 2);
  EXPECT_TRUE(player().bombLiftedF);
  EXPECT_TRUE(player().noChargeF);

  // Carried 40 pixels above the centre of her hit box, wherever she goes.
  shot(Input::KEY_HOLD);
  player().x += 50.0;
  frame();
  const int centreX = static_cast<int>(player().x) + 48;
  const int centreY = static_cast<int>(player().y) + 50 + (95 - 50) / 2;
  EXPECT_EQ(bomb->sprite.x, centreX - 16);
  EXPECT_EQ(bomb->sprite.y, centreY - 40 - 16);
  EXPECT_TRUE(player().bombTouchF);

  const int heldY = bomb->sprite.y;
  shot(Input::KEY_PULL);
  frame();
  EXPECT_EQ(bomb->c_status, 1);
  EXPECT_FALSE(player().bombLiftedF);
  EXPECT_DOUBLE_EQ(bomb->c_vx, 6.0);
  EXPECT_LT(bomb->sprite.y, heldY);
  EXPECT_FALSE(bomb->c_flyF);

  // Lifting and throwing never restarted the fuse: 145 frames from the
  // firing, as for a bomb left alone.
  shot(Input::KEY_FREE);
  std::weak_ptr<ITask> held = bomb;
  bomb.reset();
  int lived = 6;
  while (!held.expired() && !held.lock()->isDead() && lived < 400) {
    frame();
    ++lived;
  }
  EXPECT_EQ(lived, 145);
  EXPECT_EQ(liveCount(32), 1);
}

TEST_F(BombCarryTest, ThrownFacingLeftItFliesLeft) {
  player().way = 0;
  auto bomb = restingBomb();
  shot(Input::KEY_PUSH);
  frame();
  shot(Input::KEY_PULL);
  frame();
  EXPECT_DOUBLE_EQ(bomb->c_vx, -6.0);
}

TEST_F(BombCarryTest, NoLiftWithoutItsConditions) {
  struct Case {
    const char* what;
    int button;
    int weapon;
    bool reversed;
    int bossPhase;
  };
  const Case cases[] = {
      {"SHOT held, not pushed", Input::KEY_HOLD, 2, false, 0},
      {"another weapon", Input::KEY_PUSH, 3, false, 0},
      {"reversed gravity", Input::KEY_PUSH, 2, true, 0},
      {"a boss sequence runs", Input::KEY_PUSH, 2, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto bomb = restingBomb();
    State().player.currentWeapon = c.weapon;
    player().reversedGravityF = c.reversed;
    State().enemy.bossBattleStep = c.bossPhase;
    shot(c.button);
    frame();
    EXPECT_EQ(bomb->c_status, 1);
    EXPECT_FALSE(player().bombLiftedF);
    world.killAllTasks();
    frame();
    State().player.currentWeapon = 2;
    player().reversedGravityF = false;
    State().enemy.bossBattleStep = 0;
    player().bombTouchF = false;
    shot(Input::KEY_FREE);
  }
}

TEST_F(BombCarryTest, ACarriedBombThatExplodesFreesTheHands) {
  auto bomb = restingBomb();
  shot(Input::KEY_PUSH);
  frame();
  shot(Input::KEY_HOLD);
  bomb->c_count = 145;
  frame();
  EXPECT_TRUE(bomb->isDead());
  EXPECT_FALSE(player().bombLiftedF);
}

}  // namespace
}  // namespace YMB
