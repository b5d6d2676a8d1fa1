#pragma once
// The defence tables' writers the script natives use: a defence type fills
// the table (and for some types the guard factors) with one of the fixed
// patterns; the per-weapon forms set single columns, keeping what the script
// leaves out.

#include <array>

#include "app/state/PlayerKind.h"
#include "enemy/EnemyScriptFields.h"

namespace YMB::Enemy {

// The weapon column of a shot kind (0..9), or -1 for the kinds of no column.
int WeaponColumn(int kind);

// Codes 0 invincible, 1 through, 2 plain, 3 boss, 4 normal, 5 strong; other
// codes change nothing. player kind Third takes its own factors.
void SetDefenceType(ScriptFields& fields, int code, PlayerKind playerKind);
// Ten values in column order; kKeepDefence keeps that column's entries.
void SetDefences(ScriptFields& fields, const std::array<int, kGuardColumns>& values);
// Ten factors in column order; kKeepGuard keeps that factor.
void SetGuards(ScriptFields& fields, const std::array<float, kGuardColumns>& values);

}  // namespace YMB::Enemy
