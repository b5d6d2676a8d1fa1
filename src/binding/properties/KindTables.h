#pragma once
// The property tables of the kinds, each defined in its own file here.

#include "binding/properties/PropertyTable.h"
#include "effect/BgScript.h"
#include "enemy/EnemyScript.h"
#include "enemy/EnemyShotScript.h"
#include "effect/ParticleScript.h"
#include "player/shot/PlayerShotScript.h"

namespace YMB::Binding {

template <>
const PropertyRows<ParticleObject>& KindProperties<ParticleObject>();
template <>
const PropertyRows<BgObject>& KindProperties<BgObject>();
template <>
const PropertyRows<EnemyObject>& KindProperties<EnemyObject>();
template <>
const PropertyRows<PlayerShotObject>& KindProperties<PlayerShotObject>();
template <>
const PropertyRows<EnemyShotObject>& KindProperties<EnemyShotObject>();

}  // namespace YMB::Binding
