// The enemy kind as its scripts see it: the NPC rows over ITaskNPC's fields,
// the enemy-only properties, the battle-state hook before each frame's
// script step, and the boss natives on a real enemy task.
#include <gtest/gtest.h>

#include "BindingWorldFixture.h"
#include "enemy/BossState.h"

namespace YMB {
namespace {

class EnemyBindingTest : public Testing::BindingWorldFixture {
 protected:
  EnemyScript& enemy(const std::string& snippet = "return 0", const std::string& members = "") {
    if (enemy_ == nullptr) enemy_ = &addEnemy(snippet, members);
    return *enemy_;
  }
  moss::AnyRef on(const std::string& body) {
    return callWith(enemy().implementation().scriptObject(), "return fun(me) { " + body + " }");
  }

 private:
  EnemyScript* enemy_ = nullptr;
};

TEST_F(EnemyBindingTest, NpcRowsReachTheNpcFields) {
  EXPECT_EQ(text(on("return [me.c_gravity, me.c_org, me.c_life, me.c_gravityF, me.c_sandWall, me.c_item_per]")),
            "[0.65, -1, 1, false, true, 25]");
  on("me.c_gravity = 2; me.c_gravityF = true; me.c_eventF = true; me.c_jump = true; me.c_NotDeleteF = true;"
     "me.c_NotGaugeBlink = true; me.c_NotTimeStopF = true; me.c_org = 3; me.c_snakeF = true; me.c_StrongF = true;"
     "me.c_vway = -1; me.c_wallF = true; me.c_frozenCount = 4");
  EXPECT_EQ(errorKey(), "");
  const EnemyScript& e = enemy();
  EXPECT_DOUBLE_EQ(e.c_gravity, 2.0);
  EXPECT_TRUE(e.c_gravityF && e.c_eventF && e.c_jump && e.c_NotDeleteF && e.c_NotGaugeBlink && e.c_NotTimeStopF);
  EXPECT_TRUE(e.c_snakeF && e.c_StrongF && e.c_wallF && e.checksWalls());
  EXPECT_EQ(e.c_org, 3);
  EXPECT_EQ(e.c_vway, -1);
  EXPECT_EQ(e.c_frozenCount, 4);
  on("me.set_c_wallF(1)");
  EXPECT_EQ(errorKey(), "MRE1001");
  EXPECT_TRUE(e.c_wallF);
}

// The game tells air from water by its gravity being exactly 0.65 or
// 0.23: a script's Float for it is stored as its shortest decimal, so
// writing back the gravity it read keeps the game's own 0.65 (in turn, from
// the enemy's start).
TEST_F(EnemyBindingTest, AGravityAScriptWritesIsStoredAsItsDecimal) {
  const struct {
    const char* written;
    double stored;
  } cases[] = {
      {"me.c_gravity", 0.65}, {"me.c_gravity * 1", 0.65}, {"0.23", 0.23}, {"me.c_gravity", 0.23},
      {"2", 2.0},             {"-0.1", -0.1},
  };
  const EnemyScript& e = enemy();
  for (const auto& c : cases) {
    on(std::string("me.c_gravity = ") + c.written);
    EXPECT_EQ(errorKey(), "") << c.written;
    EXPECT_EQ(e.c_gravity, c.stored) << c.written;
  }
}

// Facing right mirrors the hit box inside the box; c_NoWayF keeps it.
TEST_F(EnemyBindingTest, TheHitBoxIsTheNpcBasesMirroredBox) {
  on("me.set_c_sizes(64, 64); me.c_hit_l = 10; me.c_hit_r = 30; me.c_hit_u = 0; me.c_hit_d = 40; me.c_way = 1");
  EnemyScript& e = enemy();
  EXPECT_EQ(e.hitLeft(), e.sprite.x + 34);
  EXPECT_EQ(e.hitRight(), e.sprite.x + 54);
  on("me.c_NoWayF = true");
  EXPECT_EQ(e.hitLeft(), e.sprite.x + 10);
  on("me.c_turn_status = 2");
  EXPECT_EQ(e.hitTop(), e.sprite.y + 24);
  EXPECT_EQ(e.hitCenterY(), e.sprite.y + 20);
}

struct FieldCase {
  const char* body;
  const char* answer;
  const char* key;
};

TEST_F(EnemyBindingTest, EnemyOnlyPropertiesStoreByTheirFieldKind) {
  const FieldCase cases[] = {
      {"me.set_c_next_end(70000); return me.c_next_end", "4464", ""},
      {"me.c_next_end = 40000; return me.c_next_end", "-25536", ""},
      {"return [me.c_id, me.c_roomF, me.c_num_arg, me.c_half_shift]", "[-1, false, -1, 0]", ""},
      {"me.c_MoveWallF = true; me.c_c_life = 7; return [me.c_MoveWallF, me.c_c_life]", "[true, 7]", ""},
      {"return me.set_c_blink(3)", "null", ""},
      {"me.set_c_bossF(1)", "", "MRE1001"},
      {"me.set_c_blink(1.5)", "", "MRE1001"},
      {"me.c_blink(1)", "", "MRE1007"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.body);
    moss::AnyRef answer = on(c.body);
    EXPECT_EQ(errorKey(), c.key);
    if (*c.answer != '\0') {
      EXPECT_EQ(text(answer), c.answer);
    }
  }
  EXPECT_TRUE(enemy().fields.moveWallF);
  EXPECT_FALSE(enemy().fields.bossF);
  EXPECT_EQ(enemy().fields.blink, 3);
}

TEST_F(EnemyBindingTest, AnEnemyFiredByAnotherTaskHasNoCell) {
  EnemyScript& parent = enemy();
  ITask* child = world->createEnemyScript(
      {.kind = kProbeKind, .at = {64, 64}, .facing = FacingOf(5), .parent = parent.self()}, moss::null_value(), -1);
  ASSERT_NE(child, nullptr);
  auto& fired = static_cast<EnemyScript&>(*child);
  EXPECT_EQ(fired.fields.id, -1);
  EXPECT_FALSE(fired.fields.roomF);
  // Facing code 5 without a parameter moves the enemy half a cell left.
  EXPECT_EQ(fired.sprite.x, 48);
  EXPECT_EQ(fired.sprite.way, 1);
  EXPECT_EQ(fired.fields.halfShift, 1);
}

TEST_F(EnemyBindingTest, SetBossOnARealEnemyMakesItTheBoss) {
  on("me.set_c_boss()");
  EXPECT_EQ(errorKey(), "");
  EnemyScript& e = enemy();
  EXPECT_EQ(Enemy::CurrentBoss(), &e);
  EXPECT_TRUE(e.fields.bossF && e.fields.cruelF && e.fields.damF && e.fields.notMoveOutSideF);
  EXPECT_TRUE(e.c_NotTimeStopF && e.c_NotDeleteF);
  EXPECT_FALSE(e.c_gravityF);
  EXPECT_EQ(e.fields.cLife, 14);
  EXPECT_EQ(e.c_priority, Const::PRIORITY_BOSS);
  EXPECT_EQ(text(on("me.c_set_cruel_life(20); return [me.c_c_life, me.c_bossF]")), "[20, true]");
  on("me.c_end_op_battle()");
  EXPECT_TRUE(e.c_StrongF);
}

// The hook runs before c_set_up: c_on_win once when the player is beaten,
// c_on_cruel once per driver, c_cruel on the first such frame with count 0.
TEST_F(EnemyBindingTest, TheBattleStateHookSendsWinAndCruelOnce) {
  const std::string members =
      "  method win() { _me.c_damage_x += 1; return 0 }\n"
      "  method cruel() { _me.c_damage_y += 1; return 0 }\n";
  EnemyScript& e = enemy("me.c_on_win = \"win\"; me.c_on_cruel = \"cruel\"; me.c_count += 1; return 0", members);
  auto tally = [&] { return std::to_string(e.fields.damageX) + "," + std::to_string(e.fields.damageY); };
  frame();
  EXPECT_EQ(tally(), "0,0");
  e.fields.cruelF = true;
  e.fields.cLife = 14;
  e.c_life = 20;
  frame();
  EXPECT_EQ(tally(), "0,0");
  e.c_life = 14;
  frame();
  EXPECT_EQ(tally(), "0,1");
  EXPECT_FALSE(e.fields.cruel);  // c_count was not 0
  e.c_count = 0;
  frame();
  EXPECT_EQ(tally(), "0,1");
  EXPECT_TRUE(e.fields.cruel);
  State().player.record.life = 0;
  frame();
  frame();
  EXPECT_EQ(tally(), "1,1");
  EXPECT_TRUE(e.fields.win);
}

}  // namespace
}  // namespace YMB
