// The script-object classes as scripts see them: callback and property
// natives, their argument checks, the computed properties, the stage data,
// and objects that outlive their task or never had one.
#include <gtest/gtest.h>

#include "BindingWorldFixture.h"
#include "world/map/StageMap.h"
#include "script/runtime/library/LibObject.h"
#include "script/runtime/values/Map.h"

namespace YMB {
namespace {

using Testing::BindingWorldFixture;

// Looks at a script object from both sides: a Moss function receives it as `me` and sets or reads
// properties, and C++ compares the task's fields. The particle is made on first use, so a test
// controls when the first bind happens. Each call's error is read through errorKey() before the
// next call is made.
class ScriptObjectBindingTest : public BindingWorldFixture {
 protected:
  ParticleScript& particle() {
    if (particle_ == nullptr) particle_ = &addParticle("return 0");
    return *particle_;
  }
  // This is a reference into the task's implementation, so a test that outlives the task has to
  // copy it first.
  const moss::AnyRef& object() { return particle().implementation().scriptObject(); }
  // Runs the body with the particle's object in `me`.
  moss::AnyRef on(const std::string& body) { return callWith(object(), "return fun(me) { " + body + " }"); }

 private:
  // The world owns the task. After killAllTasks() this pointer is stale and not reset, so
  // particle(), object() and on() must not be used again.
  ParticleScript* particle_ = nullptr;
};

struct RefusedCase {
  const char* body;
  // In these cases MRE1001 answers a value of the wrong type, and MRE1007 an argument given to a
  // getter that takes none.
  const char* key;
};

TEST_F(ScriptObjectBindingTest, WrongArgumentsAreRefusedAndChangeNothing) {
  // Known values, so that a refused setter that wrote anyway would show up below.
  particle().sprite.x = 4;
  particle().c_layer = 50;
  // Nothing is converted on the way in: 2.0 is refused for a whole-number field although it has no
  // fraction, and neither 1 nor "true" passes for a flag.
  const RefusedCase cases[] = {
      {"me.set_c_state(5)", "MRE1001"},       {"me.set_c_state(null)", "MRE1001"},
      {"me.set_c_x(2.5)", "MRE1001"},         {"me.set_c_layer(2.0)", "MRE1001"},
      {"me.set_c_NotDrawF(1)", "MRE1001"},    {"me.set_c_NotDrawF(\"true\")", "MRE1001"},
      {"me.set_c_NotDrawF(null)", "MRE1001"}, {"me.c_x(1)", "MRE1007"},
      {"me.c_state(1)", "MRE1007"},           {"me.set_c_position(3)", "MRE1001"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.body);
    on(c.body);
    EXPECT_EQ(errorKey(), c.key);
  }
  // The name set up by addParticle is still there, so the refused values did not clear it.
  EXPECT_EQ(text(on("return me.c_state")), "state");
  EXPECT_EQ(particle().sprite.x, 4);
  EXPECT_EQ(particle().c_layer, 50);
}

TEST_F(ScriptObjectBindingTest, PropertiesReachTheTasksFields) {
  // Setter calls and assignments are mixed on purpose, since both forms have to reach the same
  // fields.
  on("me.set_c_alpha(1); me.c_NotDrawF = true; me.c_anime = 3; me.c_graphic_y = 6; me.c_vx = 2.5");
  EXPECT_EQ(errorKey(), "");
  // A float field does take a whole number: 1 is stored as 1.0.
  EXPECT_EQ(particle().sprite.alpha, 1.0f);
  EXPECT_EQ(particle().sprite.notDraw, 1);
  // What was set as c_anime comes back as c_graphic_x, and c_graphic_y comes back as c_graphic.
  // c_front_vx is computed from c_vx and the way the sprite faces: here the sign is turned, so 2.5
  // reads as -2.5.
  EXPECT_EQ(text(on("return [me.c_graphic_x, me.c_graphic, me.c_front_vx]")), "[3, 6, -2.5]");
  on("me.c_NotDrawF = false; me.c_front_vx = 3");
  EXPECT_EQ(particle().sprite.notDraw, 0);
  // Writing turns the sign as well, so a front speed of 3 is stored as -3.
  EXPECT_EQ(particle().c_vx, -3.0);
  particle().sprite.way = 1;
  // With way 1 the sign is kept, so the stored -3 now reads as -3.
  EXPECT_EQ(text(on("return me.c_front_vx")), "-3");
}

TEST_F(ScriptObjectBindingTest, PositionSetsTheExactAndTheIntegerPosition) {
  on("me.set_c_position(lib::Vector2(10.7, -3.2))");
  EXPECT_EQ(errorKey(), "");
  // The integer position drops the fraction towards zero: 10.7 gives 10, and -3.2 gives -3, not
  // -4.
  EXPECT_EQ(particle().sprite.x, 10);
  EXPECT_EQ(particle().sprite.y, -3);
  // The tolerance leaves room for precision lost on the way through the vector.
  EXPECT_NEAR(particle().c_move_x, 10.7, 1e-5);
  EXPECT_NEAR(particle().c_move_y, -3.2, 1e-5);
  // Reading gives the integer position, so setting a position and reading it back loses the
  // fractions.
  EXPECT_EQ(text(on("return me.c_position")), "YMB::Vector2: x[10] y[-3]");
  // set_c_x moves only the integer position.
  on("me.c_x = 40");
  EXPECT_NEAR(particle().c_move_x, 10.7, 1e-5);
}

TEST_F(ScriptObjectBindingTest, DoubleFieldsStoreNonFiniteAsZeroAndClampToTheIntRange) {
  on("me.c_move_x = 1.0e30; me.c_move_y = 1.0e30 * 1.0e30 * 0.0; me.c_vx = -1.0e30");
  // 1.0e30 is far beyond an int, so the field holds the largest int, kept as a double; c_vx below
  // ends at the smallest one.
  EXPECT_EQ(particle().c_move_x, 2147483647.0);
  EXPECT_EQ(particle().c_move_y, 0.0);
  EXPECT_EQ(particle().c_vx, -2147483648.0);
}

TEST_F(ScriptObjectBindingTest, StageDataIsSharedByEveryTaskOfTheStage) {
  BgScript& bg = addBg("return 0");
  // The particle writes and the background reads, so the values must live in the stage, not in
  // either task.
  on("me.c_water_level = 321; me.c_sd_bgm_basename = \"a_name_longer_than_fifteen\"; me.c_scroll_y = true");
  EXPECT_EQ(errorKey(), "");
  moss::AnyRef seen = callWith(bg.implementation().scriptObject(),
                               "return fun(me) { return [me.c_water_level, me.c_sd_bgm_basename, me.c_scroll_y] }");
  // The name has 26 characters and comes back whole.
  EXPECT_EQ(text(seen), "[321, a_name_longer_than_fifteen, true]");
  EXPECT_TRUE(world->stageData().verticalSection());
  EXPECT_EQ(world->stageData().drawFields.waterLevel, 321);
}

// A script's c_scroll_y and the map's event cell 1010 switch one flag: the
// one the enemies, the spawner and the player's screen follow read.
TEST_F(ScriptObjectBindingTest, EventCell1010TurnsOffTheVerticalScrollAScriptTurnedOn) {
  on("me.c_scroll_y = true");
  EXPECT_TRUE(world->stageData().verticalSection());
  world->handleEventCells();
  EXPECT_TRUE(world->stageData().verticalSection()) << "no event cell in view";
  // The cell at column 5 of row 5, in a layer stored row by row. The value carries the event
  // number in thousands, hence 1010 * 1000.
  world->stageMap().memory().layerData(static_cast<int>(MapLayer::LongCommand))[5 * kMapWidth + 5] = 1010 * 1000;
  world->handleEventCells();
  EXPECT_FALSE(world->stageData().verticalSection());
  EXPECT_EQ(text(on("return me.c_scroll_y")), "false");
}

TEST_F(ScriptObjectBindingTest, CallbacksAreSetByAStringOfOneCharacterOrMore) {
  // The setter returns the name it stored, while a callback that was never set reads as null.
  EXPECT_EQ(text(on("return me.set_c_draw_state(\"paint\")")), "paint");
  EXPECT_EQ(text(on("return me.c_on_win")), "null");
  on("me.c_state = \"\"");
  // The state method returns 0, so -1 shows that the empty string left no state to call, not even
  // the earlier one.
  EXPECT_EQ(particle().implementation().callState(), -1);
}

TEST_F(ScriptObjectBindingTest, AnObjectOutlivingItsTaskAnswersNeutrallyAndKeepsItsCallbacks) {
  // A copy, because object() refers into the task that is about to be destroyed.
  moss::AnyRef kept = object();
  particle().sprite.x = 55;
  EXPECT_EQ(text(on("return me.c_x")), "55");
  world->killAllTasks();  // kills, disposes, sweeps and destroys the task
  moss::AnyRef answers = callWith(kept, "return fun(me) { me.c_x = 9; me.c_state = \"later\";"
                                        " return [me.c_x, me.c_alpha, me.c_NotDrawF, me.c_position, me.c_state] }");
  EXPECT_EQ(errorKey(), "");
  // The write to c_x went nowhere and reads as 0, but "later" was kept: callback names live in the
  // object, field values in the task.
  EXPECT_EQ(text(answers), "[0, 0, false, YMB::Vector2: x[0] y[0], later]");
}

TEST_F(ScriptObjectBindingTest, AScriptKeepingAKilledEnemysObjectReadsNeutralValuesLater) {
  // The particle's script keeps the enemy's object and reads c_x every frame.
  writeScript("/effect/Effect_s007",
              "class P { _seen: null; method initialize(me, seen) { _seen = seen; me.c_state = \"s\" }\n"
              " method s() { _seen[\"x\"] = _seen[\"enemy\"].c_x; return 0 } }\n"
              "return fun(me, seen) { return P(me, seen) }");
  EnemyScript& enemy = addEnemy("return 0", "", "me.c_position = lib::Vector2(64, 100)");
  // The test and the script share this map. The -1 marks that the script has not written yet.
  moss::AnyRef seen = run("return [\"x\": -1]");
  moss::as_map(seen)->insert(moss::make_interned("enemy"), enemy.implementation().scriptObject());
  world->createEffectScript(kProbeKind, {0, 0}, Facing::Left, {}, seen);
  frame();
  EXPECT_EQ(text(moss::as_map(seen)->find_value(moss::make_interned("x"))), "64");
  enemy.kill(*world);
  frame();  // the sweep destroys the enemy
  // By this frame the enemy is gone, whatever the order of sweep and particle was in the frame
  // before.
  frame();
  EXPECT_EQ(text(moss::as_map(seen)->find_value(moss::make_interned("x"))), "0");
}

TEST_F(ScriptObjectBindingTest, EnemyFrontSpeedAndItsHitBoxProperties) {
  EnemyScript& enemy = addEnemy("return 0");
  moss::AnyRef answers = callWith(enemy.implementation().scriptObject(),
                                  "return fun(me) { me.c_vx = 2.5; a: me.c_front_vx; me.c_way = 1; me.c_front_vx = 3;"
                                  " me.c_hit_l = 4; me.c_life = 9; return [a, me.c_vx, me.c_hit_l, me.c_life] }");
  EXPECT_EQ(errorKey(), "");
  // The speed 2.5 reads as -2.5 from the front until c_way is 1; after that, 3 is stored and read
  // without a change of sign.
  EXPECT_EQ(text(answers), "[-2.5, 3, 4, 9]");
  EXPECT_EQ(enemy.c_hit_l, 4);
}

TEST_F(ScriptObjectBindingTest, AnUnboundObjectFromItsClassAnswersNeutrally) {
  moss::AnyRef klass(moss::Any(moss::class_of_type<EnemyObject>()));
  // Calling the class itself makes an object that no task was ever bound to.
  moss::AnyRef unbound = Script::CallValueTold(klass).value;
  ASSERT_TRUE(unbound.is_true());
  EXPECT_TRUE(unbound.is(moss::class_of_type<IScriptObject>()));
  EXPECT_EQ(text(callWith(unbound, "return fun(me) { me.c_x = 3; return [me.c_x, me.c_sd_bgm_basename, me.c_state] }")),
            "[0, , ]");
  EXPECT_EQ(errorKey(), "");
}

TEST_F(ScriptObjectBindingTest, TheFirstBindPublishesTheKindsClassInLib) {
  // The lookup is by exact text, so the spaces inside the angle brackets belong to the name.
  const moss::AnyRef name = moss::make_interned("ScriptObject< ParticleScript, ParticleScript::Impl, ICtxParticle >");
  // This has to come before the first particle() call, which makes the task and so binds the
  // class. Undefined is the fallback for an absent member.
  EXPECT_TRUE(moss::lib_library()->own_member(name, moss::undefined_value()).is_undefined());
  particle();
  EXPECT_TRUE(moss::raw_equal(moss::lib_library()->own_member(name, moss::undefined_value()),
                              moss::Any(moss::class_of_type<ParticleObject>())));
  // A second kind's bind publishes only its own.
  addBg("return 0");
  EXPECT_FALSE(moss::lib_library()
                   ->own_member(moss::make_interned("ScriptObject< BgScript, BgScript::Impl, ICtxDraw >"),
                                moss::undefined_value())
                   .is_undefined());
}

}  // namespace
}  // namespace YMB
