// The kinds' set-up call, the wait for a section scroll and the bosses'
// drop-in entry.
#include <gtest/gtest.h>

#include "EnemyWorldFixture.h"
#include "app/state/GameState.h"
#include "enemy/BossDropIn.h"
#include "enemy/EnemySetUp.h"
#include "platform/KitTypes.h"
#include "support/TestWorkingFolder.h"
#include "world/StageData.h"
#include "../world/BossRoomEvent.h"

namespace YMB {
namespace {

class EnemySetUpTest : public Testing::EnemyWorldFixture {};

// The enemy is made without size or hit box, so what is checked afterwards comes from the values.
// The same values then serve a flyer, with two of them changed, to show what a walker and a
// picture add.
TEST_F(EnemySetUpTest, TheValuesTakeEffectInTheirOrder) {
  State().player.kind = PlayerKind::First;
  // The start scroll is kept as a whole number cut towards zero, so -40.5 is expected back as -40.
  State().stage.drawValues.scrollX = -40.5;
  State().stage.drawValues.scrollY = -32;
  auto enemy = addEnemy(500, 96, 96, 0, 0, {});
  const int picture = 7;
  Enemy::SetUpValues values;
  values.image = &picture;
  values.sizeX = 32;
  values.sizeY = 48;
  values.hitLeft = 2;
  values.hitRight = 30;
  values.hitTop = 4;
  values.hitBottom = 48;
  values.life = 6;
  values.wall = true;
  values.fly = false;
  values.attack = 3;
  values.defenceType = 5;  // strong: factor 9 is 0.1
  values.itemPercent = 40;
  values.row = 2;
  values.column = 1;
  values.firstStep = 12;
  values.moveWall = true;
  values.hit2Top = 9;
  // Both defence types name a factor 9, so the 0.4 expected below shows that the boss type is
  // applied after the plain one. Swapping the two would leave 0.1.
  values.bossDefenceType = 6;  // its factors win: factor 9 is 0.4
  Enemy::SetUp(*enemy, world, values);
  EXPECT_EQ(enemy->fields.startState, Enemy::StartState::WaitingForScroll);
  EXPECT_EQ(enemy->sprite.y, 97);  // a walker one pixel into its floor
  EXPECT_DOUBLE_EQ(enemy->c_move_y, 97.0);
  EXPECT_EQ(enemy->c_status, 12);
  EXPECT_EQ(enemy->c_priority, Const::PRIORITY_MOVEWALL);
  EXPECT_EQ(enemy->fields.defence[20], 1000);
  EXPECT_FLOAT_EQ(enemy->fields.guards[9], 0.4f);
  EXPECT_EQ(enemy->fields.itemPer, 40);
  EXPECT_EQ(enemy->fields.hit2U, 9);
  EXPECT_EQ(enemy->sprite.notDraw, 0);
  EXPECT_EQ(enemy->fields.initScrollX, -40);
  EXPECT_EQ(enemy->fields.initScrollY, -32);

  auto flyer = addEnemy(500, 96, 96, 0, 0, {});
  values.fly = true;
  // Without a picture the enemy is set up all the same but marked as not drawn.
  values.image = nullptr;
  Enemy::SetUp(*flyer, world, values);
  EXPECT_EQ(flyer->sprite.y, 96);
  EXPECT_EQ(flyer->sprite.notDraw, 1);
}

// FinishScrollWait answers true once, on the call that moves the enemy from waiting to Running.
// Before the set-up and after that change it answers false.
TEST_F(EnemySetUpTest, TheScrollWaitEndsOnceTheWorldStandsStill) {
  auto enemy = addEnemy(500, 96, 96, 32, 32, {0, 0, 32, 32});
  EXPECT_FALSE(Enemy::FinishScrollWait(*enemy, world));  // not set up yet
  Enemy::SetUp(*enemy, world, {.sizeX = 32, .sizeY = 32, .fly = true});
  // The scroll moves after the set-up, and the start scroll must follow: it is taken anew when the
  // wait ends, so -64 replaces the value SetUp stored.
  State().stage.drawValues.scrollX = -64.0;
  EXPECT_TRUE(Enemy::FinishScrollWait(*enemy, world));
  EXPECT_EQ(enemy->fields.startState, Enemy::StartState::Running);
  EXPECT_EQ(enemy->fields.initScrollX, -64);
  EXPECT_FALSE(Enemy::FinishScrollWait(*enemy, world));
}

TEST_F(EnemySetUpTest, TheDropInWaitsForAStandingPlayerThenLandsAndStartsTheBattle) {
  const Testing::TestWorkingFolder folder("enemy_drop_in");
  folder.write("data/bgm/boss_zerla_n.ogg", "OggS");
  // The room must be entered before StartBossDrop, which outside a boss room leaves the boss as it
  // is.
  Testing::EnterBossRoom(world);
  auto boss = addEnemy(10600, 400, 256, 96, 96, {32, 49, 64, 95});
  Enemy::StartBossDrop(*boss, world, 3, 2);
  EXPECT_EQ(boss->c_status, Enemy::kDropWait);
  // The boss waits with its right edge at x 608 and one full height of 96 above the top. The y it
  // was made with, 256, is kept as the landing height.
  EXPECT_EQ(boss->sprite.x, 608 - 96);
  EXPECT_EQ(boss->sprite.y, -96);
  EXPECT_EQ(boss->dropLandingY, 256);
  PlayerRecord& player = State().player.record;
  player.moveState = Player::MoveState::Airborne;
  for (int frame = 0; frame < 100; ++frame) Enemy::StepBossDrop(*boss, world, 0, boss->c_status, 40);
  EXPECT_EQ(boss->c_status, Enemy::kDropWait);  // never while the player is off the ground
  player.moveState = Player::MoveState::Ground;
  // The 41 calls belong to the wait itself and not to the final argument of 40: the next test uses
  // the same 41 with leads of 0 and 100.
  for (int frame = 0; frame < 41; ++frame) Enemy::StepBossDrop(*boss, world, 0, boss->c_status, 40);
  EXPECT_EQ(boss->c_status, Enemy::kDropFall);
  EXPECT_DOUBLE_EQ(boss->c_vy, 2.0);
  EXPECT_NE(State().sound.bgmHandle, -1) << "the rematch music starts as the boss falls";
  EXPECT_EQ(State().sound.bgmPlayType, KIT_PLAY_LOOP) << "and loops";
  // StepBossDrop is called on its own here, so the test does the moving. Two pixels too far must
  // be corrected back to exactly 256.
  boss->setPosition(boss->sprite.x, 258);  // the update moved it past the landing height
  Enemy::StepBossDrop(*boss, world, 0, boss->c_status, 40);
  EXPECT_EQ(boss->c_status, Enemy::kDropLanded);
  EXPECT_EQ(boss->sprite.y, 256);
  // The status is checked before each call, so the landed step has to last through frames 0 to
  // 120, and the 121st call is the one that starts the battle.
  for (int frame = 0; frame <= 120; ++frame) {
    ASSERT_EQ(boss->c_status, Enemy::kDropLanded) << frame;
    Enemy::StepBossDrop(*boss, world, 0, boss->c_status, 40);
  }
  EXPECT_EQ(boss->c_status, Enemy::kDropBattle);
  EXPECT_EQ(State().enemy.bossBattleStep, 30);
  EXPECT_FALSE(boss->c_flyF);
}

// The landed boss's line comes `lead` frames before the battle starts: the
// music is lowered for it on the landed step's frame 120 - lead.
TEST_F(EnemySetUpTest, TheDropInVoiceComesItsLeadBeforeTheBattle) {
  Testing::EnterBossRoom(world);
  for (const int lead : {0, 40, 100}) {
    SCOPED_TRACE(lead);
    // The factor is put back to full for each lead, otherwise the 0.3 of the previous pass would
    // be found at frame 0.
    State().sound.bgmFadeFactor = 1.0f;
    auto boss = addEnemy(10600, 400, 256, 96, 96, {32, 49, 64, 95});
    Enemy::StartBossDrop(*boss, world, 3, 2);
    State().player.record.moveState = Player::MoveState::Ground;
    for (int frame = 0; frame < 41; ++frame) Enemy::StepBossDrop(*boss, world, 0, boss->c_status, lead);
    boss->setPosition(boss->sprite.x, 258);
    Enemy::StepBossDrop(*boss, world, 0, boss->c_status, lead);
    ASSERT_EQ(boss->c_status, Enemy::kDropLanded);
    int lowered = -1;
    // The loop stops at the first lowered frame, or leaves -1 if there is none. Leads of 0, 40 and
    // 100 give frames 120, 80 and 20, and with lead 0 that is the landed step's last frame.
    for (int frame = 0; frame <= 120 && lowered < 0; ++frame) {
      Enemy::StepBossDrop(*boss, world, 0, boss->c_status, lead);
      if (State().sound.bgmFadeFactor == 0.3f) lowered = frame;
    }
    EXPECT_EQ(lowered, 120 - lead);
    // Each lead gets its own boss, and the old one is ended first.
    boss->kill(world);
  }
}

// The boss keeps the status and height it had, so a kind can call StartBossDrop without asking
// first which room it is in.
TEST_F(EnemySetUpTest, NoDropInOutsideABossRoom) {
  auto boss = addEnemy(10600, 400, 256, 96, 96, {32, 49, 64, 95});
  boss->c_status = 36;
  Enemy::StartBossDrop(*boss, world, 3, 2);
  EXPECT_EQ(boss->c_status, 36);
  EXPECT_EQ(boss->sprite.y, 256);
}

}  // namespace
}  // namespace YMB
