#include "player/weapon/WeaponRecords.h"

#include <array>
#include <cstddef>

#include "app/state/GameState.h"
#include "script/runtime/values/Any.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/values/String.h"
#include "world/GameConstants.h"
#include "world/ICtx.h"

namespace YMB::Weapons {

namespace {

constexpr int kChargedOffset = 100;
constexpr int kUniqueWeaponEightShot = 108;

// Limits and costs of characters 0 and 1, by weapon. Weapons 1, 6 and 10 drain
// their own energy while they act, so their shots cost nothing at spawn (28.0
// then lasts weapon 6's 84 drains); weapon 7's cost is what its kind gives back
// when it ends early; only 2, 3, 4, 5 and 8 have charged forms. Weapon 11's
// maxblid follows weapon 0's while the companion acts.
struct WeaponLimits {
  int maxblid;
  double consum;
  double charge_consum;
  int chargeFrames;
};
constexpr std::array<WeaponLimits, 11> kFirstCharactersLimits{{
    {3, 0.0, 0.0, 81},  // 0: the default shot, with the charged 100 and the half-charged 99
    {1, 0.0, 0.0, 0},   // 1
    {2, 1.0, 4.0, 81},  // 2
    {1, 1.0, 4.0, 81},  // 3
    {3, 1.0, 4.0, 81},  // 4
    {3, 1.0, 4.0, 81},  // 5
    {4, 0.0, 0.0, 0},   // 6
    {1, 4.0, 0.0, 0},   // 7
    {1, 1.0, 4.0, 81},  // 8
    {1, 2.0, 0.0, 0},   // 9
    {1, 0.0, 0.0, 0},   // 10
}};

bool InRange(int value, int first, int last) { return value >= first && value <= last; }

}  // namespace

WeaponRecord* Find(int weapon) {
  if (!InRange(weapon, 0, Player::kWeaponCount - 1)) return nullptr;
  return &State().player.weaponRecords[static_cast<std::size_t>(weapon)];
}

WeaponRecord* Current() { return Find(State().player.currentWeapon); }

bool IsNormalShotNumber(int num) { return InRange(num, 0, Player::kWeaponCount - 1); }

bool IsChargedShotNumber(int num) { return InRange(num, kChargedOffset, kChargedOffset + Player::kWeaponCount - 1); }

bool IsEventArgument(const moss::Any& argument) {
  moss::Map* map = moss::as_map(argument);
  if (map == nullptr) return false;
  moss::AnyRef changed = map->find_value(moss::make_interned("on_weapon_changed"));
  if (!changed.is_null() && !changed.is_undefined()) return changed.is_true();
  return map->find_value(moss::make_interned("on_weapon_param_initialized")).is_true();
}

void Spend(WeaponRecord& record, double amount) {
  record.energy -= amount;
  if (record.energy < 0.0) record.energy = 0.0;
}

void SpendFrom(int weapon, double amount) {
  if (WeaponRecord* record = Find(weapon)) Spend(*record, amount);
}

void SpendAtSpawn(ICtx& ctx, const SpawnedShot& shot) {
  if (!shot.weaponShot) return;
  // The weapon held now pays, not the one the shot's number names.
  WeaponRecord* record = Current();
  if (record == nullptr) return;
  if (IsNormalShotNumber(shot.num)) {
    Spend(*record, record->consum);
    return;
  }
  const bool weaponEightBurstOverRing = State().player.kind == PlayerKind::First && !shot.usesKindScript &&
                                        shot.num == kUniqueWeaponEightShot &&
                                        ctx.firstTaskByPriority(Const::PRIORITY_UNIQUE_XANTHEL_VIRN_PARENT) != nullptr;
  if (weaponEightBurstOverRing) return;
  Spend(*record, record->charge_consum);
}

void ResetForNewGame(PlayerKind kind) {
  auto& records = State().player.weaponRecords;
  for (WeaponRecord& record : records) {
    record.energy = kFullEnergy;
    record.owned = 0;
  }
  records[0].owned = 1;
  if (kind == PlayerKind::Third) return;
  for (std::size_t weapon = 0; weapon < kFirstCharactersLimits.size(); ++weapon) {
    const WeaponLimits& limits = kFirstCharactersLimits[weapon];
    records[weapon].maxblid = limits.maxblid;
    records[weapon].consum = limits.consum;
    records[weapon].charge_consum = limits.charge_consum;
    records[weapon].chargeFrames = limits.chargeFrames;
  }
}

bool CanFireNormalShot(PlayerKind kind, int weapon) {
  const WeaponRecord* record = Find(weapon);
  if (record == nullptr) return false;
  if (weapon == 0) return true;
  if (weapon == kCompanionWeapon && kind != PlayerKind::Third) return true;
  return record->energy > 0.0 && record->consum <= record->energy;
}

bool CanFireChargedShot(int weapon) {
  const WeaponRecord* record = Find(weapon);
  return record != nullptr && record->chargeFrames != 0 && record->charge_consum <= record->energy;
}

}  // namespace YMB::Weapons
