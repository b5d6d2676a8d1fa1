// The player functions of "pc": what each reads and writes of the player
// record, the buttons and the weapon records, and the guards on a script's
// numbers.
#include <gtest/gtest.h>

#include <climits>

#include "ScriptHostFixture.h"
#include "app/GameState.h"
#include "app/InputButtons.h"
#include "binding/actions/PlayerFunctions.h"

namespace YMB {
namespace {

// Drives the player functions in two ways, from script snippets passed to run() and by direct
// calls into Script, and checks the effect in the shared State(). record() hands out a reference
// into that state, so a test's writes are what the functions read, and their writes show up in the
// same place. Steps within a test build on each other: a later check may count on a value an
// earlier call left behind. errorText() is read after a run to tell a call that went through from
// one that raised a script error.
class PlayerFunctionsTest : public Testing::ScriptHostFixture {
 protected:
  PlayerRecord& record() { return State().player.record; }
};

TEST_F(PlayerFunctionsTest, TheHitBoxCentreIsMirroredByTheFacingAndTurnedOverByGravity) {
  // The position is cut to a whole number before the box is added: 100.9 counts as 100 and 50.2 as
  // 50.
  record().x = 100.9;
  record().y = 50.2;
  record().width = 96;
  record().height = 96;
  record().hitLeft = 34;
  record().hitRight = 62;
  record().hitTop = 50;
  record().hitBottom = 95;
  record().way = 0;
  EXPECT_EQ(Script::PlayerHitCenterX(), 100 + 34 + 14);
  record().way = 1;
  // Mirrored, the box starts at 96 - 62 = 34 and half its width is (62 - 34) / 2 = 14, so the
  // centre is 148. The box leaves 34 free on both sides, so way 0 gives 148 too.
  EXPECT_EQ(Script::PlayerHitCenterX(), 100 + 14 + 96 - 62);
  // Half the height is a whole-number division: (95 - 50) / 2 = 22, which puts the centre at 122.
  EXPECT_EQ(Script::PlayerHitCenterY(), 50 + 50 + 22);
  EXPECT_EQ(Script::PlayerCollisionSquare(), (Square{134, 100, 162, 145}));
  record().reversedGravityF = true;
  // Turned over within the height of 96, the top becomes 50 + 96 - 95 = 51 and the bottom 50 + 96
  // - 50 = 96; left and right stay.
  EXPECT_EQ(Script::PlayerCollisionSquare(), (Square{134, 51, 162, 96}));
}

TEST_F(PlayerFunctionsTest, StopTimeEndsThroughTheEndingStateAndRemembersAHeldShot) {
  State().input.buttons[Input::kShot] = Input::KEY_PUSH;
  run("lib::pc::set_stop_time()");
  EXPECT_EQ(errorText(), "");
  EXPECT_EQ(record().stopTimeState, 2);
  EXPECT_TRUE(record().noShotF);
  // A shot button that was only just pushed does not count as held.
  EXPECT_FALSE(record().shotHoldSaveF);
  EXPECT_TRUE(run("return lib::pc::is_stop_time()").is_true());
  State().input.buttons[Input::kShot] = Input::KEY_HOLD;
  run("lib::pc::set_stop_time()");
  EXPECT_TRUE(record().shotHoldSaveF);

  run("lib::pc::set_faster_time()");
  EXPECT_EQ(text(run("return lib::pc::get_time_state()")), "faster");
  run("lib::pc::set_normal_time()");
  // Normal time does not clear the stop at once: the state goes from 2 to 1, while the stage's own
  // timeStopped is already 0.
  EXPECT_EQ(record().stopTimeState, 1);
  EXPECT_EQ(State().stage.timeStopped, 0);
  EXPECT_EQ(text(run("return lib::pc::get_time_state()")), "normal");
  // A timeState outside the known ones reads as "normal" and raises no error.
  record().timeState = 5;
  EXPECT_EQ(text(run("return lib::pc::get_time_state()")), "normal");
  run("lib::pc::set_slowly_time()");
  EXPECT_EQ(text(run("return lib::pc::get_time_state()")), "slowly");
}

TEST_F(PlayerFunctionsTest, ButtonMapsHoldTwelveKeysWhileTheSettersReadElevenNeverDown) {
  // Neighbouring buttons get different values from 0 to 3, so a key of the Map that read the wrong
  // button would mostly show in the text.
  for (int i = 0; i < Input::kButtonCount; ++i) State().input.buttons[i] = i % 4;
  EXPECT_EQ(text(run("return lib::pc::key_state()")),
            "[left:0, right:1, up:2, down:3, jump:0, shot:1, enter:2, end:3, rew:0, ff:1, A:2, B:3]")
      << errorText();

  run("lib::pc::set_key_state([\"left\":1, \"right\":1, \"up\":1, \"down\":2, \"jump\":1, \"shot\":1, \"enter\":1, \"end\":1, \"rew\":1, \"ff\":1, \"A\":1, "
      "\"B\":3.9])");
  EXPECT_EQ(errorText(), "");
  // Down keeps the 3 from the fill above although the Map says 2: the setter passes over "down".
  EXPECT_EQ(State().input.buttons[Input::kDown], 3);
  EXPECT_EQ(State().input.buttons[Input::kLeft], 1);
  EXPECT_EQ(State().input.buttons[Input::kCancel], 3);

  run("lib::pc::set_auto_key_state([\"left\":2, \"right\":0, \"up\":0, \"down\":2, \"jump\":2, \"shot\":0, \"enter\":0, \"end\":0, \"rew\":0, \"ff\":0, "
      "\"A\":0, \"B\":0])");
  EXPECT_EQ(record().autoKeys[Input::kLeft], 2);
  EXPECT_EQ(record().autoKeys[Input::kJump], 2);
  // The Map's 2 for "down" is left out here as well, so the automatic key stays at 0.
  EXPECT_EQ(record().autoKeys[Input::kDown], 0);
  EXPECT_EQ(text(run("return lib::pc::auto_key_state()[\"jump\"]")), "2");

  // A key the Map lacks stores KEY_FREE; the conversion's error reaches the script.
  State().input.buttons[Input::kUp] = 2;
  run("lib::pc::set_key_state([\"left\":1])");
  EXPECT_NE(errorText(), "");
  // The failed call is not rolled back: up has gone from 2 to 0 even though the script gets an
  // error.
  EXPECT_EQ(State().input.buttons[Input::kUp], 0);
  EXPECT_EQ(State().input.buttons[Input::kLeft], 1);
}

TEST_F(PlayerFunctionsTest, WeaponEnergyIsBoundsCheckedAndStoredUnclamped) {
  run("lib::pc::set_weapon_energy(3, 40.0)");
  EXPECT_DOUBLE_EQ(State().player.weaponRecords[3].energy, 40.0);
  EXPECT_FLOAT_EQ(run("return lib::pc::weapon_energy(3)").as_float(), 40.0f);
  // Index 12 is one past the last weapon; reading it answers 0.0 and raises no script error.
  EXPECT_FLOAT_EQ(run("return lib::pc::weapon_energy(12)").as_float(), 0.0f);
  EXPECT_TRUE(run("return lib::pc::weapon_energy(-1)").is_float());
  for (int w : {-1, 12, INT_MIN, INT_MAX}) Script::SetWeaponEnergy(w, 1.0f);
  // Every record still holds its starting 28 or the 40 set above. A write of 1.0 that slipped past
  // the bounds check would show here.
  for (const auto& weapon : State().player.weaponRecords) EXPECT_TRUE(weapon.energy == 28.0 || weapon.energy == 40.0);
}

TEST_F(PlayerFunctionsTest, ControlDamageAndTerrainFlags) {
  record().life = 10;
  run("lib::pc::set_damage(100)");
  // Life is not held at zero: 10 - 100 is stored as -90, and is_dead accepts a negative life.
  EXPECT_EQ(record().life, -90);
  EXPECT_TRUE(run("return lib::pc::is_dead()").is_true());
  record().life = INT_MIN + 1;
  run("lib::pc::set_damage(2)");
  // The subtraction wraps around: INT_MIN + 1 - 2 lies one below INT_MIN and comes out as INT_MAX.
  EXPECT_EQ(record().life, INT_MAX);

  run("lib::pc::stop_control()");
  EXPECT_TRUE(record().stopControlF);
  EXPECT_TRUE(State().stage.menuBlock);
  run("lib::pc::start_control()");
  EXPECT_FALSE(record().stopControlF);
  EXPECT_FALSE(State().stage.menuBlock);

  run("lib::pc::flag_SnowF(); lib::pc::flag_RiverF(); lib::pc::set_walk_anime(4); lib::pc::move_x(-3)");
  EXPECT_TRUE(record().SnowF);
  EXPECT_FALSE(record().BeltF);
  EXPECT_TRUE(record().RiverF);
  EXPECT_TRUE(record().walkAnimeSetF);
  EXPECT_EQ(record().walkAnime, 4);
  EXPECT_DOUBLE_EQ(record().x, -3.0);

  record().noDamage = 1;
  EXPECT_TRUE(run("return lib::pc::is_nodamage()").is_true());
  run("lib::pc::set_vx(2.5); lib::pc::set_flyF(true); lib::pc::set_movewall_on_damaged(true)");
  EXPECT_DOUBLE_EQ(record().vx, 2.5);
  EXPECT_TRUE(record().flyF);
  EXPECT_TRUE(record().movewallOnDamagedF);
}

// fall leaves the ground as the movement does: airborne, no vertical speed,
// in a jump, without the conveyor's carry; a flying player stays.
TEST_F(PlayerFunctionsTest, FallLeavesTheGroundUnlessThePlayerFlies) {
  record().moveState = Player::MoveState::Ground;
  record().vy = 3.0;
  record().inJumpF = false;
  record().carryVx = 1.5;
  EXPECT_FALSE(run("return lib::pc::is_fall()").is_true());
  run("lib::pc::fall()");
  EXPECT_EQ(errorText(), "");
  EXPECT_EQ(record().moveState, Player::MoveState::Airborne);
  EXPECT_DOUBLE_EQ(record().vy, 0.0);
  EXPECT_TRUE(record().inJumpF);
  EXPECT_DOUBLE_EQ(record().carryVx, 0.0);
  EXPECT_TRUE(run("return lib::pc::is_fall()").is_true());

  record().moveState = Player::MoveState::Ground;
  record().flyF = true;
  run("lib::pc::fall()");
  EXPECT_EQ(record().moveState, Player::MoveState::Ground);
}

TEST_F(PlayerFunctionsTest, WrongArgumentsChangeNothing) {
  // Wrong class, wrong container, one argument too many and one too few: each must be refused
  // before the function writes to the record.
  const char* table[] = {"lib::pc::set_flyF(1)", "lib::pc::set_way(1.5)", "lib::pc::set_key_state(3)",
                         "lib::pc::weapon_energy(1.0)", "lib::pc::get_life(1)", "lib::pc::set_damage()"};
  record().life = 28;
  for (const char* snippet : table) {
    run(snippet);
    EXPECT_NE(errorText(), "") << snippet;
  }
  EXPECT_FALSE(record().flyF);
  EXPECT_EQ(record().life, 28);
  EXPECT_EQ(record().way, 0);
}

}  // namespace
}  // namespace YMB
