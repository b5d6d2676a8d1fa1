/*
 * Checks the weapon table in the game state: how a new game fills it, what a shot costs at spawn
 * and which shots may be fired. The fixture resets the table for the first character before a test
 * runs, so energy starts at 28 and the test changes just the fields it needs. Spending takes from
 * the weapon held at that moment, with charged shots numbered 100 above their weapon. The firing
 * gates are asked about the same records, so costs and gates have to agree.
 */
#include "player/weapon/WeaponRecords.h"

#include <gtest/gtest.h>

#include "../../world/WorldFixture.h"
#include "app/state/GameState.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/values/String.h"
#include "world/GameConstants.h"

namespace YMB {
namespace {

using Testing::WorldFixture;

class WeaponRecordsTest : public WorldFixture {
 protected:
  // The kind goes into the state as well as into the reset, because spending is given no kind and
  // its outcome depends on the one in the state.
  void SetUp() override {
    State().player.kind = PlayerKind::First;
    Weapons::ResetForNewGame(PlayerKind::First);
  }
  WeaponRecord& record(int weapon) { return State().player.weaponRecords[static_cast<std::size_t>(weapon)]; }
  void spend(int num, bool weaponShot = true, bool usesKindScript = false) {
    Weapons::SpendAtSpawn(world, {num, weaponShot, usesKindScript});
  }
  // Builds a script map with a single key, the shape IsEventArgument looks into.
  moss::AnyRef argument(const char* key, const moss::Any& value) {
    moss::AnyRef map = moss::make_map();
    moss::as_map(map)->insert(moss::make_interned(key), value);
    return map;
  }
};

TEST_F(WeaponRecordsTest, NewGameFillsTheFirstCharactersTable) {
  struct Row {
    int weapon, maxblid;
    double consum, charge_consum;
    int chargeFrames;
  };
  // A chargeFrames of 81 marks the weapons with a charged form. Weapon 0 has one at no cost, the
  // others pay 4.
  const Row rows[] = {{0, 3, 0, 0, 81}, {1, 1, 0, 0, 0}, {2, 2, 1, 4, 81}, {3, 1, 1, 4, 81}, {4, 3, 1, 4, 81},
                      {5, 3, 1, 4, 81}, {6, 4, 0, 0, 0}, {7, 1, 4, 0, 0},  {8, 1, 1, 4, 81}, {9, 1, 2, 0, 0},
                      {10, 1, 0, 0, 0}, {11, 0, 0, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.weapon);
    EXPECT_EQ(record(row.weapon).maxblid, row.maxblid);
    EXPECT_EQ(record(row.weapon).consum, row.consum);
    EXPECT_EQ(record(row.weapon).charge_consum, row.charge_consum);
    EXPECT_EQ(record(row.weapon).chargeFrames, row.chargeFrames);
    EXPECT_EQ(record(row.weapon).energy, 28.0);
    EXPECT_EQ(record(row.weapon).owned, row.weapon == 0 ? 1 : 0);
  }
}

TEST_F(WeaponRecordsTest, NewGameOfTheThirdCharacterKeepsWhatItsScriptsGave) {
  // These values differ from the first character's table (3 and 4), so a refill would show.
  record(4).maxblid = 9;
  record(4).charge_consum = 7.5;
  record(4).energy = 3.0;
  record(4).owned = 1;
  Weapons::ResetForNewGame(PlayerKind::Third);
  EXPECT_EQ(record(4).maxblid, 9);
  EXPECT_EQ(record(4).charge_consum, 7.5);
  EXPECT_EQ(record(4).energy, 28.0);
  EXPECT_EQ(record(4).owned, 0);
  EXPECT_EQ(record(0).owned, 1);
}

TEST_F(WeaponRecordsTest, AChargedShotCostingMoreThanTheEnergyLeftLeavesExactlyZero) {
  State().player.currentWeapon = 2;
  record(2).energy = 2.5;
  // 2.5 - 4 would be -1.5; the energy stops at zero.
  spend(102);
  EXPECT_EQ(record(2).energy, 0.0);
}

TEST_F(WeaponRecordsTest, TheWeaponHeldNowPaysNotTheOneTheNumberNames) {
  State().player.currentWeapon = 5;
  record(5).consum = 1.5;
  // Number 3 is fired with weapon 5 in hand, so weapon 5 pays: 28 - 1.5 = 26.5.
  spend(3);
  EXPECT_EQ(record(5).energy, 26.5);
  EXPECT_EQ(record(3).energy, 28.0);
}

TEST_F(WeaponRecordsTest, ShotsThatAreNoWeaponShotsSpendNothing) {
  State().player.currentWeapon = 2;
  // This call must cost nothing, or the final 28 - 4 = 24 would come out lower.
  spend(2, /*weaponShot=*/false);
  spend(99);  // neither a normal nor a charged number: the charged rule, weapon 2's charge_consum
  EXPECT_EQ(record(2).energy, 24.0);
}

TEST_F(WeaponRecordsTest, ACurrentWeaponOutsideTheTableSpendsNothingAndFiresNothing) {
  // The table holds weapons 0 to 11, so -1 and 12 are the nearest numbers outside it.
  for (int weapon : {-1, 12, 1000}) {
    State().player.currentWeapon = weapon;
    spend(2);
    spend(102);
    EXPECT_EQ(Weapons::Current(), nullptr);
    EXPECT_FALSE(Weapons::CanFireNormalShot(PlayerKind::First, weapon));
    EXPECT_FALSE(Weapons::CanFireChargedShot(weapon));
  }
  for (const WeaponRecord& each : State().player.weaponRecords) EXPECT_EQ(each.energy, 28.0);
}

TEST_F(WeaponRecordsTest, TheWeaponEightBurstOverARingSpendsNothingForTheFirstCharacterOnly) {
  State().player.currentWeapon = 8;
  add("ring", Const::PRIORITY_UNIQUE_XANTHEL_VIRN_PARENT);
  spend(108);
  EXPECT_EQ(record(8).energy, 28.0);
  // The ring is still there, but a shot using the kind script pays the usual 4, and so does the
  // second character below.
  spend(108, true, /*usesKindScript=*/true);
  EXPECT_EQ(record(8).energy, 24.0);
  State().player.kind = PlayerKind::Second;
  spend(108);
  EXPECT_EQ(record(8).energy, 20.0);
}

TEST_F(WeaponRecordsTest, EventArgumentsAreNoWeaponShots) {
  EXPECT_TRUE(Weapons::IsEventArgument(argument("on_weapon_changed", moss::Any(true))));
  // The key alone is not enough; its value must be true as well.
  EXPECT_FALSE(Weapons::IsEventArgument(argument("on_weapon_changed", moss::Any(false))));
  // Any integer is true to the runtime, weapon 0 too.
  EXPECT_TRUE(Weapons::IsEventArgument(argument("on_weapon_param_initialized", moss::Any(0))));
  EXPECT_FALSE(Weapons::IsEventArgument(argument("other", moss::Any(true))));
  EXPECT_FALSE(Weapons::IsEventArgument(moss::null_value()));
  EXPECT_FALSE(Weapons::IsEventArgument(moss::Any(1)));
}

TEST_F(WeaponRecordsTest, FiringGates) {
  record(3).energy = 0.0;
  EXPECT_FALSE(Weapons::CanFireNormalShot(PlayerKind::First, 3));
  record(3).energy = 0.5;  // consum 1.0
  EXPECT_FALSE(Weapons::CanFireNormalShot(PlayerKind::First, 3));
  record(3).energy = 1.0;
  EXPECT_TRUE(Weapons::CanFireNormalShot(PlayerKind::First, 3));
  // With both at zero energy, weapon 11 is open to the second character and closed to the third,
  // so the kind decides here and not the energy.
  record(0).energy = 0.0;
  record(11).energy = 0.0;
  EXPECT_TRUE(Weapons::CanFireNormalShot(PlayerKind::Third, 0));
  EXPECT_TRUE(Weapons::CanFireNormalShot(PlayerKind::Second, 11));
  EXPECT_FALSE(Weapons::CanFireNormalShot(PlayerKind::Third, 11));

  record(2).energy = 3.9;
  EXPECT_FALSE(Weapons::CanFireChargedShot(2));
  record(2).energy = 4.0;
  EXPECT_TRUE(Weapons::CanFireChargedShot(2));
  // Weapon 6 still has its full 28 energy, so the refusal does not come from a lack of it.
  EXPECT_FALSE(Weapons::CanFireChargedShot(6));  // no charged form
}

TEST_F(WeaponRecordsTest, WeaponFourAllowsThreeLiveShotsNoFourth) {
  State().player.currentWeapon = 4;
  // Holds the tasks alive until the end, since registerShot is handed a raw pointer. Weapon 4's
  // maxblid of 3 sets the limit.
  std::vector<std::shared_ptr<Testing::LogTask>> shots;
  for (int n = 0; n < 3; ++n) {
    EXPECT_TRUE(world.canFireWeaponShot()) << n;
    shots.push_back(add("shot", 22));
    world.registerShot(4, shots.back().get());
  }
  EXPECT_FALSE(world.canFireWeaponShot());
}

}  // namespace
}  // namespace YMB
