// The player-record flags the enemy frame reads: a boss rush's boss waits
// through the gauge fill until the intro's release, and no enemy touches a
// player that is contact-free.
#include <gtest/gtest.h>

#include "BossFightFixture.h"
#include "app/state/BossPhase.h"
#include "app/state/GameState.h"
#include "world/StageData.h"

namespace YMB {
namespace {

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
    world->container().sweep();
    State().enemy = {};
  }
}

TEST_F(EnemyFrameFlagsTest, AContactFreePlayerIsNotTouched) {
  for (const bool free : {false, true}) {
    SCOPED_TRACE(free);
    player().contactFreeF = free;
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
    EXPECT_EQ(player().life < 28, !free);
    world->killAllTasks();
    world->container().sweep();
    State().enemy = {};
  }
}

}  // namespace
}  // namespace YMB
