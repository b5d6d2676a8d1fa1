// The scripted player shot: what its weapon script answers for hits and for
// the weapon's parameters, what it spends when it enters the world, and the
// state it starts its first frame in.
#include <gtest/gtest.h>

#include "../../binding/BindingWorldFixture.h"
#include "player/shot/PlayerShotScript.h"
#include "player/weapon/WeaponRecords.h"
#include "script/runtime/values/Map.h"

namespace YMB {
namespace {

using Testing::BindingWorldFixture;

class PlayerShotScriptTest : public BindingWorldFixture {
 protected:
  // This writes a script for the kind and then creates the shot from it. The snippet is the body
  // run each frame, members adds methods that callbacks can name, and init runs when the shot is
  // created. A second call with the same kind writes the same script path again, so two different
  // shots in one test need two kinds.
  PlayerShotScript& addShot(const std::string& snippet, const std::string& members = "",
                            const std::string& init = "", int kind = kProbeKind,
                            const moss::Any& argument = moss::null_value()) {
    char name[32];
    // The kind is padded to three digits: 8 becomes Weapon_s008 and 104 becomes Weapon_s104. The
    // name has to match the one the world looks up for that kind.
    std::snprintf(name, sizeof name, "/weapon/Weapon_s%03d", kind);
    writeScript(name, probeSource(snippet, members, init));
    auto* shot =
        dynamic_cast<PlayerShotScript*>(world->createPlayerShotScript(kind, {100, 100}, Facing::Right, {}, argument));
    // An ASSERT macro cannot be used here, because it needs a function that returns void.
    EXPECT_NE(shot, nullptr);
    return *shot;
  }
};

TEST_F(PlayerShotScriptTest, TheHitCallbackDecidesWhetherAHitCounts) {
  struct Case {
    const char* what;
    const char* init;
    const char* body;
    bool counts;
  };
  // The answer is read as an int, and anything but 0 lets the hit count: 2 accepts, while null,
  // false and 0.5 all come to 0. A missing, empty or raising callback does not block the hit.
  const Case cases[] = {
      {"no callback", "", "return 0", true},
      {"0 refuses", "me.c_on_hitted = \"hit\"", "return 0", false},
      {"2 accepts", "me.c_on_hitted = \"hit\"", "return 2", true},
      {"null refuses", "me.c_on_hitted = \"hit\"", "return null", false},
      {"false refuses", "me.c_on_hitted = \"hit\"", "return false", false},
      {"0.5 is 0 as an int", "me.c_on_hitted = \"hit\"", "return 0.5", false},
      {"an empty name is no callback", "me.c_on_hitted = \"\"", "return 0", true},
      {"raising counts", "me.c_on_hitted = \"hit\"", "throw RuntimeError(\"no\")", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string members = std::string("method hit(o) { ") + c.body + " }";
    PlayerShotScript& shot = addShot("return 0", members, c.init);
    // Kind 8 gives the other shot a script of its own, so the one under test is not overwritten.
    PlayerShotScript& other = addShot("return 0", "", "", 8);
    EXPECT_EQ(shot.onHitted(*world, &other), c.counts);
    // The exception thrown by the callback has to be cleared before onHitted returns, or it would
    // still be pending when the next script code runs.
    EXPECT_FALSE(moss::ScriptVM::current().has_pending_exception());
    world->killAllTasks();
  }
}

TEST_F(PlayerShotScriptTest, TheHitCallbackGetsTheScriptValueOfShotsAndEnemiesOnly) {
  // The callback copies its argument into c_count, or -1 for null, so the C++ side can see what
  // the script was given. It returns 1 so that the hit itself is accepted.
  const char* members = "method hit(o) { _me.c_count = o === null ? -1 : o; return 1 }";
  PlayerShotScript& shot = addShot("return 0", members, "me.c_on_hitted = \"hit\"");
  PlayerShotScript& other = addShot("return 0", "", "", 8);
  other.scriptValue = moss::AnyRef(moss::Any(42));
  EXPECT_TRUE(shot.onHitted(*world, &other));
  EXPECT_EQ(shot.c_count, 42);

  ParticleScript& particle = addParticle("return 0");
  // The particle does have a script value, so the -1 below shows that it was withheld and not that
  // there was none to pass.
  particle.scriptValue = moss::AnyRef(moss::Any(43));
  EXPECT_TRUE(shot.onHitted(*world, &particle));
  EXPECT_EQ(shot.c_count, -1);
  // A missing partner is allowed and reaches the script as null, just like the particle.
  EXPECT_TRUE(shot.onHitted(*world, nullptr));
  EXPECT_EQ(shot.c_count, -1);
}

TEST_F(PlayerShotScriptTest, TheParameterCallbackAnswersItsMapOrNull) {
  const char* members =
      "method params() { return [\"maxblid\": 3, \"consum\": 1.0, \"charge_consum\": 7.5] }\n"
      "method none() { return false }\n method bad() { throw RuntimeError(\"no\") }";
  PlayerShotScript& given = addShot("return 0", members, "me.c_on_weapon_param_initialized = \"params\"");
  moss::AnyRef answer = given.weaponParam();
  ASSERT_NE(moss::as_map(answer), nullptr);
  EXPECT_EQ(moss::as_map(answer)->find_value(moss::make_interned("maxblid")).to_i(), 3);

  // No callback, one that returns false and one that raises all end in the same null answer, so a
  // caller has one case to handle besides the map.
  for (const char* init : {"", "me.c_on_weapon_param_initialized = \"none\"",
                           "me.c_on_weapon_param_initialized = \"bad\""}) {
    SCOPED_TRACE(init);
    PlayerShotScript& shot = addShot("return 0", members, init);
    EXPECT_TRUE(shot.weaponParam().is_null());
    EXPECT_FALSE(moss::ScriptVM::current().has_pending_exception());
  }
}

TEST_F(PlayerShotScriptTest, EnteringTheWorldSpendsByTheShotNumberUnlessItOnlyCarriesAnEvent) {
  // The reset comes before the reference to record 4 is taken and its costs are written, so that
  // the test's values are the ones in force. The energy is then 28.
  Weapons::ResetForNewGame(PlayerKind::Third);
  State().player.currentWeapon = 4;
  WeaponRecord& four = State().player.weaponRecords[4];
  four.consum = 1.0;
  four.charge_consum = 3.0;

  // Number 104 belongs to weapon 4 as its charged form, so 28 - 3 = 25. The plain number 4 then
  // takes 1 and leaves 24.
  addShot("return 0", "", "", 104);
  EXPECT_DOUBLE_EQ(four.energy, 25.0) << "the charged form spends charge_consum";
  addShot("return 0", "", "", 4);
  EXPECT_DOUBLE_EQ(four.energy, 24.0);
  addShot("return 0", "", "", 20);
  EXPECT_DOUBLE_EQ(four.energy, 24.0) << "no weapon shot";

  // A creation argument with on_weapon_changed set to true marks a shot that only delivers an
  // event. It counts as no weapon shot and spends nothing, although its number is 4.
  moss::AnyRef changed = run("return [\"on_weapon_changed\": true]");
  PlayerShotScript& event = addShot("return 0", "", "", 4, changed);
  EXPECT_FALSE(event.isWeaponShot());
  EXPECT_DOUBLE_EQ(four.energy, 24.0);
  moss::AnyRef notChanged = run("return [\"on_weapon_changed\": false]");
  // The key alone is not enough. With false the number decides again, and the shot spends one
  // unit, from 24 to 23.
  PlayerShotScript& judged = addShot("return 0", "", "", 4, notChanged);
  EXPECT_TRUE(judged.isWeaponShot()) << "false is judged by c_num";
  EXPECT_DOUBLE_EQ(four.energy, 23.0);
}

TEST_F(PlayerShotScriptTest, AScriptedShotStartsSetUpAndUndrawnWithoutAPicture) {
  // No frame is run in this test. The x of 7 shows that the init code has run, and the count of 0,
  // not 5, shows that the frame body has not.
  PlayerShotScript& shot = addShot("me.c_count = 5; return 0", "", "me.c_x = 7");
  EXPECT_EQ(shot.c_status, 1) << "before its first c_state";
  EXPECT_EQ(shot.c_count, 0);
  EXPECT_EQ(shot.sprite.notDraw, 1);
  EXPECT_EQ(shot.sprite.x, 7);
  EXPECT_EQ(shot.c_layer, Const::LAYER_NONE_PLAYERSHOT);
  EXPECT_EQ(shot.c_priority, Const::PRIORITY_NONE);
  EXPECT_TRUE(shot.usesKindScript());
}

TEST_F(PlayerShotScriptTest, TheShotRowsReachTheShotFields) {
  // Each assignment goes through the script's field binding. The last one also reads c_stopedWay
  // back, so 4 + 1 = 5 in c_group proves reading as well as writing.
  PlayerShotScript& shot = addShot(
      "me.c_stopedWay = 4; me.c_WallStopF = true; me.c_MapCheckType = 2; me.c_org_v = 1.5; me.c_kind = 3;"
      " me.c_draw_angle = 0.5; me.c_buf_count = 11; me.c_life = 9; me.c_ScrollDrawF = true;"
      " me.c_group = me.c_stopedWay + 1; return 0");
  // The assignments stand in the frame body, so they take effect only once a frame has run.
  frame();
  EXPECT_EQ(shot.c_stopedWay, 4);
  EXPECT_TRUE(shot.c_WallStopF);
  EXPECT_EQ(shot.c_MapCheckType, 2);
  EXPECT_DOUBLE_EQ(shot.c_org_v, 1.5);
  EXPECT_EQ(shot.c_kind, 3);
  // The script's c_draw_angle is stored in the sprite, as a float, and not in a field of the shot
  // itself.
  EXPECT_FLOAT_EQ(shot.sprite.drawAngle, 0.5f);
  EXPECT_EQ(shot.c_buf_count, 11);
  EXPECT_EQ(shot.c_life, 9);
  EXPECT_TRUE(shot.c_ScrollDrawF);
  EXPECT_EQ(shot.c_group, 5);
}

TEST_F(PlayerShotScriptTest, AShotThatEndsItselfLeavesTheRegistry) {
  Weapons::ResetForNewGame(PlayerKind::Third);
  State().player.currentWeapon = 4;
  State().player.weaponRecords[4].maxblid = 1;
  // The count is 0 in the first frame, so the script lets it pass and ends the shot in the second.
  // With maxblid at 1, this one shot blocks firing until then.
  PlayerShotScript& shot = addShot("if (me.c_count >= 1) { me.c_terminate() }; return 0", "", "", 4);
  EXPECT_TRUE(shot.isRegistered);
  EXPECT_FALSE(world->playerContext().canFireWeaponShot());
  // The shot is destroyed in the second frame, after which the reference must not be used. The
  // weak pointer can still be asked without keeping the shot alive.
  const std::weak_ptr<ITask> held = shot.self();
  frame();
  EXPECT_FALSE(world->playerContext().canFireWeaponShot());
  frame();
  EXPECT_TRUE(held.expired());
  EXPECT_TRUE(world->playerContext().canFireWeaponShot());
}

}  // namespace
}  // namespace YMB
