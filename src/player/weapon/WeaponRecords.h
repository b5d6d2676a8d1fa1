#pragma once
// The twelve weapon records: how a new game fills them, how a spawning shot
// spends energy, and the gates the firing routine asks. The records live in
// the game state (PlayerState::weaponRecords); every index is checked here, so
// a current weapon outside 0..11 fires nothing and spends nothing.

#include "app/state/PlayerKind.h"
#include "app/state/PlayerState.h"

namespace moss {
class Any;
}

namespace YMB {
class ICtx;
}

namespace YMB::Weapons {

inline constexpr double kFullEnergy = 28.0;
inline constexpr int kCompanionWeapon = 11;  // fires without energy for characters 0 and 1

// The record of a weapon, or nullptr outside 0..11.
WeaponRecord* Find(int weapon);
// The record of the weapon the player holds, or nullptr when none is held.
WeaponRecord* Current();

// Shot numbers of a weapon's normal form (0..11) and charged form (100..111).
bool IsNormalShotNumber(int num);
bool IsChargedShotNumber(int num);
// The creation argument of a scripted shot that only delivers an event to a
// weapon script ({"on_weapon_changed": true} or, without that key,
// {"on_weapon_param_initialized": w}): such a shot is never a weapon shot.
bool IsEventArgument(const moss::Any& argument);

// Subtracts from the energy, never below 0.0.
void Spend(WeaponRecord& record, double amount);
// The same on weapon `weapon`'s record; nothing outside 0..11.
void SpendFrom(int weapon, double amount);

// What a shot entering the world tells the spending rule.
struct SpawnedShot {
  int num = 0;                  // c_num
  bool weaponShot = false;      // the shot class's weapon-shot test
  bool usesKindScript = false;  // driven by a per-kind (weapon) script
};
// Spends the current weapon's consum (normal form) or charge_consum (charged
// form) for a weapon shot; character 0's built-in 108 spends nothing while the
// weapon-8 parent task (priority 14) lives.
void SpendAtSpawn(ICtx& ctx, const SpawnedShot& shot);

// The new-game table: weapon 0 owned, 1..11 not, every energy full; for
// characters 0 and 1 the limits and costs of weapons 0..10 (see the table in
// the source). Character 2 keeps what its weapon scripts give.
void ResetForNewGame(PlayerKind kind);

// A normal shot may be fired: consum <= energy and energy > 0, except weapon 0
// (and weapon 11 for characters 0 and 1), which always may.
bool CanFireNormalShot(PlayerKind kind, int weapon);
// A charged shot may be fired on release: the weapon has a charged form
// (chargeFrames != 0) and charge_consum <= energy.
bool CanFireChargedShot(int weapon);

}  // namespace YMB::Weapons
