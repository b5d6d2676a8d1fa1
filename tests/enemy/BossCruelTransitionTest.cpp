// A built-in boss fought down to its cruel life: the world's watch, armed
// when the boss was declared, flashes the screen, fires its effect, lets the
// boss speak its cruel line and changes the stage by the boss's kind, once.
#include <gtest/gtest.h>

#include <string>

#include "BossFightFixture.h"
#include "app/sound/SoundVoice.h"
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
    int voiceGroup;
    bool (*stageChanged)(const StageData&);
  };
  const Case cases[] = {
      {"the sword fighter reverses the fog", 10600, 5,
       [](const StageData& s) { return s.gimmicks.scrolls.fogReversed && s.drawFields.fog == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyStatic& boss = fightingBoss(c.kind);
    for (const int voice : Sound::VoiceGroup(c.voiceGroup)) ASSERT_EQ(voice, -1) << "no voice in its group";
    ASSERT_TRUE(State().enemy.cruelWatch) << "declaring the boss arms the watch";
    kit.clearCalls();
    ASSERT_TRUE(shootDownToCruelLife(boss));
    frame();  // the flash draws in the frame after the one that ran the transition
    EXPECT_FALSE(State().enemy.cruelWatch);
    EXPECT_TRUE(flashDrawn());
    EXPECT_EQ(particles(kCruelEffect), 1);
    EXPECT_EQ(State().enemy.cruelVoice.boss.lock().get(), &boss) << "it speaks its cruel line";
    // Its voice group holds nothing: the line is the last of its stage voice list.
    EXPECT_EQ(voicePlays(c.kind, Preload::BossVoiceCount(c.kind) - 1), 1);
    EXPECT_EQ(boss.fields.noVoice, 1) << "no other line over it";
    EXPECT_TRUE(c.stageChanged(world->stageData()));
    kit.clearCalls();
    frames(3);
    EXPECT_FALSE(flashDrawn()) << "once only";
    world->killAllTasks();
    world->container().sweep();
    world->spawner().addFlash();
    world->stageData().gimmicks = {};
    State().enemy = {};
  }
}

TEST_F(BossCruelTransitionTest, ALoweredCruelLifeWaitsAndMinusOneNeverFires) {
  EnemyStatic& boss = fightingBoss(10600);
  // Another enemy's script lowers the current boss's cruel life.
  addEnemy("return 0", "", "me.c_set_cruel_life(-1)", 100, 100);
  ASSERT_EQ(boss.fields.cLife, -1);
  hit(boss, 30);
  frames(2);
  ASSERT_LE(boss.c_life, 14);
  EXPECT_TRUE(State().enemy.cruelWatch);
  EXPECT_FALSE(flashDrawn());
}

// A scripted boss declares itself (set_c_boss) and sets its own cruel life
// (c_set_cruel_life): the watch goes by that life, not by the built-in 14;
// a cruel life of -1 never fires, not even when a hit takes the boss's life
// past 0 and below -1, and neither does a boss whose script switched its
// cruel phase off.
TEST_F(BossCruelTransitionTest, AScriptedBossTurnsCruelAtTheCruelLifeItSets) {
  struct Case {
    const char* name;
    const char* cruelSetUp;  // the script's own after set_c_boss
    int firstHit;            // the attack of the first shot
    int secondHit;           // of the second, once the boss's invincibility has run out
    bool firesAfterFirst;
    bool firesAfterSecond;
  };
  const Case cases[] = {
      {"below 14 but above its own 9, then at 9", "me.c_set_cruel_life(9)", 16, 3, false, true},
      {"at its own 20, above the built-in 14", "me.c_set_cruel_life(20)", 8, 3, true, false},
      {"-1, overkilled to -7", "me.c_set_cruel_life(-1)", 35, 0, false, false},
      {"the cruel phase switched off", "me.c_cruelF = false", 16, 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyScript& boss = addEnemy("return 0", "",
                                 std::string("me.set_c_sizes(64, 64); me.set_c_collisions(8, 8, 56, 64); "
                                             "me.c_flyF = true; me.set_c_boss; me.c_life = 28; ") +
                                     c.cruelSetUp,
                                 400, 300);
    frame();
    ASSERT_TRUE(State().enemy.cruelWatch);
    State().enemy.bossBattleStep = ToInt(BossPhase::Battle);
    kit.clearCalls();
    hit(boss, c.firstHit);
    frames(2);
    ASSERT_EQ(boss.c_life, 28 - c.firstHit);
    EXPECT_EQ(State().enemy.cruelWatch, !c.firesAfterFirst);
    EXPECT_EQ(particles(kCruelEffect), c.firesAfterFirst ? 1 : 0);
    EXPECT_EQ(flashDrawn(), c.firesAfterFirst);
    if (c.secondHit > 0) {
      frames(60);
      kit.clearCalls();
      hit(boss, c.secondHit);
      frames(2);
      ASSERT_EQ(boss.c_life, 28 - c.firstHit - c.secondHit);
      EXPECT_EQ(State().enemy.cruelWatch, !c.firesAfterFirst && !c.firesAfterSecond);
      EXPECT_EQ(flashDrawn(), c.firesAfterSecond) << "once only";
    }
    world->killAllTasks();
    world->container().sweep();
    world->spawner().addFlash();
    State().enemy = {};
  }
}

}  // namespace
}  // namespace YMB
