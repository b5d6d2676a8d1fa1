#pragma once
// The namespace "pc" of lib: scripts read and steer the player through the
// player record and the weapon records of the game state, never through the
// player task. The effects show in the player's next frame.

#include "app/state/Square.h"
#include "script/runtime/objects/Class.h"
#include "script/runtime/values/Any.h"

namespace YMB::Script {

// The script keys of the twelve buttons, in button order.
inline constexpr const char* kButtonKeys[12] = {"left", "right", "up",  "down", "jump", "shot",
                                                "enter", "end",  "rew", "ff",   "A",    "B"};

// The hit box in world coordinates (turned over under reversed gravity).
Square PlayerCollisionSquare();
// The hit-box centre, x mirrored by the facing.
int PlayerHitCenterX();
int PlayerHitCenterY();

// A new Map of the twelve states under their keys.
moss::AnyRef ButtonMap(const int* states);
// Stores eleven states from the Map (every key but "down"); a key the Map
// lacks stores 0 and leaves the runtime's conversion error pending.
void StoreButtonMap(const moss::Any& map, int* states);

// Weapon w's energy, 0.0 outside 0..11; a store outside does nothing.
float WeaponEnergy(int weapon);
void SetWeaponEnergy(int weapon, float energy);

void DefinePlayerFunctions(moss::Class& pc);

}  // namespace YMB::Script
