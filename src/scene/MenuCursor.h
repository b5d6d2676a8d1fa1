#pragma once
// The weapon menu's cursor rules. The cursor is the current weapon itself:
// weapons 0..5 form the left column, 6..11 the right one, and 12 is the energy
// tank entry below the right column. A move searches in its direction and
// stops at the first owned weapon, at 0 or below, or at 12 or above; weapon 0
// and the tank are always places to rest.

#include <array>

#include "app/state/PlayerKind.h"

namespace YMB::Menu {

inline constexpr int kWeaponCount = 12;
inline constexpr int kTankEntry = 12;

enum class CursorMove { Up, Down, OtherColumn };

using OwnedWeapons = std::array<bool, kWeaponCount>;

// The cursor after one move. The second character has a single weapon row: up and down
// toggle between weapon 0 and the tank, and the other column does not move.
// Moving to the other column keeps the row as nearly as it can (the row
// itself, then one above, one below, two above, ...) and stays put when that
// column holds no owned weapon; the tank entry has no other column.
int MoveCursor(int cursor, CursorMove move, const OwnedWeapons& owned, PlayerKind character);

}  // namespace YMB::Menu
