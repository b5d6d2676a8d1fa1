/*
 * Checks the password grid, which stores the player's progress as six marks among 36 cells.
 * MakePassword reads the owned weapons, flags and stage number from the global state and fills a
 * grid. DecodePassword turns a grid into a bit mask, or 0 if it refuses the grid, and leaves the
 * state as it was. SetBits and GetBits carry such a mask into and out of the state. The fixture
 * sets the fields involved before each test.
 */
#include "app/state/Password.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/state/GameState.h"
#include "app/state/Progress.h"

namespace YMB {
namespace {

using Progress::PasswordGrid;

class PasswordTest : public ::testing::Test {
 protected:
  // Weapon 0 alone counts as nothing cleared, and stage 5 is far enough on for a password to be
  // given.
  PasswordTest() {
    State().player.weaponRecords = {};
    State().player.weaponRecords[0].owned = 1;
    State().shell.progressFlags = Progress::Flags{};
    State().stage.number = 5;
  }

  static void Own(std::initializer_list<int> weapons) {
    for (int weapon : weapons) State().player.weaponRecords[static_cast<std::size_t>(weapon)].owned = 1;
  }

  // Reads all 36 cells, so a grid passed here must have its unmarked cells filled in too.
  static std::set<int> Marked(const PasswordGrid& grid) {
    std::set<int> cells;
    for (int cell = 0; cell < 36; ++cell)
      if (grid[static_cast<std::size_t>(cell)]) cells.insert(cell);
    return cells;
  }

  static PasswordGrid GridOf(std::initializer_list<int> cells) {
    PasswordGrid grid{};
    for (int cell : cells) grid[static_cast<std::size_t>(cell)] = 1;
    return grid;
  }
};

TEST_F(PasswordTest, NothingOwnedMarksTheNeitherCellsAndCountZero) {
  PasswordGrid grid;
  Progress::MakePassword(grid, 0);
  EXPECT_EQ(Marked(grid), (std::set<int>{1, 2, 4, 18, 26, 34}));
}

TEST_F(PasswordTest, EverythingOwnedLateInTheGameMarksTheBothCells) {
  Own({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  State().shell.progressFlags.storyMode = 1;
  State().stage.number = 14;
  PasswordGrid grid;
  Progress::MakePassword(grid, 0);
  EXPECT_EQ(Marked(grid), (std::set<int>{0, 3, 10, 23, 25, 32}));
  // Making a password also writes to the state: with everything owned at stage 14 it sets flagC.
  EXPECT_EQ(State().shell.progressFlags.flagC, 1);
}

TEST_F(PasswordTest, NoPasswordBeforeStageTwoAtTheStart) {
  Own({1});
  // Weapon 1 would be progress enough, so the empty grid comes from the stage number. With
  // argument 0 stage 1 does not hold the marks back.
  State().stage.number = 1;
  PasswordGrid grid;
  Progress::MakePassword(grid, 1);
  EXPECT_TRUE(Marked(grid).empty());
  Progress::MakePassword(grid, 0);
  EXPECT_EQ(Marked(grid).size(), 6u);
}

// The game over never shows a grid the password screen refuses: a progress
// that encodes nothing shows no marks, any other shows a grid taken back.
TEST_F(PasswordTest, TheGameOversGridIsEmptyOrTakenBack) {
  struct Case {
    std::vector<int> owned;
    bool story;
    bool shown;
  };
  const Case cases[] = {
      {{}, false, false},       // nothing cleared
      {{9, 10}, false, false},  // weapons the grid cannot tell
      {{}, true, true},         // story mode alone is progress
      {{6}, false, true},
      {{11}, false, true},
  };
  for (const Case& c : cases) {
    State().player.weaponRecords = {};
    State().player.weaponRecords[0].owned = 1;
    for (int weapon : c.owned) State().player.weaponRecords[static_cast<std::size_t>(weapon)].owned = 1;
    State().shell.progressFlags.storyMode = c.story ? 1 : 0;
    // Stage 4 is past the early limit, so an empty grid here is due to the progress alone.
    State().stage.number = 4;
    PasswordGrid grid;
    Progress::MakePassword(grid, 1);
    EXPECT_EQ(!Marked(grid).empty(), c.shown) << "story " << c.story << ", " << c.owned.size() << " weapons";
    if (c.shown) {
      EXPECT_GT(Progress::DecodePassword(grid), 0);
    }
    // The clear screen's grid (argument 0) is made whatever it encodes.
    Progress::MakePassword(grid, 0);
    EXPECT_EQ(Marked(grid).size(), 6u);
  }
}

TEST_F(PasswordTest, MalformedGridsDecodeToZeroAndChangeNothing) {
  // Gives the state something to lose, so a decode that wrote its zero result back would show.
  State().shell.progressFlags.flagB = 1;
  Own({3});
  const PasswordGrid grids[] = {
      GridOf({1, 2, 4, 18, 26, 33}),      // a cell outside the layout
      GridOf({1, 2, 4, 18, 26, 35}),      // the other one
      GridOf({1, 2, 4, 18, 26, 34, 5}),   // seven marks
      GridOf({1, 2, 4, 18, 26}),          // five
      GridOf({1, 13, 4, 18, 26, 34}),     // two cells of one group
      GridOf({1, 2, 4, 18, 34, 5}),       // two count cells, group E empty
      GridOf({1, 2, 4, 18, 26, 22}),      // a late count without weapons 1 to 8
      GridOf({1, 2, 4, 18, 26, 34}),      // valid, but it encodes nothing
      PasswordGrid{},
  };
  for (const PasswordGrid& grid : grids) EXPECT_EQ(Progress::DecodePassword(grid), 0);
  EXPECT_EQ(State().shell.progressFlags.flagB, 1);
  EXPECT_EQ(State().player.weaponRecords[3].owned, 1);
}

// One progress and the mask it must come back as. Weapon n is bit n - 1: weapons 5 and 6 give
// 0x010 | 0x020 = 0x030, weapons 2 and 11 give 0x002 | 0x400 = 0x402.
struct RoundTrip {
  std::vector<int> owned;
  bool story;
  int stage;
  int expectedMask;
};

TEST_F(PasswordTest, MadeGridsDecodeBackToTheirProgress) {
  // Owning weapons 1 to 8 adds the flag D bit. With weapon 11 as well, stage 20 adds the flag C
  // bit, which the same weapons at stage 3 do not give.
  const RoundTrip trips[] = {
      {{1}, false, 3, 0x001},
      {{5, 6}, false, 3, 0x030},
      {{2, 11}, true, 3, 0x402 | Progress::kStoryModeBit},
      {{8}, false, 3, 0x080 | 0x100},                     // weapon 9 follows weapon 8
      {{4}, false, 3, 0x008 | 0x200},                     // weapon 10 follows weapon 4
      {{9, 10}, false, 3, 0},                             // nothing they can be told by
      {{7, 3}, true, 3, 0x044 | Progress::kStoryModeBit},
      {{1, 2, 3, 4, 5, 6, 7, 8}, false, 3, 0x3FF | Progress::kFlagDBit},
      {{1, 2, 3, 4, 5, 6, 7, 8, 11}, false, 20, 0x7FF | Progress::kFlagCBit | Progress::kFlagDBit},
      {{1, 2, 3, 4, 5, 6, 7, 8, 11}, true, 3, 0x7FF | Progress::kStoryModeBit | Progress::kFlagDBit},
  };
  for (const RoundTrip& trip : trips) {
    State().player.weaponRecords = {};
    // The flags are reset each round because MakePassword may have set flagC in the round before.
    State().shell.progressFlags = Progress::Flags{};
    for (int weapon : trip.owned) State().player.weaponRecords[static_cast<std::size_t>(weapon)].owned = 1;
    State().shell.progressFlags.storyMode = trip.story ? 1 : 0;
    State().stage.number = trip.stage;
    PasswordGrid grid;
    Progress::MakePassword(grid, 1);
    EXPECT_EQ(Progress::DecodePassword(grid), trip.expectedMask) << "first weapon " << trip.owned.front();
  }
}

TEST_F(PasswordTest, SettingTheProgressItReportsChangesNothing) {
  for (int mask : {0, 0x7FF, 0x5A5 | Progress::kFlagBBit, 0xF7FF, 0x1234}) {
    Progress::SetBits(mask);
    const int bits = Progress::GetBits();
    // 0xF7FF is 16 bits without bit 11: bits 0 to 10 are the eleven weapons, which leaves 12 to 15
    // for the flags.
    EXPECT_EQ(bits, mask & 0xF7FF);
    Progress::SetBits(bits);
    EXPECT_EQ(Progress::GetBits(), bits);
  }
  Progress::SetBits(-1);  // bit 11 and the high bits are ignored
  EXPECT_EQ(Progress::GetBits(), 0xF7FF);
}

}  // namespace
}  // namespace YMB
