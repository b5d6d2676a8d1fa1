#pragma once
// The defence tables and their writers: a defence type fills the main table
// (and for most types the guard factors) with one of the fixed patterns, then
// adjusts it for the bosses that need their own numbers; the boss types fill
// the second table; the per-weapon forms set single columns, keeping what the
// caller leaves out. The damage rule reads the tables through GuardFactor.

#include <array>

#include "app/state/PlayerKind.h"
#include "enemy/EnemyScriptFields.h"

namespace YMB::Enemy {

// Who the tables are filled for: the adjustments depend on the enemy's kind
// and life and on the character being played (c_cruel comes from the fields).
struct DefenceOwner {
  int kind = 0;
  int life = 0;
  PlayerKind player = PlayerKind::First;
};

// The weapon column of a shot kind (0..9), or -1 for the kinds of no column.
int WeaponColumn(int kind);

// The damage factor for a shot kind; 1.0 for the kinds of no column and for
// kinds outside the tables.
float GuardFactor(const ScriptFields& fields, int shotKind);

// Codes 0..12; other codes change nothing.
void SetDefenceType(ScriptFields& fields, int code, const DefenceOwner& owner);
// Codes 0..6 fill the second table and the factors; other codes change nothing.
void SetDefenceTypeBoss(ScriptFields& fields, int code, const DefenceOwner& owner);
// Codes 0..7 set the factors only; other codes change nothing.
void SetDefenceTypeStrong(ScriptFields& fields, int code, const DefenceOwner& owner);

// Ten values in column order; kKeepDefence keeps that column's entries.
void SetDefences(ScriptFields& fields, const std::array<int, kGuardColumns>& values);
// Ten factors in column order; kKeepGuard keeps that factor.
void SetGuards(ScriptFields& fields, const std::array<float, kGuardColumns>& values);
// Every main entry whose last digit is `column` (11 excepted) takes `value`;
// a column outside 0..9 changes nothing.
void SetDefenceGroup(ScriptFields& fields, int column, int value);

// The second table's values for columns 0, 1, 2, 3, 4 and 8.
struct DefenceRows {
  int column0 = 0;
  int column1 = 0;
  int column2 = 0;
  int column3 = 0;
  int column4 = 0;
  int column8 = 0;
};
// Fills the second table by columns: 5, 6 and 7 and entry 11 read 0, the
// kinds of no column stay.
void FillDefenceRows(ScriptFields& fields, const DefenceRows& rows);

}  // namespace YMB::Enemy
