#pragma once
// The enemy-only properties, in their registration order: for each field of
// the enemy's script fields a getter c_<name> and a setter set_c_<name>
// (registered setter first). Bool fields store true only for true; c_next_end
// keeps the low 16 bits and reads back sign-extended.

#include <array>
#include <cstdint>
#include <variant>

#include "enemy/EnemyScriptFields.h"

namespace YMB::Action {

struct EnemyField {
  const char* name;  // without the c_ prefix
  std::variant<int Enemy::ScriptFields::*, bool Enemy::ScriptFields::*, std::int16_t Enemy::ScriptFields::*,
               WrappingInt Enemy::ScriptFields::*>
      field;
};

inline constexpr int kEnemyFieldCount = 52;
const std::array<EnemyField, kEnemyFieldCount>& EnemyFields();

// The field's value as a script reads it: bools as 0 or 1.
int ReadEnemyField(const Enemy::ScriptFields& fields, const EnemyField& field);
// Stores a script's Int; for a bool field only `isTrue` counts.
void WriteEnemyField(Enemy::ScriptFields& fields, const EnemyField& field, int value, bool isTrue);

// The enemy's before-state hook, run before c_set_up every frame: what to send.
struct BattleEvents {
  bool sendWin = false;
  bool sendCruel = false;
};
// cruelSent is the script driver's own once-only mark for c_on_cruel.
BattleEvents StepBattleState(Enemy::ScriptFields& fields, int life, int count, int playerLife, bool& cruelSent);

}  // namespace YMB::Action
