#pragma once
// The fixed enemy sets some background effect codes place once per room:
// kinds at screen positions, moved toward the room being entered.

#include <span>

namespace YMB::Background {

struct FixedEnemy {
  int kind;
  int x;  // screen position
  int y;
};

// The move a set makes in each transition game mode (7 left, 8 right, 9 up, 10 down).
struct SetMove {
  int left = 0;
  int right = 0;
  int up = 0;
  int down = 0;
};

struct FixedEnemySet {
  int code;
  std::span<const FixedEnemy> enemies;
  SetMove move;
};

// The set of an effect code, or null when the code has none.
const FixedEnemySet* FindFixedEnemySet(int code);

}  // namespace YMB::Background
