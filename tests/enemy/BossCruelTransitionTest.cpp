// A built-in boss fought down to its cruel life: the world's watch, armed
// when the boss was declared, flashes the screen, fires its effect, lets the
// boss speak its cruel line and changes the stage by the boss's kind, once;
// and the player-record flags the enemy frame reads beside it.
#include <gtest/gtest.h>

#include <string>

#include "BossFightFixture.h"
#include "app/state/BossPhase.h"
#include "app/state/GameState.h"
#include "enemy/EnemyScriptFields.h"
#include "world/StageData.h"
#include "world/resources/EnemyResourceTables.h"

namespace YMB {
namespace {

constexpr int kCruelEffect = 13;

class BossCruelTransitionTest : public Testing::BossFightFixture {
 protected:
  void SetUp() override {
    BossFightFixture::SetUp();
    // The flash layer runs the watch every frame, as in a stage.
    world->spawner().addFlash();
    State().stage.number = 1;  // its flash is the kit's own box
    kit.setAnswer("KitGetSoundLength", 5000);  // the cruel line outlasts the test's frames
  }

  // The boss placed, its room settled, the fight on.
  EnemyStatic& fightingBoss(int kind) {
    EnemyStatic& boss = addBoss(kind, 416, 256);
    frame();
    State().enemy.bossBattleStep = ToInt(BossPhase::Battle);
    return boss;
  }

  bool flashDrawn() const { return !kit.callsStartingWith({"KitDrawBox(0, 0, 640, 480,"}).empty(); }

  // Shots until the boss's life is at its cruel life, a volley a second.
  bool shootDownToCruelLife(EnemyStatic& boss) {
    for (int volley = 0; volley < 40 && boss.c_life > boss.fields.cLife; ++volley) {
      hit(boss, 3);
      for (int i = 0; i < 61 && boss.c_life > boss.fields.cLife; ++i) frame();
    }
    return boss.c_life <= boss.fields.cLife && boss.c_life > 0;
  }
};

TEST_F(BossCruelTransitionTest, ABossShotDownToItsCruelLifeFlashesSpeaksAndChangesItsStage) {
  struct Case {
    const char* name;
    int kind;
    bool (*stageChanged)(const StageData&);
  };
  const Case cases[] = {
      {"the sword fighter reverses the fog", 10600,
       [](const StageData& s) { return s.gimmicks.scrolls.fogReversed && s.drawFields.fog == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyStatic& boss = fightingBoss(c.kind);
    ASSERT_TRUE(State().enemy.cruelWatch) << "declaring the boss arms the watch";
    kit.clearCalls();
    ASSERT_TRUE(shootDownToCruelLife(boss));
    frame();  // the flash draws in the frame after the one that ran the transition
    EXPECT_FALSE(State().enemy.cruelWatch);
    EXPECT_TRUE(flashDrawn());
    EXPECT_EQ(particles(kCruelEffect), 1);
    EXPECT_EQ(State().enemy.cruelVoice.boss.lock().get(), &boss) << "it speaks its cruel line";
    EXPECT_EQ(boss.fields.noVoice, 1) << "no other line over it";
    EXPECT_TRUE(c.stageChanged(world->stageData()));
    kit.clearCalls();
    frames(3);
    EXPECT_FALSE(flashDrawn()) << "once only";
    world->killAllTasks();
    world->sweep();
    world->spawner().addFlash();
    world->stageData().gimmicks = {};
    State().enemy = {};
  }
}

TEST_F(BossCruelTransitionTest, ALoweredCruelLifeWaitsAndMinusOneNeverFires) {
  EnemyStatic& boss = fightingBoss(10600);
  boss.fields.cLife = -1;  // as c_set_cruel_life(-1) leaves it
  hit(boss, 30);
  frames(2);
  ASSERT_LE(boss.c_life, 14);
  EXPECT_TRUE(State().enemy.cruelWatch);
  EXPECT_FALSE(flashDrawn());
}

// The player-record flags the enemy frame reads: a boss rush's boss waits
// through the gauge fill until the intro's release, and no enemy touches a
// player that is contact-free.

class EnemyFrameFlagsTest : public Testing::BossFightFixture {};

TEST_F(EnemyFrameFlagsTest, ABossRushBossWaitsThroughTheGaugeFillUntilReleased) {
  struct Case {
    const char* name;
    bool bossRush;
    bool released;
    bool acts;
  };
  const Case cases[] = {
      {"outside a boss rush", false, false, true},
      {"in a boss rush, held", true, false, false},
      {"in a boss rush, released", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyStatic& boss = addBoss(10600, 416, 256);
    frame();
    world->stageData().bossRush[8] = c.bossRush ? 1 : 0;
    player().bossIntroReleaseF = c.released;
    State().enemy.bossBattleStep = ToInt(BossPhase::GaugeFill);
    const int before = boss.c_count;
    const int step = boss.c_status;
    frames(3);
    EXPECT_EQ(boss.c_count != before || boss.c_status != step, c.acts);
    world->killAllTasks();
    world->sweep();
    State().enemy = {};
  }
}

TEST_F(EnemyFrameFlagsTest, AContactFreePlayerIsNotTouched) {
  for (const bool contactFree : {false, true}) {
    SCOPED_TRACE(contactFree);
    player().contactFreeF = contactFree;
    player().life = 28;
    player().damageCount = 0;
    EnemyStatic& boss = addBoss(10600, 416, 256);
    frame();
    // In its hub, fighting, as after its entry.
    boss.c_status = 301;
    boss.c_count = 0;
    boss.sprite.alpha = 1.0f;
    State().enemy.bossBattleStep = ToInt(BossPhase::Battle);
    // The player stands inside the boss.
    const Square box = boss.hitRect();
    player().x = (box.x1 + box.x2) / 2 - 48;
    player().y = box.y2 - 96;
    frames(2);
    EXPECT_EQ(player().life < 28, !contactFree);
    world->killAllTasks();
    world->sweep();
    State().enemy = {};
  }
}

}  // namespace
}  // namespace YMB
