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

}  // namespace
}  // namespace YMB
