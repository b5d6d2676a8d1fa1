// The script-driven enemy shot: made by an enemy's fire native, run by its
// script each frame with the built-in motion after it, and the one action
// only its class carries out, the bomb-explosion test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BindingWorldFixture.h"
#include "enemy/shot/EnemyShotStatic.h"

namespace YMB {
namespace {

// Makes script-driven shots of the probe kind and runs script snippets against them, so that a
// test can change or read a shot through its properties between frames.
class EnemyShotBindingTest : public Testing::BindingWorldFixture {
 protected:
  EnemyShotScript& addShot(const std::string& snippet, const std::string& init = "", int x = 100, int y = 100) {
    // Each call writes the same file, so the script has to be in place just before the shot is
    // made from it.
    writeScript("/shot/Shot_s007", probeSource(snippet, "", init));
    return *static_cast<EnemyShotScript*>(
        world->createEnemyShotScript(kProbeKind, {x, y}, Facing::Left, {}, moss::null_value()));
  }
  // Runs body as a script function with the shot's script object as me and hands back what it
  // returns; a script error is read afterwards through errorKey().
  moss::AnyRef on(EnemyShotScript& shot, const std::string& body) {
    return callWith(shot.implementation().scriptObject(), "return fun(me) { " + body + " }");
  }
};

TEST_F(EnemyShotBindingTest, AnEnemyFiresAShotThatRunsItsScriptAndMoves) {
  // c_flyF keeps gravity out of the way, so the sideways speed is all that moves the shot.
  writeScript("/shot/Shot_s007", probeSource("return 0", "", "me.c_flyF = true; me.c_front_vx = 2.5"));
  EnemyScript& enemy = addEnemy("return 0", "", "", 100, 40);
  moss::AnyRef fired = callWith(enemy.implementation().scriptObject(),
                                "return |me| me.c_fire_shot(7, 10, 20)");
  EXPECT_EQ(errorKey(), "");
  ITask* made = nullptr;
  // The shot is searched for among the world's tasks because the native's answer is null when the
  // new script does not store its instance.
  world->forEachTask([&](ITask& task) { if (task.isEnemyShot()) made = &task; }, nullptr);
  ASSERT_NE(made, nullptr);
  auto& shot = static_cast<EnemyShotScript&>(*made);
  EXPECT_EQ(shot.c_priority, Const::PRIORITY_NONE);
  EXPECT_EQ(shot.c_layer, Const::LAYER_NONE_ENEMYSHOT);
  EXPECT_EQ(shot.c_status, 1);
  EXPECT_EQ(ITask::getParent(shot), &enemy);
  EXPECT_TRUE(shot.isRemovedOnBossDefeat());
  EXPECT_TRUE(shot.isRemovedOnScroll());
  // Taken from the shot itself, so the test does not depend on how the native places it relative
  // to the enemy.
  const int startX = shot.sprite.x;
  // Two frames turn the half-pixel speed into whole pixels: 2 x -2.5 = -5.
  frame();
  frame();
  EXPECT_EQ(shot.c_count, 2);  // the motion counts its steps
  EXPECT_EQ(shot.sprite.x, startX - 5);  // facing left: c_front_vx 2.5 is c_vx -2.5
  EXPECT_EQ(text(on(shot, "return [me.c_gravity, me.c_life, me.c_ScrollDrawF]")), "[0.65, 1, false]");
}

// What a fire native hands back is the new task's script value, which only
// the new script's set_c_script_instance writes: without that call the task
// is made all the same and the native answers null.
TEST_F(EnemyShotBindingTest, AFireNativeHandsBackOnlyWhatTheNewScriptStored) {
  struct Case {
    const char* native;
    const char* script;
    bool (*isKind)(const ITask&);
  };
  // The firing enemy is an enemy task too, so the first row also asks for kind 8; by isEnemy()
  // alone two tasks would be found and the count of one would fail.
  const Case cases[] = {
      {"c_fire_enemy", "/enemy/Enemy_s008", [](const ITask& t) { return t.isEnemy() && t.c_num == 8; }},
      {"c_fire_shot", "/shot/Shot_s008", [](const ITask& t) { return t.isEnemyShot(); }},
      {"c_fire_weapon", "/weapon/Weapon_s008", [](const ITask& t) { return t.isPlayerShot(); }},
      {"c_fire_effect", "/effect/Effect_s008", [](const ITask& t) { return t.isParticle(); }},
      {"c_fire_bg", "/bg/Bg_s008", [](const ITask& t) { return t.isBg(); }},
  };
  for (const Case& c : cases) {
    // Both rounds expect exactly one new task; what differs is the answer, null without the
    // set_c_script_instance call and the stored object with it.
    for (const bool stores : {false, true}) {
      SCOPED_TRACE(std::string(c.native) + (stores ? " storing its instance" : " storing nothing"));
      EnemyScript& enemy = addEnemy("return 0", "", "", 100, 40);
      // The script's to_s() returns "made", so the text of the answer shows that the native handed
      // back this very object and not some other value.
      writeScript(c.script, std::string("class Made {\n  _me: null;\n  method initialize(me) { _me = me; ") +
                                (stores ? "me.set_c_script_instance(this); " : "") +
                                "me.c_state = \"state\" }\n  method state() { return 0 }\n"
                                "  method to_s() { return \"made\" }\n}\nreturn |me| Made(me)\n");
      const moss::AnyRef fired =
          callWith(enemy.implementation().scriptObject(), std::string("return |me| me.") + c.native + "(8, 10, 20)");
      EXPECT_EQ(errorKey(), "");
      std::vector<ITask*> made;
      world->forEachTask([&](ITask& task) { if (c.isKind(task)) made.push_back(&task); }, nullptr);
      EXPECT_EQ(made.size(), 1u);
      if (stores) EXPECT_EQ(text(fired), "made");
      else EXPECT_TRUE(fired.is_null()) << text(fired);
      // The firing enemy goes together with what it fired. Tasks left over from one round would be
      // counted again in the next, where the same kind is made a second time.
      made.push_back(&enemy);
      for (ITask* task : made) task->kill(*world);
      world->container().sweep();
    }
  }
}

TEST_F(EnemyShotBindingTest, WithoutFlyingGravityPullsTheShotDown) {
  // Made without c_flyF. The speed is 1.0 after the first frame and 1.0 + 0.65 = 1.65 after the
  // second, which brings y from 100 to 102 in whole pixels.
  EnemyShotScript& shot = addShot("return 0");
  frame();
  frame();
  EXPECT_DOUBLE_EQ(shot.c_vy, 1.65);
  EXPECT_EQ(shot.sprite.y, 102);  // 0.65 falls as 1.0, then 1.65
  // Holds the shot in place: with a speed of at least 1.65 another step would have taken it past
  // 102.
  on(shot, "me.c_NotMoveF = true");
  frame();
  EXPECT_EQ(shot.sprite.y, 102);
}

TEST_F(EnemyShotBindingTest, AnEnemysOldFireMakesABuiltInShot) {
  // No shot script is written in this test, since the built-in shot does not run one.
  EnemyScript& enemy = addEnemy("return 0", "", "", 100, 40);
  callWith(enemy.implementation().scriptObject(), "return |me| me.c_fire_shot_old(0, 10, 20)");
  EXPECT_EQ(errorKey(), "");
  EnemyShotStatic* made = nullptr;
  // Found by its C++ class, because the point is which class the old native makes, not just that
  // some shot appears.
  world->forEachTask([&](ITask& task) {
    if (auto* shot = dynamic_cast<EnemyShotStatic*>(&task)) made = shot;
  }, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->c_num, 0);
  EXPECT_EQ(made->c_status, 1);
  EXPECT_EQ(made->c_attack, 2);
  EXPECT_EQ(ITask::getParent(*made), &enemy);
  EXPECT_FALSE(made->usesKindScript());
}

TEST_F(EnemyShotBindingTest, StoppedTimeHoldsTheShotUnlessItKeepsRunning) {
  // The built-in motion raises c_count on each step, so the count tells whether the shot was run:
  // 0 while time holds it, 1 after one frame with c_NotTimeStopF set.
  EnemyShotScript& shot = addShot("return 0", "me.c_flyF = true");
  State().stage.timeStopped = 1;
  frame();
  EXPECT_EQ(shot.c_count, 0);
  on(shot, "me.c_NotTimeStopF = true");
  frame();
  EXPECT_EQ(shot.c_count, 1);
}

// True only while an attacking shot on the bomb-explosion layer overlaps this
// shot; every other class answers false.
TEST_F(EnemyShotBindingTest, TheBombExplosionTestLooksForAnAttackingShotOnItsLayer) {
  // The test needs three things at once: the other shot's layer, its attack and an overlap. They
  // are brought in one after another, and then the overlap is taken away again.
  EnemyShotScript& shot = addShot("return 0", "me.c_flyF = true; me.set_c_sizes(16, 16); me.set_c_collisions(0, 0, 16, 16)");
  // The layer is set in the frame snippet, not in init, so it takes hold with the first frame. The
  // boxes, 100 to 116 and 108 to 124, overlap by 8 pixels both ways from the start.
  EnemyShotScript& bomb = addShot("me.c_layer = 58; return 0",
                                  "me.c_flyF = true; me.set_c_sizes(16, 16); me.set_c_collisions(0, 0, 16, 16)", 108, 108);
  EXPECT_FALSE(on(shot, "return me.c_is_collision_to_bomb_explosion").is_true());
  frame();  // the bomb moves to its layer
  EXPECT_FALSE(on(shot, "return me.c_is_collision_to_bomb_explosion").is_true());  // c_attack 0
  on(bomb, "me.c_attack = 1");
  EXPECT_TRUE(on(shot, "return me.c_is_collision_to_bomb_explosion").is_true());
  EXPECT_EQ(errorKey(), "");
  // The bomb does not find itself.
  EXPECT_FALSE(on(bomb, "return me.c_is_collision_to_bomb_explosion").is_true());
  // Placed at the shot's own position, so the false answer comes from the enemy's class and not
  // from standing elsewhere.
  EnemyScript& enemy = addEnemy("return 0", "", "", 100, 100);
  EXPECT_FALSE(callWith(enemy.implementation().scriptObject(), "return |me| me.c_is_collision_to_bomb_explosion")
                   .is_true());
  // Layer and attack stay as they were; the box now starts at 300, far from the shot's edge at
  // 116, so the missing overlap alone turns the answer to false.
  on(bomb, "me.set_c_position_int(300, 300)");
  EXPECT_FALSE(on(shot, "return me.c_is_collision_to_bomb_explosion").is_true());
}

// Any kind asks the player's own water test.
TEST_F(EnemyShotBindingTest, InWaterPcAsksThePlayersWaterTest) {
  EnemyShotScript& shot = addShot("return 0", "me.c_flyF = true");
  EXPECT_FALSE(on(shot, "return me.c_is_in_water_pc").is_true());
  // Fills the whole attribute layer with water, so the answer turns true wherever the player
  // stands and the test need not place him.
  for (int row = 0; row < kMapHeight; ++row)
    for (int column = 0; column < kMapWidth; ++column)
      world->stageMap().memory().cell(static_cast<int>(MapLayer::Attribute), column, row) = Const::WATER;
  EXPECT_TRUE(on(shot, "return me.c_is_in_water_pc").is_true());
  EXPECT_EQ(errorKey(), "");
}

}  // namespace
}  // namespace YMB
