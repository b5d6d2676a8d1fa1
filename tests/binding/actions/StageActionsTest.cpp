// Player, stage and boss control: the story talk rules, the boss natives, the
// defence maps and the moving-wall role, on a real world with an enemy that
// carries its script fields.
#include <gtest/gtest.h>

#include "binding/actions/ActionFixture.h"
#include "binding/actions/StageActions.h"
#include "enemy/BossState.h"
#include "enemy/EnemyDefences.h"
#include "enemy/EnemyScriptFields.h"
#include "enemy/EnemyTask.h"
#include "enemy/EnemyTaskDouble.h"
#include "enemy/StandingEnemy.h"
#include "player/ITaskNPC.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/values/String.h"
#include "world/StageData.h"

namespace YMB {
namespace {

// An enemy task that stands still: no behaviour, nothing drawn.
class ProbeEnemy : public Testing::EnemyTaskDouble {
 public:
  explicit ProbeEnemy(int priority) : EnemyTaskDouble(0, 0, -1, 0, 0, false, priority, {}, -1) {}
  void update(ICtx&) override {}
  int behave(ICtx&) override { return 0; }
  void drawEnemy(ICtxDraw&) override {}
};

// Holds an enemy that carries script fields and a target on it. Each test calls the natives
// through the target and reads the outcome from the enemy, the world or the shared State.
class StageActionsTest : public Testing::WorldFixture {
 protected:
  StageActionsTest() {
    enemy = std::make_shared<ProbeEnemy>(20);
    enemy->sprite.x = 100;
    enemy->sprite.y = 100;
    enemy->sprite.sizeX = 64;
    enemy->sprite.sizeY = 64;
    enemy->c_hit_u = 8;
    enemy->c_hit_d = 56;
    world.add(enemy);
    target = std::make_unique<Testing::ProbeTarget>(ScriptKind::Enemy, enemy, world);
    // Points at the enemy's own record, so what a native writes through the target can be read
    // straight from enemy->fields.
    target->enemyFields = &enemy->fields;
  }

  // Builds a script map from pairs of key and value, with the keys interned. An empty Any stands
  // for a script null, which the defence tests tell apart from an absent key.
  moss::AnyRef map(std::initializer_list<std::pair<const char*, moss::Any>> entries) {
    moss::AnyRef value = moss::make_map();
    for (const auto& [key, v] : entries) moss::as_map(value)->insert(moss::make_interned(key), v);
    return value;
  }

  void story(bool on) { State().shell.progressFlags.storyMode = on ? 1 : 0; }

  std::shared_ptr<ProbeEnemy> enemy;
  std::unique_ptr<Testing::ProbeTarget> target;
};

TEST_F(StageActionsTest, ThePrologueTalkRunsOnceEvenOutsideTheStory) {
  story(false);
  Action::Talk(*target, 102);
  EXPECT_EQ(State().shell.progressFlags.prologue, 1);
  // -1 means that no talk is waiting. The first call only sets the prologue flag, and the second,
  // though the story is now on, starts nothing because that flag is set.
  EXPECT_EQ(Action::GetTalk(), -1);
  story(true);
  Action::Talk(*target, 102);
  EXPECT_EQ(Action::GetTalk(), -1);
  EXPECT_TRUE(Action::ChkPrologue());
}

TEST_F(StageActionsTest, ShortTalksNeedTheStoryAndTheArmedFlag) {
  // Owning weapon 3 moves talk 3 to its second form, 3 + 20 = 23, once a talk is let through.
  State().player.weaponRecords[3].owned = 1;
  Action::Talk(*target, 3);
  EXPECT_EQ(Action::GetTalk(), -1);
  story(true);
  Action::Talk(*target, 3);
  EXPECT_EQ(Action::GetTalk(), -1);
  // The story and the armed flag are both needed. The talk that gets through clears the flag, so
  // each later talk has to be armed again.
  State().stage.talkArmed = true;
  Action::Talk(*target, 3);
  EXPECT_EQ(Action::GetTalk(), 23);
  EXPECT_FALSE(State().stage.talkArmed);

  struct Row {
    int n;
    int kind;
    bool c10, c11, c12, c13;
    int expected;
  };
  // A row expects n or n + 20, by player kind and cleared flags. Rows two and three differ only in
  // c10: for kind 2, talk 13 stays 13 without it and becomes 33 with it. Talk 12 with c13 set
  // gives 32 for kind 0 but 12 for kind 2, and talk 10 goes the other way round, 10 for kind 0 and
  // 30 for kind 2. Talk 4 stays 4 because that weapon is not owned.
  const Row rows[] = {{13, 0, false, false, true, false, 33}, {13, 2, false, true, true, false, 13},
                      {13, 2, true, true, true, false, 33},   {12, 0, false, false, false, true, 32},
                      {12, 2, false, false, false, true, 12}, {10, 2, false, true, true, true, 30},
                      {10, 0, false, true, true, true, 10},   {4, 0, false, false, false, false, 4}};
  for (const Row& row : rows) {
    State().player.kind = static_cast<PlayerKind>(row.kind);
    auto& p = State().shell.progressFlags;
    p.cleared10 = row.c10;
    p.cleared11 = row.c11;
    p.cleared12 = row.c12;
    p.cleared13 = row.c13;
    State().stage.talkArmed = true;
    Action::Talk(*target, row.n);
    EXPECT_EQ(Action::GetTalk(), row.expected) << row.n << " kind " << row.kind;
  }

  // Only the enemy kind talks.
  Testing::ProbeTarget particle(ScriptKind::Particle, enemy, world);
  State().stage.talkArmed = true;
  Action::Talk(particle, 103);
  // Still the 4 from the last row: the particle's call changes nothing, although the talk is
  // armed.
  EXPECT_EQ(Action::GetTalk(), 4);
}

TEST_F(StageActionsTest, TheBossRoundTrip) {
  State().player.weaponRecords[5].owned = 1;
  EXPECT_TRUE(Action::ChkEquip(5));
  EXPECT_FALSE(Action::ChkEquip(12));
  EXPECT_FALSE(Action::ChkEquip(-1));
  // With no boss set, the queries answer false and 0 instead of reaching for a task.
  EXPECT_FALSE(Enemy::OldBossCruel());
  EXPECT_EQ(Enemy::OldBossLife(), 0);
  Action::SetCruelLife(*target, 3);  // no boss yet: nothing

  // SetBoss does several things at once: it gives the task the boss priority, marks its fields,
  // sets the cruel life to 14, moves the battle to step 10 and records the task as the current
  // boss. The 3 asked for before has left no trace.
  Action::SetBoss(*target);
  EXPECT_EQ(enemy->c_priority, Const::PRIORITY_BOSS);
  EXPECT_TRUE(enemy->fields.bossF);
  EXPECT_EQ(enemy->fields.cLife, 14);
  EXPECT_EQ(State().enemy.bossBattleStep, 10);
  EXPECT_EQ(Enemy::CurrentBoss(), enemy.get());
  EXPECT_TRUE(State().enemy.cruelWatch) << "the world watches for its cruel life";
  // Written on the task after SetBoss, so the queries must read the live boss and not values
  // copied when it was set.
  enemy->c_life = 9;
  enemy->fields.cruel = true;
  EXPECT_EQ(Enemy::OldBossLife(), 9);
  EXPECT_TRUE(Enemy::OldBossCruel());
  Action::SetCruelLife(*target, 20);
  EXPECT_EQ(enemy->fields.cLife, 20);

  // From here the battle step moves with each native: 10 after SetBoss, 30 at the start, 100 at
  // the end and 260 after the big end.
  Action::StartBossBattle(*target);
  EXPECT_EQ(State().enemy.bossBattleStep, 30);
  Action::SetBossRush(*target, 8);
  Action::SetBossRush(*target, 9);
  Action::SetBossRush(*target, -1);
  EXPECT_EQ(world.stageData().bossRush[8], 1);
  int set = 0;
  // Adding up the whole list shows that 9 and -1 were ignored and did not set some other entry.
  for (auto flag : world.stageData().bossRush) set += flag;
  EXPECT_EQ(set, 1);

  Action::EndBossBattle(*target, 0);
  EXPECT_EQ(State().enemy.bossBattleStep, 100);
  EXPECT_EQ(enemy->sprite.notDraw, 1);
  Action::EndBossBattleBig(*target);
  EXPECT_EQ(State().stage.gameMode, GameMode::StageClear);
  EXPECT_EQ(State().enemy.bossBattleStep, 260);
}

// An enemy as the game makes it: an NPC whose life is its own field, and
// whose sprite copy of the life is refreshed only when it is drawn.
class NpcEnemy : public Testing::StandingEnemy {
 public:
  NpcEnemy() : StandingEnemy(1000, 100, 100, 20) {}
};

TEST_F(StageActionsTest, TheOldBossLifeIsTheBossesOwnLifeNotItsLastDrawnCopy) {
  auto boss = std::make_shared<NpcEnemy>();
  world.add(boss);
  Testing::ProbeTarget bossTarget(ScriptKind::Enemy, boss, world);
  bossTarget.enemyFields = &boss->fields;
  Action::SetBoss(bossTarget);
  ASSERT_EQ(Enemy::CurrentBoss(), boss.get());
  boss->c_life = 9;
  // The two lives differ on purpose: reading the sprite's copy would give 28 and not 9.
  boss->sprite.life = 28;  // as the last drawn frame left it
  EXPECT_EQ(Enemy::OldBossLife(), 9);
}

TEST_F(StageActionsTest, MusicOnlyForTheFiveBossPieces) {
  EXPECT_EQ(Action::BossBgmName(6), nullptr);
  EXPECT_STREQ(Action::BossBgmName(2), "boss_rush_n");
  kit.clearCalls();
  Action::PlayBgm(*target, 6);
  Action::PlayBgm(*target, 0);
  Testing::ProbeTarget particle(ScriptKind::Particle, enemy, world);
  // Piece 2 has a name, so it is the particle kind that keeps this call silent, whereas 6 and 0
  // are refused for the enemy itself.
  Action::PlayBgm(particle, 2);
  EXPECT_EQ(kit.callsStartingWith({"KitLoadSound"}).size(), 0u);
}

TEST_F(StageActionsTest, DefenceMapsKeepWhatIsAbsentNullOrFalse) {
  // 7 is a value the maps never write, so a 7 found afterwards shows an entry that was left alone.
  enemy->fields.defence.fill(7);
  // A false or null value counts as absent, but a plain 0 is a real defence and is stored. One key
  // can cover several entries: "ff" writes both 2 and 12.
  Action::SetDefences(*target, map({{"tq", moss::Any(false)}, {"vd", moss::Any()}, {"ff", moss::Any(0)}}));
  EXPECT_EQ(enemy->fields.defence[0], 7);
  EXPECT_EQ(enemy->fields.defence[1], 7);
  EXPECT_EQ(enemy->fields.defence[2], 0);
  EXPECT_EQ(enemy->fields.defence[12], 0);
  // "tq" covers 0 and also 99, while "sl" writes 11 and leaves 19 at its 7.
  Action::SetDefences(*target, map({{"tq", moss::Any(5)}, {"sl", moss::Any(1000)}}));
  EXPECT_EQ(enemy->fields.defence[0], 5);
  EXPECT_EQ(enemy->fields.defence[99], 5);
  EXPECT_EQ(enemy->fields.defence[11], 1000);
  EXPECT_EQ(enemy->fields.defence[19], 7);

  // Guards follow the same rule with floats: 0.5 is stored, and false keeps entry 1 at its default
  // of 1.0.
  Action::SetGuards(*target, map({{"tq", moss::Any(0.5f)}, {"vd", moss::Any(false)}}));
  EXPECT_FLOAT_EQ(enemy->fields.guards[0], 0.5f);
  EXPECT_FLOAT_EQ(enemy->fields.guards[1], 1.0f);

  Action::SetDefenceType(*target, "invincible");
  EXPECT_EQ(enemy->fields.defence[55], 1000);
  // An unknown type name changes nothing, so the entry keeps the 1000 that "invincible" gave it.
  Action::SetDefenceType(*target, "sideways");
  EXPECT_EQ(enemy->fields.defence[55], 1000);
  Action::SetDefenceType(*target, "strong");
  // "strong" is not uniform: entry 0 gets 1000 and entry 3 gets 0.
  EXPECT_EQ(enemy->fields.defence[0], 1000);
  EXPECT_EQ(enemy->fields.defence[3], 0);
}

TEST_F(StageActionsTest, AMovingWallTakesItsPriorityOnlyWhenItIsOne) {
  // The first flag says whether the enemy is a wall. The other two are stored even when it is
  // false, but the priority then stays at 20.
  Action::SetMoveWall(*target, false, true, true);
  EXPECT_EQ(enemy->c_priority, 20);
  EXPECT_TRUE(enemy->fields.moveWallThroughF);
  EXPECT_TRUE(enemy->fields.moveWallPlayerF);
  Action::SetMoveWall(*target, true, false, false);
  EXPECT_EQ(enemy->c_priority, Const::PRIORITY_MOVEWALL);
}

TEST_F(StageActionsTest, TheOpeningStageExitWaitsForTheTalkAndTheTopOfTheView) {
  story(true);
  State().talk.id = 5;
  State().talk.active = true;
  // Far above the view, so position alone would allow the exit; the active talk is what holds it
  // back. The call still sets the talk flag to 2 and leaves the enemy's count at 1.
  enemy->sprite.y = -1000;
  EXPECT_FALSE(Action::EndOpStage(*target, 3));
  EXPECT_EQ(State().talk.flags[0], 2);
  EXPECT_EQ(enemy->c_count, 1);
  State().talk.active = false;
  EXPECT_TRUE(Action::EndOpStage(*target, 3));
  // With the talk over but the enemy back inside the view, the exit waits again and the call sets
  // the graphic passed in and the flying cell for this count.
  enemy->c_count = 8;
  enemy->sprite.y = 100;
  EXPECT_FALSE(Action::EndOpStage(*target, 3));
  EXPECT_EQ(enemy->sprite.graphic, 3);
  EXPECT_EQ(enemy->sprite.anime, 2);
}

TEST_F(StageActionsTest, ExitStageFromAnyKindAsksForTheSelectScene) {
  auto particle = std::make_shared<Testing::ProbeDrawable>(10);
  world.add(particle);
  Testing::ProbeTarget particleTarget(ScriptKind::Particle, particle, world);
  Action::ExitStage(particleTarget);
  // The native only raises a request on the world, naming the scene; it needs neither an enemy nor
  // enemy fields on the target.
  EXPECT_TRUE(world.sceneRequest().raised);
  EXPECT_EQ(world.sceneRequest().sceneId, SceneId::SelectScene);
}

}  // namespace
}  // namespace YMB
