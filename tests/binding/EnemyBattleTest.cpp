// A scripted enemy in a fight: the player's shots take its life by their
// attack, an enemy with invincibility after a hit ignores the next shot for a
// while, deflected and foreign shots take nothing, and a boss that runs out of
// life starts its defeat and tells its script.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/state/BossPhase.h"
#include "BindingWorldFixture.h"
#include "enemy/EnemyBattle.h"
#include "player/shot/PlayerShotScript.h"

namespace YMB {
namespace {

using Testing::Gone;

constexpr int kEnemyX = 100;
constexpr int kEnemyY = 100;
constexpr int kBattlePhase = ToInt(BossPhase::Battle);
// The value bossBattleStep is expected to take in the same frame in which a boss's life runs out
// during the battle phase.
constexpr int kDefeatPhase = 98;

// Stands a scripted enemy and a shot on top of each other, so that one frame() is enough for the
// hit to be worked out and its results read from the enemy, the shot and State().
class EnemyBattleTest : public Testing::BindingWorldFixture {
 protected:
  void SetUp() override {
    BindingWorldFixture::SetUp();
    State().player.record.life = 28;
    // Cleared so that a true value after a boss fight can be put down to the defeat.
    State().player.record.bossEntryF = false;
    State().stage.gameMode = GameMode::Play;
    State().enemy.bossBattleStep = 0;
  }
  void TearDown() override {
    State().enemy = {};
    State().player.record = {};
    BindingWorldFixture::TearDown();
  }

  // A 32 x 32 enemy whose whole box is its hit box.
  EnemyScript& addTarget(int life, const std::string& init = "") {
    // The caller's init comes last, so it can add to or override these settings, and it needs no
    // closing semicolon.
    const std::string setUp = "me.set_c_sizes(32, 32); me.set_c_collisions(0, 0, 32, 32); me.c_life = " +
                              std::to_string(life) + "; me.c_flyF = true; " + init;
    // dead() runs when init names it in c_on_dead; the 7 it stores is the trace a test can look
    // for.
    return addEnemy("return 0", "method dead() { _me.c_count2 = 7; return 0 }", setUp, kEnemyX, kEnemyY);
  }

  // A standing shot over the enemy, of the given kind and attack.
  PlayerShotScript& addShot(int attack, int kind = 0) {
    char name[32];
    // Padded to three digits: kind 0 gives /weapon/Weapon_s000 and kind 250 gives
    // /weapon/Weapon_s250, 19 characters and a terminator.
    std::snprintf(name, sizeof name, "/weapon/Weapon_s%03d", kind);
    writeScript(name, probeSource("return 0", "",
                                  "me.set_c_sizes(16, 16); me.set_c_collisions(0, 0, 16, 16); me.c_flyF = true; "
                                  "me.c_NotDeleteF = true; me.c_attack = " +
                                      std::to_string(attack)));
    // From (108, 108) the 16 x 16 shot covers 108 to 124 both ways, wholly inside the enemy's 100
    // to 132.
    auto* shot = dynamic_cast<PlayerShotScript*>(
        world->createPlayerShotScript(kind, {kEnemyX + 8, kEnemyY + 8}, Facing::Left, {}, moss::null_value()));
    EXPECT_NE(shot, nullptr);
    return *shot;
  }
};

TEST_F(EnemyBattleTest, AShotTakesItsAttackAndIsUsedUp) {
  EnemyScript& enemy = addTarget(3);
  // A weak pointer lets the test see the shot go without keeping it alive itself.
  const std::weak_ptr<ITask> shot = addShot(1).self();
  frame();
  EXPECT_EQ(enemy.c_life, 2);
  EXPECT_EQ(enemy.fields.blink, 5);
  EXPECT_TRUE(Gone(shot));
}

TEST_F(EnemyBattleTest, InvincibilityAfterAHitKeepsTheLifeButUsesTheShot) {
  // c_damF turns the invincibility on. The first hit takes 10 to 8 and starts damageCount; while
  // that runs, the second shot is spent for nothing; once it is back at 0, the third takes 8 to 6.
  EnemyScript& enemy = addTarget(10, "me.c_damF = true");
  addShot(2);
  frame();
  EXPECT_EQ(enemy.c_life, 8);
  EXPECT_EQ(enemy.fields.damageCount, 1);
  const std::weak_ptr<ITask> second = addShot(2).self();
  frame();
  EXPECT_EQ(enemy.c_life, 8);
  EXPECT_TRUE(Gone(second));
  for (int k = 0; k < 60; ++k) frame();
  EXPECT_EQ(enemy.fields.damageCount, 0);
  addShot(2);
  frame();
  EXPECT_EQ(enemy.c_life, 6);
}

TEST_F(EnemyBattleTest, ShotsThatCannotHitTakeNothing) {
  struct Case {
    const char* what;
    int attack;
    int kind;
    int hitStatus;
  };
  // Each row breaks one condition of a hit. Where the attack is 3, a hit would show as a life of 2
  // instead of 5.
  const Case cases[] = {
      {"no attack", 0, 0, 0},
      {"deflected before", 3, 0, 1},
      {"a kind beyond the defence tables", 3, 250, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyScript& enemy = addTarget(5);
    PlayerShotScript& shot = addShot(c.attack, c.kind);
    shot.sprite.hitStatus = c.hitStatus;
    frame();
    EXPECT_EQ(enemy.c_life, 5);
    EXPECT_FALSE(shot.isDead());
    // The shot survives its case, so without this it would still stand over the next case's enemy.
    world->killAllTasks();
  }
}

TEST_F(EnemyBattleTest, AnInvincibleEntryDeflectsTheShot) {
  EnemyScript& enemy = addTarget(5, "me.set_c_deffence_type(\"invincible\")");
  PlayerShotScript& shot = addShot(1);
  frame();
  EXPECT_EQ(enemy.c_life, 5);
  EXPECT_EQ(shot.sprite.hitStatus, 1);
  // Y grows downwards, so a speed of -8 or less throws the shot up.
  EXPECT_LE(shot.c_vy, -8.0);
}

TEST_F(EnemyBattleTest, ABossOutOfLifeStartsItsDefeat) {
  EnemyScript& boss = addTarget(2, "me.set_c_boss; me.c_on_dead = \"dead\"");
  // At the gauge-filling step used in ABossIsNotHitWhileItsGaugeFills the same shot would take
  // nothing, so the battle phase has to be set before the frame.
  State().enemy.bossBattleStep = kBattlePhase;
  addShot(3);
  frame();
  EXPECT_LE(boss.c_life, 0);
  EXPECT_EQ(State().enemy.bossBattleStep, kDefeatPhase);
  EXPECT_TRUE(State().player.record.bossEntryF);
  EXPECT_TRUE(State().player.record.hazardImmuneF);
  EXPECT_EQ(boss.fields.count2, 7);
  EXPECT_FALSE(boss.isDead());
}

// Entry -405 against factor 3.0: 3 x (2^31 - 1 + 405) is far beyond an int;
// it is clamped, not turned into 0 (which would deflect the shot).
TEST_F(EnemyBattleTest, AHugeAttackIsClampedNotDeflected) {
  EnemyScript& enemy = addTarget(10);
  // The attack less this entry is 2147483647 + 405 = 2147484052; times 3 that makes 6442452156,
  // about three times what an int holds.
  enemy.fields.defence[0] = -405;
  enemy.fields.guards[0] = 3.0f;
  enemy.c_attack = 2147483647;
  world->stageData().drawFields.scoreDisplay = 1;
  world->stageData().drawFields.score = 5;
  PlayerShotScript& shot = addShot(2147483647);
  frame();
  // The result, -2147483637, still fits an int, so the life can take the whole clamped damage
  // without wrapping.
  EXPECT_EQ(enemy.c_life, 10 - 2147483647);
  EXPECT_EQ(shot.sprite.hitStatus, 0) << "not deflected";
  EXPECT_EQ(world->stageData().drawFields.score, 999999) << "the score is counted in 64 bits and capped";
}

TEST_F(EnemyBattleTest, ABeatenBossClearsTheShotMarginAndTheCruelWatch) {
  EnemyScript& boss = addTarget(2, "me.set_c_boss; me.c_on_dead = \"dead\"");
  EXPECT_EQ(State().enemy.shotRemovalRangeFactor, 1);
  State().enemy.bossBattleStep = kBattlePhase;
  State().enemy.cruelVoice.boss = boss.self();
  addShot(3);
  frame();
  EXPECT_EQ(State().enemy.bossBattleStep, kDefeatPhase);
  EXPECT_EQ(State().enemy.shotRemovalRangeFactor, 0);
  // The boss task outlives its defeat, as ABossOutOfLifeStartsItsDefeat shows, so an expired
  // pointer here means the watch was reset, not that the boss is gone.
  EXPECT_TRUE(State().enemy.cruelVoice.boss.expired());
}

TEST_F(EnemyBattleTest, ABossIsNotHitWhileItsGaugeFills) {
  EnemyScript& boss = addTarget(5, "me.set_c_boss");
  // While the gauge fills, the shot is not even used up, unlike one that meets the invincibility
  // after a hit.
  State().enemy.bossBattleStep = 35;
  PlayerShotScript& shot = addShot(3);
  frame();
  EXPECT_EQ(boss.c_life, 5);
  EXPECT_FALSE(shot.isDead());
}

}  // namespace
}  // namespace YMB
