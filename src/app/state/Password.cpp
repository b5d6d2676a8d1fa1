#include "app/state/Password.h"

#include "app/state/GameState.h"
#include "app/state/Progress.h"

namespace YMB::Progress {

namespace {

constexpr int kStoryMode = -1;  // the second of group E is the story flag

enum PairCell : int { kBoth, kFirstOnly, kSecondOnly, kNeither };

struct PairGroup {
  int first;
  int second;
  int cells[4];   // indexed by PairCell
  int follower;   // a weapon marked together with the second one, or 0
};

constexpr PairGroup kGroups[5] = {
    {5, 6, {0, 13, 6, 1}, 0},
    {7, 4, {3, 14, 9, 2}, 10},
    {1, 8, {10, 11, 16, 4}, 9},
    {2, 3, {25, 24, 31, 18}, 0},
    {11, kStoryMode, {32, 21, 20, 26}, 0},
};

// Count cells by the number of owned key weapons (plus story mode).
constexpr int kCountCells[8] = {34, 5, 7, 8, 12, 15, 17, 19};
constexpr int kLateCountCells[3] = {22, 28, 23};    // 8, 9, 10 with flag C
constexpr int kEarlyCountCells[3] = {27, 29, 30};   // 8, 9, 10 without it
constexpr int kMarksInAGrid = 6;

bool Owned(int weapon) { return State().player.weaponRecords[static_cast<std::size_t>(weapon)].owned != 0; }

bool InGroup(int second) { return second == kStoryMode ? State().shell.progressFlags.storyMode != 0 : Owned(second); }

int CountCell(int count, bool late) {
  if (count < 8) return kCountCells[count];
  return (late ? kLateCountCells : kEarlyCountCells)[count - 8];
}

bool AllKeyWeapons(const bool (&owned)[12]) {
  for (int weapon = 1; weapon <= 8; ++weapon)
    if (!owned[weapon]) return false;
  return true;
}

// Fills a cleared grid from the current progress.
void MakeGrid(PasswordGrid& grid) {
  int count = State().shell.progressFlags.storyMode ? 1 : 0;
  for (int weapon : {1, 2, 3, 4, 5, 6, 7, 8, 11}) count += Owned(weapon) ? 1 : 0;
  if (State().stage.number > 13) State().shell.progressFlags.flagC = 1;
  grid[static_cast<std::size_t>(CountCell(count, State().shell.progressFlags.flagC != 0))] = 1;
  for (const PairGroup& group : kGroups) {
    const bool first = Owned(group.first), second = InGroup(group.second);
    const PairCell cell = first ? (second ? kBoth : kFirstOnly) : (second ? kSecondOnly : kNeither);
    grid[static_cast<std::size_t>(group.cells[cell])] = 1;
  }
}

}  // namespace

void MakePassword(PasswordGrid& grid, int atStart) {
  grid.fill(0);
  if (atStart == 1 && State().stage.number < 2) return;
  MakeGrid(grid);
  // The game over shows only a grid the password screen takes back: one
  // that encodes nothing (no key weapon, no story mode) is refused there, so
  // it is not shown, as before stage 2.
  if (atStart == 1 && DecodePassword(grid) <= 0) grid.fill(0);
}

int DecodePassword(const PasswordGrid& grid) {
  const auto marked = [&grid](int cell) { return grid[static_cast<std::size_t>(cell)] != 0; };
  int marks = 0;
  for (int cell = 0; cell < 36; ++cell) marks += marked(cell) ? 1 : 0;
  // Every cell but 33 and 35 belongs to a group or counts; six marks with one
  // per group leave exactly one count cell.
  if (marks != kMarksInAGrid || marked(33) || marked(35)) return 0;

  bool owned[12] = {};
  Flags decoded;
  for (const PairGroup& group : kGroups) {
    int found = -1;
    for (int cell = kBoth; cell <= kNeither; ++cell) {
      if (!marked(group.cells[cell])) continue;
      if (found != -1) return 0;
      found = cell;
    }
    if (found == -1) return 0;
    if (found == kBoth || found == kFirstOnly) owned[group.first] = true;
    if (found == kBoth || found == kSecondOnly) {
      if (group.second == kStoryMode) decoded.storyMode = 1;
      else owned[group.second] = true;
      if (group.follower) owned[group.follower] = true;
    }
  }
  for (int cell : kLateCountCells) {
    if (!marked(cell)) continue;
    if (!AllKeyWeapons(owned)) return 0;
    decoded.flagC = 1;
  }
  if (AllKeyWeapons(owned)) decoded.flagD = 1;
  return MaskOf(owned, decoded);
}

}  // namespace YMB::Progress
