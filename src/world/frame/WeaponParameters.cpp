/*
 * Builds the request that asks a weapon script for its parameters and copies the answer into the
 * weapon's record. Lookups go by interned key, and values that cannot serve as a cost are turned
 * into 0 before they are stored.
 */
#include "world/frame/WeaponParameters.h"

#include <cmath>

#include "app/Log.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/values/String.h"

namespace YMB::World {
namespace {

moss::AnyRef Lookup(moss::Map* map, const char* key) {
  if (map == nullptr) return moss::AnyRef(moss::null_value());
  return map->find_value(moss::make_interned(key));
}

// A script's number as a cost: what is not a finite number reads 0.
double FiniteCost(const moss::Any& value) {
  // NaN and infinity are stopped here, since either would spread through later sums made with the
  // cost.
  const double cost = value.to_f();
  return std::isfinite(cost) ? cost : 0.0;
}

}  // namespace

moss::AnyRef WeaponParameterRequest(int weapon) {
  moss::AnyRef request = moss::make_map();
  moss::as_map(request)->insert(moss::make_interned("on_weapon_param_initialized"), moss::Any(weapon));
  return request;
}

void FillWeaponRecord(int weapon, const moss::Any& parameters, WeaponRecord& record) {
  moss::Map* map = moss::as_map(parameters);
  if (map == nullptr) {
    Log::Info("weapon parameters", "weapon %d: its script gave no parameter map; the record is kept", weapon);
    return;
  }
  const moss::AnyRef charge = Lookup(map, "charge_consum");
  record.charge_consum = FiniteCost(charge);
  // One script value fills two fields: 2.5 is kept whole as the cost, while the frame count takes
  // its integer conversion.
  record.chargeFrames = charge.to_i();
  record.consum = FiniteCost(Lookup(map, "consum"));
  record.maxblid = Lookup(map, "maxblid").to_i();
}

}  // namespace YMB::World
