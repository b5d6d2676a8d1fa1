// The weapon menu's cursor rules as a table, and the rule that the cursor only
// rests on owned weapons, weapon 0 and the tank.
#include "scene/MenuCursor.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace YMB::Menu {
namespace {

// The braces start the whole array as false, so exactly the listed weapons end up owned; order and
// repeats in the list make no difference.
OwnedWeapons Owning(std::initializer_list<int> weapons) {
  OwnedWeapons owned{};
  for (int weapon : weapons) owned[static_cast<unsigned>(weapon)] = true;
  return owned;
}

// Bit n of the mask stands for weapon n: mask 133 is 1 + 4 + 128, so it gives weapons 0, 2 and 7.
// The shift binds tighter than the &, so each pass tests one bit.
OwnedWeapons FromMask(int mask) {
  OwnedWeapons owned{};
  for (int weapon = 0; weapon < kWeaponCount; ++weapon) owned[static_cast<unsigned>(weapon)] = (mask >> weapon & 1) != 0;
  return owned;
}

// One row of the table: MoveCursor gets the cursor, the move, the owned weapons and the character,
// and must return the expected entry.
struct Case {
  const char* what;
  OwnedWeapons owned;
  int cursor;
  CursorMove move;
  PlayerKind character;
  int expected;
};

// Entries 0 to 5 form the left column, 6 to 11 the right one, and 12 is the tank. A move passes
// over unowned weapons: up from 0 wraps to the foot of the left column and passes 5, 4 and 3
// before it stops at 2.
TEST(MenuCursorTest, MovesFollowTheColumnsAndTheTank) {
  const OwnedWeapons sparse = Owning({0, 2, 7});
  // With nothing owned on the right, the tank links to the left column instead: up from it gives 3
  // here, but 7 with the sparse set.
  const OwnedWeapons leftOnly = Owning({0, 3});
  const OwnedWeapons none{};
  const Case cases[] = {
      {"up from 0 skips 5, 4, 3", sparse, 0, CursorMove::Up, PlayerKind::First, 2},
      {"up from 7 leaves the right column for the tank", sparse, 7, CursorMove::Up, PlayerKind::First, 12},
      {"right from 2 tries 8, then 7", sparse, 2, CursorMove::OtherColumn, PlayerKind::First, 7},
      {"left from 7 tries 1, then 0", sparse, 7, CursorMove::OtherColumn, PlayerKind::First, 0},
      {"up from 2 reaches 0", sparse, 2, CursorMove::Up, PlayerKind::First, 0},
      {"down from 2 wraps to 0 with a right weapon", sparse, 2, CursorMove::Down, PlayerKind::First, 0},
      {"down from 7 reaches the tank", sparse, 7, CursorMove::Down, PlayerKind::First, 12},
      {"down from the tank wraps to the first right weapon", sparse, 12, CursorMove::Down, PlayerKind::First, 7},
      {"up from the tank climbs the right column", sparse, 12, CursorMove::Up, PlayerKind::First, 7},
      {"without a right weapon up from 0 is the tank", leftOnly, 0, CursorMove::Up, PlayerKind::First, 12},
      {"without a right weapon up from the tank climbs the left column", leftOnly, 12, CursorMove::Up, PlayerKind::First, 3},
      {"without a right weapon down from 3 is the tank", leftOnly, 3, CursorMove::Down, PlayerKind::First, 12},
      {"without a right weapon down from the tank is 0", leftOnly, 12, CursorMove::Down, PlayerKind::First, 0},
      {"right with an empty right column stays", leftOnly, 3, CursorMove::OtherColumn, PlayerKind::First, 3},
      {"the tank has no other column", sparse, 12, CursorMove::OtherColumn, PlayerKind::First, 12},
      {"the other column prefers the row above", Owning({0, 6, 10}), 2, CursorMove::OtherColumn, PlayerKind::Third, 6},
      {"then the row below", Owning({0, 9, 11}), 2, CursorMove::OtherColumn, PlayerKind::Third, 9},
      {"nothing owned: up from 0 is the tank", none, 0, CursorMove::Up, PlayerKind::Third, 12},
      {"character 1: up from 0 is the tank", sparse, 0, CursorMove::Up, PlayerKind::Second, 12},
      {"character 1: down from the tank is 0", sparse, 12, CursorMove::Down, PlayerKind::Second, 0},
      {"character 1: any other weapon goes to the tank", sparse, 5, CursorMove::Down, PlayerKind::Second, 12},
      {"character 1: no other column", sparse, 0, CursorMove::OtherColumn, PlayerKind::Second, 0},
  };
  // All rows fail on this same line, so the text of the row is what tells them apart.
  for (const Case& c : cases) EXPECT_EQ(MoveCursor(c.cursor, c.move, c.owned, c.character), c.expected) << c.what;
}

TEST(MenuCursorTest, NeverRestsOnAnUnownedWeaponOtherThanZeroAndTheTank) {
  // The range check comes before the lookup, so an entry outside the weapons never indexes the
  // array. Entry 0 and the tank pass whatever is owned.
  const auto rests = [](const OwnedWeapons& owned, int cursor) {
    return cursor == 0 || cursor == kTankEntry || (cursor > 0 && cursor < kWeaponCount && owned[static_cast<unsigned>(cursor)]);
  };
  // Runs through each combination of owned weapons, including those without weapon 0, where the
  // cursor may still stand on 0.
  for (int mask = 0; mask < 1 << kWeaponCount; ++mask) {
    const OwnedWeapons owned = FromMask(mask);
    for (PlayerKind character : {PlayerKind::First, PlayerKind::Second, PlayerKind::Third}) {
      for (int cursor = 0; cursor <= kTankEntry; ++cursor) {
        // Moves start only from entries the cursor may rest on. As each such move must end on
        // another, no chain of moves can leave the allowed entries.
        if (!rests(owned, cursor)) continue;
        for (CursorMove move : {CursorMove::Up, CursorMove::Down, CursorMove::OtherColumn}) {
          const int moved = MoveCursor(cursor, move, owned, character);
          // An ASSERT ends the test at the first bad move, so one broken rule does not print
          // thousands of failures.
          ASSERT_TRUE(rests(owned, moved)) << "owned mask " << mask << ", cursor " << cursor << ", move "
                                           << static_cast<int>(move) << ", character " << ToInt(character) << " -> " << moved;
        }
      }
    }
  }
}

TEST(MenuCursorTest, CharacterOneTogglesBetweenZeroAndTheTank) {
  // All weapon bits set, so weapons are there to stop at, and still the four steps give 12, 0, 12,
  // 0.
  const OwnedWeapons all = FromMask((1 << kWeaponCount) - 1);
  int cursor = 0;
  for (int step = 0; step < 4; ++step) {
    cursor = MoveCursor(cursor, step % 2 == 0 ? CursorMove::Up : CursorMove::Down, all, PlayerKind::Second);
    EXPECT_EQ(cursor, step % 2 == 0 ? 12 : 0);
  }
}

}  // namespace
}  // namespace YMB::Menu
