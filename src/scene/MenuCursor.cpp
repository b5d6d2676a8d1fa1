/*
 * Works out where the weapon menu's cursor goes for one move, without keeping any state. Entries 0
 * to 5 form the left column, the weapons from 6 on the right one, and kTankEntry lies below them.
 * Vertical moves step until StopsAt() accepts an entry, while the sideways move searches outward
 * from the same row.
 */
#include "scene/MenuCursor.h"

namespace YMB::Menu {
namespace {

constexpr int kColumnHeight = 6;

bool IsOwned(const OwnedWeapons& owned, int weapon) {
  return weapon >= 0 && weapon < kWeaponCount && owned[static_cast<unsigned>(weapon)];
}

bool AnyRightOwned(const OwnedWeapons& owned) {
  for (int weapon = kColumnHeight; weapon < kWeaponCount; ++weapon)
    if (owned[static_cast<unsigned>(weapon)]) return true;
  return false;
}

int FirstRightOwned(const OwnedWeapons& owned) {
  for (int weapon = kColumnHeight; weapon < kWeaponCount; ++weapon)
    if (owned[static_cast<unsigned>(weapon)]) return weapon;
  return 0;
}

// Entry 0 and the tank are accepted even when nothing is owned, which is what guarantees that the
// loops in MoveUp() and MoveDown() end.
bool StopsAt(const OwnedWeapons& owned, int cursor) {
  return cursor <= 0 || cursor >= kTankEntry || IsOwned(owned, cursor);
}

int MoveUp(int cursor, const OwnedWeapons& owned) {
  const bool rightOwned = AnyRightOwned(owned);
  if (cursor < kColumnHeight) {
    // With a right weapon the left column loops on itself; else through the tank.
    do {
      --cursor;
      if (cursor < 0) cursor = rightOwned ? kColumnHeight - 1 : kTankEntry;
    } while (!StopsAt(owned, cursor));
    return cursor;
  }
  do {
    --cursor;
    // Leaving the right column upward wraps to the tank; without a right
    // weapon the search runs on up the left column.
    if (cursor < kColumnHeight && rightOwned) cursor = kTankEntry;
  } while (!StopsAt(owned, cursor));
  return cursor;
}

int MoveDown(int cursor, const OwnedWeapons& owned) {
  if (cursor < kColumnHeight) {
    const bool rightOwned = AnyRightOwned(owned);
    do {
      ++cursor;
      if (cursor > kColumnHeight - 1) cursor = rightOwned ? 0 : kTankEntry;
    } while (!StopsAt(owned, cursor));
    return cursor;
  }
  do {
    ++cursor;
    // Going down from the tank returns to the first owned right weapon, or to entry 0 when there
    // is none.
    if (cursor > kTankEntry) cursor = FirstRightOwned(owned);
  } while (!StopsAt(owned, cursor));
  return cursor;
}

int MoveToOtherColumn(int cursor, const OwnedWeapons& owned) {
  if (cursor < 0 || cursor >= kTankEntry) return cursor;
  const bool fromLeft = cursor < kColumnHeight;
  // Starts on the same row and widens by one each round, trying above before below. From 2 the
  // order is 8, 7, 9, 6, 10, 11; if none is owned the cursor stays. Entry 0 gets no exception here
  // and must be owned.
  const int target = fromLeft ? cursor + kColumnHeight : cursor - kColumnHeight;
  const int first = fromLeft ? kColumnHeight : 0;
  const int last = first + kColumnHeight - 1;
  for (int distance = 0;; ++distance) {
    const int above = target - distance;
    const int below = target + distance;
    const bool aboveInColumn = above >= first;
    const bool belowInColumn = below <= last;
    if (!aboveInColumn && !belowInColumn) return cursor;
    if (aboveInColumn && IsOwned(owned, above)) return above;
    if (belowInColumn && IsOwned(owned, below)) return below;
  }
}

}  // namespace

int MoveCursor(int cursor, CursorMove move, const OwnedWeapons& owned, PlayerKind character) {
  // The second character has a single weapon row.
  if (character == PlayerKind::Second) {
    if (move == CursorMove::OtherColumn) return cursor;
    // Up and down both switch between entry 0 and the tank, whatever is owned.
    return cursor == kTankEntry ? 0 : kTankEntry;
  }
  switch (move) {
    case CursorMove::Up:
      return MoveUp(cursor, owned);
    case CursorMove::Down:
      return MoveDown(cursor, owned);
    case CursorMove::OtherColumn:
      return MoveToOtherColumn(cursor, owned);
  }
  return cursor;
}

}  // namespace YMB::Menu
