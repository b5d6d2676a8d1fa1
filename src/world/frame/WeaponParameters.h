#pragma once
// Character 2's weapon records come from its weapon scripts: at stage set-up
// each weapon's script shot is made with a request map and answers a map of
// parameters.

#include "app/state/PlayerState.h"
#include "script/runtime/values/Any.h"

namespace YMB::World {

// {"on_weapon_param_initialized": weapon}, a fresh map no script has seen.
moss::AnyRef WeaponParameterRequest(int weapon);

// Fills the weapon's record from the parameters: charge_consum and
// chargeFrames both from "charge_consum", consum from "consum", "maxblid". A
// missing key, or a cost that is no finite number, reads 0; the integer
// conversions saturate. Parameters that are no map leave the record as it
// was, with one log line naming the weapon.
void FillWeaponRecord(int weapon, const moss::Any& parameters, WeaponRecord& record);

}  // namespace YMB::World
