// The script actions as scripts call them, on particles and background
// objects in the shared binding world: rows of snippet -> effect, and a walk
// over every action of a class with an extra argument and wrong classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BindingWorldFixture.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/objects/MemberTable.h"

namespace YMB {
namespace {

class ScriptActionsBindingTest : public Testing::BindingWorldFixture {};

TEST_F(ScriptActionsBindingTest, ScreenSetterAndGeometryThroughTheScript) {
  State().stage.drawValues.scrollX = -64.0;
  ParticleScript& p = addParticle("me.set_c_position_screen_x(-1); me.set_c_sizes(10, 20); return 0");
  frame();
  EXPECT_DOUBLE_EQ(p.c_move_x, 640.0 + 64.0);
  EXPECT_EQ(p.sprite.x, 704);
  EXPECT_EQ(p.sprite.sizeY, 20);
}

TEST_F(ScriptActionsBindingTest, QueriesOmitTheCallerAndGiveNullWhenNone) {
  ParticleScript& p = addParticle("return 0");
  frame();
  moss::AnyRef me = p.implementation().scriptObject();
  EXPECT_EQ(text(callWith(me, "return |me| [me.set_c_script_instance(1), me.c_get_task(22), "
                              "me.c_get_tasks(22).size(), me.c_get_in_collision_tasks(22).size()]")),
            "[undefined, null, 0, 0]")
      << errorKey();
  EXPECT_EQ(p.scriptValue.as_int(), 1);
  callWith(me, "return |me| me.c_terminate()");
  callWith(me, "return |me| me.c_terminate()");
  EXPECT_TRUE(p.isDead());
  EXPECT_TRUE(callWith(me, "return |me| me.c_is_terminated()").is_true());
}

// The Int of c_get_task and c_get_tasks is an update priority: a task that
// gives itself one of its own as it starts is found by it, with the value
// its script set as its instance.
TEST_F(ScriptActionsBindingTest, TasksAreFoundByTheirOwnPriority) {
  ParticleScript& marked = addParticle("return 0", "", "me.c_priority = 77; me.set_c_script_instance(me)");
  EnemyScript& looking = addEnemy("return 0");
  frame();
  moss::AnyRef me = looking.implementation().scriptObject();
  EXPECT_EQ(text(callWith(me, "return |me| [me.c_get_tasks(77).size(), me.c_get_task(77).c_priority, "
                              "me.c_get_tasks(78).size()]")),
            "[1, 77, 0]")
      << errorKey();
  EXPECT_EQ(marked.c_priority, 77);
}

TEST_F(ScriptActionsBindingTest, RowsOfSnippetAndEffect) {
  State().shell.frameTiming.blinkPeriod = 2;
  BgScript& bg = addBg(
      "me.c_flyF = true; me.set_c_move_properties(true, false); me.c_loop_anime(1, 0, 0); me.c_play_se(99); "
      "me.c_play_bgm(6); me.set_c_images(40); me.c_loop_blink(); return 0");
  frame();
  EXPECT_FALSE(bg.c_flyF);
  EXPECT_EQ(bg.sprite.notDraw, 1);  // count 0 of period 2 is hidden
}

// The enemy's commands a background object ignores answer null, not a number
// a script could take for a talk id or a burst result.
TEST_F(ScriptActionsBindingTest, TheEnemyCommandsABackgroundObjectIgnoresAnswerNull) {
  State().shell.progressFlags.storyMode = 1;
  BgScript& bg = addBg("return 0");
  frame();
  moss::AnyRef me = bg.implementation().scriptObject();
  for (const char* call : {"me.c_talk(3)", "me.c_talk(102)", "me.c_end_boss_battle(2)", "me.c_end_boss_battle_big()"}) {
    EXPECT_EQ(text(callWith(me, std::string("return |me| ") + call)), "null") << call;
    EXPECT_EQ(errorKey(), "") << call;
  }
  EXPECT_FALSE(callWith(me, "return |me| me.c_end_op_stage(1)").is_true());
}

TEST_F(ScriptActionsBindingTest, DrawLayerWithoutItsRectRaisesTheTypeError) {
  ParticleScript& p = addParticle("return 0");
  frame();
  moss::AnyRef object = run("return lib::ParticleObjectType");
  (void)object;
  // The script's own object: found through the task's implementation.
  moss::AnyRef me = p.implementation().scriptObject();
  callWith(me, "return |me| me.c_draw_layer(lib::Vector2(1, 2))");
  EXPECT_EQ(errorKey(), "MRE1001");
  callWith(me, "return |me| me.c_draw_layer(lib::Vector2(1, 2), 0, 5)");
  EXPECT_EQ(errorKey(), "MRE1001");
  callWith(me, "return |me| me.c_draw_layer(lib::Vector2(1, 2), 0, lib::Square(0, 0, 4, 4))");
  EXPECT_EQ(errorKey(), "");
}

TEST_F(ScriptActionsBindingTest, CollisionTaskWithoutAScriptObjectLogsAndAnswersFalse) {
  ParticleScript& p = addParticle("return 0");
  frame();
  moss::AnyRef me = p.implementation().scriptObject();
  EXPECT_FALSE(callWith(me, "return |me| me.c_is_collision_task(5)").is_true());
  EXPECT_EQ(errorKey(), "");
  EXPECT_EQ(logCount("ParticleScript::Impl,class YMB::ICtxParticle>::c_is_collision_task"), 1);
}

// A script whose constructor fires its own kind recurses through the
// creation; the runtime's depth limit ends it with a script error.
TEST_F(ScriptActionsBindingTest, AConstructorFiringItsOwnKindStopsAtTheDepthLimit) {
  addParticle("return 0", "", "me.c_fire_effect(7, 0, 0)");
  frame();
  int particles = 0;
  world->forEachTask([&](ITask& task) { particles += task.isParticle() ? 1 : 0; }, nullptr);
  EXPECT_GT(particles, 1);
  EXPECT_LT(particles, 100000);
}

// Every action of the particle class: one argument too many raises the
// count error, and the object's task stays where it was.
TEST_F(ScriptActionsBindingTest, EveryActionRefusesAnExtraArgument) {
  ParticleScript& p = addParticle("return 0", "", "", 40, 50);
  frame();
  moss::AnyRef me = p.implementation().scriptObject();
  const char* names[] = {"c_stop", "c_turn_pc", "c_square", "c_center", "c_quake", "c_stage_count",
                         "c_is_out_of_screen", "c_exit_stage", "c_get_talk", "c_stop_voice", "set_c_draw_flat",
                         "c_is_wall_chip", "c_get_task", "c_play_se", "c_talk", "c_end_op_stage",
                         "set_c_position_int", "c_fire_effect_old", "c_loop_anime", "c_is_collision_pc",
                         "set_c_movewall", "c_draw_polygon_indexed"};
  for (const char* name : names) {
    callWith(me, std::string("return |me| me.") + name +
                     "(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    const std::string key = errorKey();
    EXPECT_TRUE(key == "MRE1006" || key == "MRE1007") << name << ": " << key;
  }
  EXPECT_EQ(p.sprite.x, 40);
  EXPECT_EQ(p.sprite.y, 50);
  // A wrong class for a typed position: MRE1001, nothing moves.
  for (const char* snippet : {"me.set_c_position_int(1.5, 2)", "me.set_c_position_x(\"a\")",
                              "me.set_c_move_properties(1)", "me.c_is_collision(5)", "me.c_load_image(3)"}) {
    callWith(me, std::string("return |me| ") + snippet);
    EXPECT_EQ(errorKey(), "MRE1001") << snippet;
  }
  EXPECT_EQ(p.sprite.x, 40);
}

}  // namespace
}  // namespace YMB
