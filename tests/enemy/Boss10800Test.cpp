// Boss 10800, the wind caster: its hub's choices, which attacks a hit
// interrupts, the cruel storm's push, the second player kind's silence and
// its landing before the story's defeat goes on.
#include <gtest/gtest.h>

#include <set>

#include "BossFightFixture.h"
#include "app/state/GameState.h"
#include "enemy/EnemyFire.h"
#include "player/shot/IShotTask.h"
#include "world/StageData.h"

namespace YMB {
namespace {

// Puts boss 10800 into single steps of its fight and checks what the next frames make of them.
// fightingBoss skips the entry, and the tests then write the step, its count c_count and the value
// c_org, which in the hub is the length of the idle. Random choices are collected over many seeds,
// and the cruel mark is set by hand to compare the behaviour with and without it.
constexpr int kWindBoss = 10800;

class Boss10800Test : public Testing::BossFightFixture {
 protected:
  // The boss in its hub over the floor at x 400, the battle on.
  EnemyStatic& fightingBoss() {
    // The 64 added here cancels the 64 pixels by which the boss starts higher outside the boss
    // room, which leaves it at kFloorY - 96.
    EnemyStatic& boss = addBoss(kWindBoss, 400, kFloorY - 96 + 64);
    frame();  // the room settles
    boss.c_status = 301;
    boss.c_count = 0;
    boss.c_flyF = false;
    boss.c_vy = 0.0;
    State().enemy.bossBattleStep = 50;
    return boss;
  }
  // The hub's next choice after an idle of one frame.
  static int nextChoice(EnemyStatic& boss, Boss10800Test& test) {
    boss.c_status = 301;
    boss.c_count = 0;
    // The shortest idle, so that the one frame run below already makes the choice. Step and count
    // are set back each time, which lets one boss serve for hundreds of seeds.
    boss.c_org = 1;
    test.frame();
    return boss.c_status;
  }
};

TEST_F(Boss10800Test, TheSettlingRoomDrawsItsOwnEntryLineAndAnIdleOfTenTwentyOrThirty) {
  EnemyStatic& boss = addBoss(kWindBoss, 400, 200);
  EXPECT_EQ(boss.sprite.y, 136) << "outside the boss room it starts 64 pixels higher";
  // The other bosses' choices are their own.
  constexpr int kUntouched = 7;
  // 7 lies outside the range of 0 to 3 drawn here, so a draw written to the wrong field could not
  // pass unnoticed.
  State().enemy.builtInBoss.entryChoice = kUntouched;
  State().enemy.builtInBoss.entryChoice10300 = kUntouched;
  frame();
  EXPECT_GE(State().enemy.builtInBoss.entryChoice10800, 0);
  EXPECT_LE(State().enemy.builtInBoss.entryChoice10800, 3);
  EXPECT_EQ(State().enemy.builtInBoss.entryChoice, kUntouched);
  EXPECT_EQ(State().enemy.builtInBoss.entryChoice10300, kUntouched);
  EXPECT_TRUE(boss.c_org == 10 || boss.c_org == 20 || boss.c_org == 30) << boss.c_org;
}

TEST_F(Boss10800Test, WithoutCrueltyTheHubNeverChoosesTheWhirlwindVolley) {
  EnemyStatic& boss = fightingBoss();
  // The hub chooses only on the ground: let the boss land first.
  boss.c_status = 301;
  // Keeps the hub idle while the boss falls; nextChoice sets a real idle length afterwards.
  boss.c_org = -1;
  for (int i = 0; i < 60 && boss.c_jump; ++i) frame();
  ASSERT_FALSE(boss.c_jump);
  std::set<int> chosen;
  for (std::uint32_t s = 1; s <= 300; ++s) {
    KitSeedRandom(s);
    chosen.insert(nextChoice(boss, *this));
  }
  // Comparing the whole set shows two things at once: 307 did not come up in 300 draws, and both
  // other attacks did.
  EXPECT_EQ(chosen, (std::set<int>{302, 303}));

  boss.fields.cruel = true;
  chosen.clear();
  for (std::uint32_t s = 1; s <= 300; ++s) {
    KitSeedRandom(s);
    chosen.insert(nextChoice(boss, *this));
  }
  EXPECT_EQ(chosen, (std::set<int>{302, 303, 307}));
}

struct HitCase {
  int step;
  bool leaps;
};

TEST_F(Boss10800Test, AHitInterruptsOnlyTheBlastAndTheHover) {
  // The steps 302 and 304 give way to the leap of step 306; the other three carry on through the
  // hit.
  constexpr HitCase kCases[] = {{302, true}, {304, true}, {303, false}, {305, false}, {307, false}};
  for (const HitCase& c : kCases) {
    SCOPED_TRACE(c.step);
    State().enemy = {};
    EnemyStatic& boss = fightingBoss();
    boss.c_status = c.step;
    boss.c_count = 1;
    boss.c_org = 24;
    hit(boss, 5);
    frame();
    ASSERT_LT(boss.c_life, 28) << "the shot hurt";
    // The hit lands in the frame before; the boss answers it in this one.
    frame();
    // For the steps that are not interrupted this asks only that the boss is not in 306, not that
    // it is still in the same step.
    EXPECT_EQ(boss.c_status == 306, c.leaps);
    Enemy::KillTask(*world, &boss);
    frame();
  }
}

TEST_F(Boss10800Test, TheCruelStormPushesThePlayerTwoPixelsAFrameTowardItsFacing) {
  EnemyStatic& boss = fightingBoss();
  // Facing 0 is to the left here: the pushed player's x goes from 320 to 318 and then 316.
  boss.sprite.way = 0;
  boss.c_status = 305;
  boss.c_count = 1;
  frame();
  const double calm = player().x;
  EXPECT_EQ(player().x, 320.0) << "no push without cruelty";
  boss.fields.cruel = true;
  frame();
  EXPECT_EQ(player().x, calm - 2.0);
  frame();
  EXPECT_EQ(player().x, calm - 4.0);
}

TEST_F(Boss10800Test, TheSecondPlayerKindNeverHearsItsWeakLine) {
  State().player.kind = PlayerKind::Second;
  // The mark is already set when the boss has been added, without a frame run, so the player's
  // kind has to be chosen before.
  addBoss(kWindBoss, 400, 200);
  EXPECT_EQ(world->stageData().hitVoicePlayed, 1);
  State().player.kind = PlayerKind::First;
  // The first boss left the mark at 1; it is cleared so that the second check shows what the new
  // boss does.
  world->stageData().hitVoicePlayed = 0;
  addBoss(kWindBoss, 200, 200);
  EXPECT_EQ(world->stageData().hitVoicePlayed, 0);
}

TEST_F(Boss10800Test, TheVolleyFiresAWhirlwindEverySeventhFrameAndItsKindTurnsAtOneHundred) {
  EnemyStatic& boss = fightingBoss();
  boss.fields.cruel = true;
  boss.c_status = 307;
  boss.c_count = 0;
  int fired = 0;
  int lateKind = -1;
  for (int i = 0; i < 200; ++i) {
    frame();
    // Looks only at counts that are multiples of 7. In 200 frames these are 7 to 196, which gives
    // the 28 shots expected below.
    if (boss.c_count % 7 != 0 || boss.children().empty()) continue;
    auto* shot = dynamic_cast<IShotTask*>(boss.children().front().lock().get());
    if (shot == nullptr || shot->c_num != 870) continue;
    ++fired;
    // Overwritten by each later shot, from count 105 on, so the last one at 196 decides.
    if (boss.c_count > 100) lateKind = shot->c_kind;
  }
  EXPECT_EQ(fired, 28);
  EXPECT_EQ(lateKind, 1);
}

TEST_F(Boss10800Test, InTheStoryTheBeatenBossLandsBeforeItsDefeatGoesOn) {
  EnemyStatic& boss = fightingBoss();
  boss.c_life = 0;
  boss.fields.noLifeActive = 2;
  State().enemy.bossBattleStep = 20;
  boss.c_status = 411;
  boss.c_flyF = true;
  boss.c_jump = true;
  frame();
  // The first frame only ends the flight so that the boss can fall; the battle step stays at 20
  // until it has landed.
  EXPECT_FALSE(boss.c_flyF);
  EXPECT_EQ(State().enemy.bossBattleStep, 20) << "still in the air";
  // Feigns the landing, and the next frame hands the boss back to the defeat sequence.
  boss.c_jump = false;
  frame();
  EXPECT_EQ(boss.fields.noLifeActive, 0);
  EXPECT_GE(State().enemy.bossBattleStep, 98) << "the defeat sequence has it again";
}

}  // namespace
}  // namespace YMB
