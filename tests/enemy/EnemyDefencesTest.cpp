/*
 * Checks how defence codes become per-shot defence entries and per-column guard factors, and how
 * those two combine into damage. A shot kind indexes the entries directly but reaches its factor
 * through a column. The main setter writes `defence`, the boss setter writes `defence2`, and both
 * write the same `guards`, so the order of calls decides which factors remain. Later tests cover
 * the strong setter, which leaves `defence` alone, and the low-level column writers with their
 * keep markers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemy/EnemyDefences.h"

namespace YMB::Enemy {
namespace {

// The damage the hit rule makes of an entry and a factor.
int Damage(const ScriptFields& fields, int shotKind, int attack) {
  // The entry is subtracted before the factor scales the result, so a negative entry raises
  // damage. Truncation goes toward zero: 1.5 becomes 1. Nothing clamps here, so an entry above the
  // attack gives a negative number.
  return static_cast<int>(std::trunc(static_cast<double>(GuardFactor(fields, shotKind)) *
                                     (static_cast<double>(attack) - fields.defence[static_cast<std::size_t>(shotKind)])));
}

// Builds fresh fields and applies one main defence code. `cruel` has to be set before the setter
// runs, because some kinds choose their values by it.
ScriptFields Typed(int code, int kind, PlayerKind player, bool cruel = false, int life = 10) {
  ScriptFields fields;
  fields.cruel = cruel;
  // The braces are positional: kind, life, player. Kind and life are both plain ints, so swapping
  // them would still compile.
  SetDefenceType(fields, code, {kind, life, player});
  return fields;
}

TEST(EnemyDefencesTest, GuardFactorColumns) {
  ScriptFields fields;
  // Column n holds n + 0.5, so no column holds 1.0 and a result of 1.0 means the kind has no
  // column. Kind 21 reads column 1 (1.5), while 10 and 11 read column 9 and 99 reads column 0,
  // against their last digits.
  for (int column = 0; column < kGuardColumns; ++column) fields.guards[column] = static_cast<float>(column) + 0.5f;
  const struct {
    int kind;
    float factor;
  } cases[] = {{9, 9.5f},  {10, 9.5f}, {11, 9.5f}, {19, 1.0f},  {99, 0.5f}, {100, 0.5f}, {109, 1.0f},
               {21, 1.5f}, {0, 0.5f},  {38, 8.5f}, {205, 1.0f}, {-5, 1.0f}, {199, 1.0f}, {200, 1.0f}};
  // Exact comparison works because halves are represented exactly in a float.
  for (const auto& c : cases) EXPECT_EQ(GuardFactor(fields, c.kind), c.factor) << c.kind;
}

// One entry and one factor per code and player kind, on a kind without
// adjustments: the patterns as the damage rule reads them.
TEST(EnemyDefencesTest, PatternsByCodeAndPlayerKind) {
  // Entry and factor are listed apart because kinds can share a column yet hold separate entries:
  // under code 3 for the third player, kinds 100 and 11 read 0.1 from columns 0 and 9.
  const struct {
    int code;
    PlayerKind player;
    int shotKind;
    int entry;
    float factor;
  } cases[] = {
      {0, PlayerKind::First, 20, 1000, 1.0f},      {1, PlayerKind::First, 20, -1000, 1.0f},
      {2, PlayerKind::Third, 20, 0, 1.0f},         {3, PlayerKind::First, 100, 1, 0.5f},
      {3, PlayerKind::Second, 100, 1, 0.5f},       {3, PlayerKind::Third, 100, 0, 0.1f},
      {3, PlayerKind::Third, 11, 0, 0.1f},         {4, PlayerKind::First, 13, 0, 0.5f},
      {4, PlayerKind::Third, 13, 0, 1.0f},         {5, PlayerKind::First, 10, 0, 0.1f},
      {5, PlayerKind::First, 20, 1000, 1.0f},      {5, PlayerKind::Second, 20, 3, 1.0f},
      {5, PlayerKind::Second, 99, 3, 1.0f},        {5, PlayerKind::First, 14, 1000, 0.1f},
      {5, PlayerKind::First, 13, 0, 0.5f},         {5, PlayerKind::Third, 15, 0, 0.1f},
      {6, PlayerKind::First, 16, 1000, 1.0f},      {6, PlayerKind::First, 17, -1000, 1.0f},
      {6, PlayerKind::First, 10, 0, 1.0f},         {7, PlayerKind::First, 14, 0, 1.0f},
      {7, PlayerKind::Third, 10, 0, 1.0f},         {8, PlayerKind::First, 20, -1, 1.0f},
      {8, PlayerKind::First, 99, -1, 1.0f},        {8, PlayerKind::First, 10, 0, 0.5f},
      {8, PlayerKind::First, 19, 0, 1.0f},         {9, PlayerKind::First, 23, -2, 0.5f},
      {10, PlayerKind::First, 23, 2000, 1.0f},     {11, PlayerKind::First, 17, 0, 1.0f},
      {12, PlayerKind::Second, 20, 1000, 1.0f},    {12, PlayerKind::First, 15, 0, 0.5f},
      {12, PlayerKind::Third, 10, 0, 1.0f},
  };
  for (const auto& c : cases) {
    const ScriptFields fields = Typed(c.code, 500, c.player);
    EXPECT_EQ(fields.defence[static_cast<std::size_t>(c.shotKind)], c.entry)
        << "code " << c.code << " player " << ToInt(c.player) << " kind " << c.shotKind;
    EXPECT_FLOAT_EQ(GuardFactor(fields, c.shotKind), c.factor)
        << "code " << c.code << " player " << ToInt(c.player) << " kind " << c.shotKind;
  }
}

TEST(EnemyDefencesTest, CodesThatKeepTheFactorsAndUnknownCodes) {
  for (int code : {0, 1, 2, 6, 10, 13, -1}) {
    ScriptFields fields;
    // 0.25 differs from the default 1.0, so a code that reset the factors would be caught as
    // surely as one that wrote its own.
    fields.guards.fill(0.25f);
    SetDefenceType(fields, code, {500, 10, PlayerKind::First});
    EXPECT_FLOAT_EQ(fields.guards[4], 0.25f) << code;
  }
  ScriptFields fields;
  // Code 13 is past the last pattern. The prefilled 7 shows that it leaves the entries alone too,
  // not just the factors.
  fields.defence.fill(7);
  SetDefenceType(fields, 13, {500, 10, PlayerKind::First});
  EXPECT_EQ(fields.defence[50], 7);
}

TEST(EnemyDefencesTest, BossDamageExamples) {
  // Kind 100 of attack 4 on the boss pattern: trunc(0.5 * (4 - 1)).
  EXPECT_EQ(Damage(Typed(3, 500, PlayerKind::First), 100, 4), 1);
  // One more than the plain boss pattern gives, as an entry of 0 under the same factor would:
  // trunc(0.5 * 4).
  EXPECT_EQ(Damage(Typed(3, 10200, PlayerKind::First), 100, 4), 2);
  // Player kind 1's weapon 0 chips at the strong pattern.
  EXPECT_EQ(Damage(Typed(5, 500, PlayerKind::Second), 0, 4), 1);
  // The same shot meets entry 1000 here: 1.0 * (4 - 1000) = -996. The second player's entry of 3
  // leaves 4 - 3 = 1.
  EXPECT_EQ(Damage(Typed(5, 500, PlayerKind::First), 0, 4), -996);
}

TEST(EnemyDefencesTest, BossKindAdjustments) {
  const ScriptFields k10210 = Typed(3, 10210, PlayerKind::First);
  EXPECT_EQ(k10210.defence[14], 1000);
  EXPECT_EQ(k10210.defence[25], 1000);
  // The plain boss pattern has 1 here for this player, so the kind's adjustment overwrites entries
  // that the pattern has already set.
  EXPECT_EQ(k10210.defence[100], 0);
  EXPECT_FLOAT_EQ(k10210.guards[2], 0.4f);

  const ScriptFields k10700 = Typed(3, 10700, PlayerKind::First);
  EXPECT_EQ(k10700.defence[104], 1000);
  EXPECT_EQ(k10700.defence[105], -2);
  EXPECT_FLOAT_EQ(k10700.guards[6], 3.0f);

  const ScriptFields plain11200 = Typed(3, 11200, PlayerKind::First);
  // Column 8 is split at 100: the lower entries get -1000, the upper ones 0. A writer that treats
  // the column as one group would break this.
  for (int i = 8; i < 100; i += 10) EXPECT_EQ(plain11200.defence[i], -1000) << i;
  for (int i = 108; i < 200; i += 10) EXPECT_EQ(plain11200.defence[i], 0) << i;
  EXPECT_EQ(plain11200.defence[15], -405);
  EXPECT_EQ(plain11200.defence[105], -405);
  // Cruel mode replaces entries as well as factors: 105 moves from -405 to -400, while 15 and 8
  // stay at 0.
  const ScriptFields cruel11200 = Typed(3, 11200, PlayerKind::First, true);
  EXPECT_EQ(cruel11200.defence[105], -400);
  EXPECT_EQ(cruel11200.defence[15], 0);
  EXPECT_EQ(cruel11200.defence[8], 0);

  EXPECT_FLOAT_EQ(Typed(3, 11300, PlayerKind::First).guards[3], 0.8f);
  EXPECT_FLOAT_EQ(Typed(3, 11300, PlayerKind::First, true).guards[3], 0.4f);
  EXPECT_FLOAT_EQ(Typed(3, 11415, PlayerKind::First).guards[4], 0.1f);
  EXPECT_FLOAT_EQ(Typed(3, 11420, PlayerKind::First).guards[4], 0.2f);  // the boss pattern's own
  // 11409 and 11420 lie on either side of 11415 and both read 0.2, so the 0.1 override must reach
  // neither.
  EXPECT_FLOAT_EQ(Typed(3, 11409, PlayerKind::First).guards[4], 0.2f);
  EXPECT_FLOAT_EQ(Typed(3, 12500, PlayerKind::First).guards[0], 0.5f);
  EXPECT_FLOAT_EQ(Typed(3, 12500, PlayerKind::Second).guards[0], 0.8f);
  EXPECT_FLOAT_EQ(Typed(3, 12500, PlayerKind::Second, true).guards[0], 0.6f);
  EXPECT_EQ(Typed(3, 12500, PlayerKind::First).defence[134], -5);
  // Player kind 2 takes factors only.
  const ScriptFields k40200 = Typed(3, 40200, PlayerKind::Third);
  EXPECT_FLOAT_EQ(k40200.guards[2], 1.3f);
  EXPECT_EQ(Typed(3, 10200, PlayerKind::Third).defence[100], 0);
  EXPECT_FLOAT_EQ(Typed(3, 10200, PlayerKind::Third).guards[2], 0.3f);
  // Life 29 and 28 straddle a threshold. At 29 column 1 is 2.0; at 28 the 2.0 is in column 6 and
  // column 1 drops to 0.5.
  EXPECT_FLOAT_EQ(Typed(3, 41700, PlayerKind::Third, false, 29).guards[1], 2.0f);
  EXPECT_FLOAT_EQ(Typed(3, 41700, PlayerKind::Third, false, 28).guards[6], 2.0f);
  EXPECT_FLOAT_EQ(Typed(3, 41700, PlayerKind::Third, false, 28).guards[1], 0.5f);
}

TEST(EnemyDefencesTest, OtherKindAdjustments) {
  EXPECT_FLOAT_EQ(Typed(4, 40910, PlayerKind::First).guards[5], 0.1f);
  EXPECT_FLOAT_EQ(Typed(4, 40910, PlayerKind::Third).guards[5], 0.1f);
  EXPECT_FLOAT_EQ(Typed(5, 40300, PlayerKind::Third).guards[3], 0.3f);
  EXPECT_FLOAT_EQ(Typed(5, 40300, PlayerKind::First).guards[3], 0.5f);
  // The same 29/28 life boundary applies under code 12, this time on column 3.
  EXPECT_FLOAT_EQ(Typed(12, 41700, PlayerKind::Third, false, 29).guards[3], 0.3f);
  EXPECT_FLOAT_EQ(Typed(12, 41700, PlayerKind::Third, false, 28).guards[3], 1.0f);
  EXPECT_EQ(Typed(11, 540, PlayerKind::First).defence[17], 1000);
  // The neighbouring kind keeps 0, so the adjustment must not spread from 540 to 541.
  EXPECT_EQ(Typed(11, 541, PlayerKind::First).defence[17], 0);
  // The open shot kind depends on the player: 12 has entry 0 for the first and 13 for the second,
  // with 1000 on the other. The second player also gets 3 at kind 20, where the unadjusted pattern
  // has 1000.
  const ScriptFields picky = Typed(12, 550, PlayerKind::First);
  EXPECT_EQ(picky.defence[12], 0);
  EXPECT_EQ(picky.defence[13], 1000);
  EXPECT_EQ(picky.defence[15], 1000);
  EXPECT_EQ(picky.defence[17], 1000);
  EXPECT_EQ(picky.defence[14], 1000);
  const ScriptFields picky1 = Typed(12, 550, PlayerKind::Second);
  EXPECT_EQ(picky1.defence[20], 3);
  EXPECT_EQ(picky1.defence[12], 1000);
  EXPECT_EQ(picky1.defence[13], 0);
}

TEST(EnemyDefencesTest, SecondTableTypes) {
  ScriptFields fields;
  SetDefenceType(fields, 10, {500, 10, PlayerKind::First});
  // Code 10 keeps the factors, so the 0.5 read from column 9 below must come from this call. The
  // 2000 in `defence` survives because boss entries go to `defence2`.
  SetDefenceTypeBoss(fields, 4, {500, 10, PlayerKind::First});
  EXPECT_EQ(fields.defence[20], 2000);
  EXPECT_EQ(fields.defence2[20], 0);
  EXPECT_EQ(fields.defence2[19], -1000);  // no column: stays
  EXPECT_EQ(fields.defence2[9], -1000);
  EXPECT_EQ(fields.defence2[11], 0);
  EXPECT_FLOAT_EQ(fields.guards[9], 0.5f);

  ScriptFields strong;
  SetDefenceTypeBoss(strong, 5, {500, 10, PlayerKind::First});
  EXPECT_EQ(strong.defence2[10], 1000);
  EXPECT_EQ(strong.defence2[11], 0);
  EXPECT_EQ(strong.defence2[15], 0);
  EXPECT_EQ(strong.defence2[18], 1000);
  EXPECT_EQ(strong.defence2[99], 1000);

  ScriptFields k12120;
  SetDefenceTypeBoss(k12120, 3, {12120, 10, PlayerKind::First});
  EXPECT_EQ(k12120.defence2[100], 0);
  EXPECT_FLOAT_EQ(k12120.guards[6], 3.0f);
  EXPECT_FLOAT_EQ(k12120.guards[0], 1.0f);
  // For the third player the same kind swaps its treatment: column 6 stays at 1.0 and column 0
  // falls to 0.1.
  ScriptFields k2;
  SetDefenceTypeBoss(k2, 3, {12120, 10, PlayerKind::Third});
  EXPECT_FLOAT_EQ(k2.guards[6], 1.0f);
  EXPECT_FLOAT_EQ(k2.guards[0], 0.1f);

  // The boss type runs after the main one in the set-up, so its factors win.
  ScriptFields both;
  SetDefenceType(both, 5, {500, 10, PlayerKind::First});
  SetDefenceTypeBoss(both, 6, {500, 10, PlayerKind::First});
  // Code 5 had set this column to 0.1. The later boss call replaces it, yet the main entries keep
  // their 1000.
  EXPECT_FLOAT_EQ(both.guards[9], 0.4f);
  EXPECT_EQ(both.defence[20], 1000);

  ScriptFields untouched;
  SetDefenceTypeBoss(untouched, 7, {500, 10, PlayerKind::First});
  // -1000 is the starting value of `defence2`, so an unmatched boss code has written nothing.
  EXPECT_EQ(untouched.defence2[20], -1000);
}

TEST(EnemyDefencesTest, StrongFactorTypes) {
  const struct {
    int code;
    PlayerKind player;
    int column;
    float factor;
  } cases[] = {{0, PlayerKind::First, 0, 0.0f}, {0, PlayerKind::Third, 9, 1.0f}, {1, PlayerKind::First, 4, 1.0f},
               {3, PlayerKind::First, 4, 0.25f}, {4, PlayerKind::First, 9, 0.5f}, {5, PlayerKind::First, 5, 0.5f},
               {6, PlayerKind::First, 8, 0.5f}, {6, PlayerKind::Third, 0, 0.1f}, {7, PlayerKind::First, 4, 1.0f},
               {8, PlayerKind::First, 4, 0.25f}};
  for (const auto& c : cases) {
    ScriptFields fields;
    // A case expecting 0.25 means that the code left its column as it was. The 7s likewise show
    // that entries are not written.
    fields.guards.fill(0.25f);
    fields.defence.fill(7);
    SetDefenceTypeStrong(fields, c.code, {500, 10, c.player});
    EXPECT_FLOAT_EQ(fields.guards[static_cast<std::size_t>(c.column)], c.factor) << c.code;
    EXPECT_EQ(fields.defence[3], 7);
  }
  ScriptFields k2;
  SetDefenceTypeStrong(k2, 5, {40300, 10, PlayerKind::Third});
  EXPECT_FLOAT_EQ(k2.guards[3], 0.3f);
}

TEST(EnemyDefencesTest, ColumnWriters) {
  std::array<int, kGuardColumns> values;
  values.fill(kKeepDefence);
  values[9] = 5;  // only "sl"
  ScriptFields sl;
  SetDefences(sl, values);
  // Column 9 covers the run 9 to 11 instead of every tenth entry. Entries whose columns hold the
  // keep marker stay at 0.
  for (int i = 0; i < kDefenceEntries; ++i) EXPECT_EQ(sl.defence[i], i >= 9 && i <= 11 ? 5 : 0) << i;

  values.fill(kKeepDefence);
  values[0] = 6;  // only "tq"
  ScriptFields tq;
  SetDefences(tq, values);
  // Column 0 takes every tenth entry plus 99. Entry 10 is therefore reached from both column 0 and
  // column 9.
  for (int i = 0; i < kDefenceEntries; ++i)
    EXPECT_EQ(tq.defence[i], (i % 10 == 0 || i == 99) ? 6 : 0) << i;

  ScriptFields group;
  SetDefenceGroup(group, 1, 8);
  EXPECT_EQ(group.defence[1], 8);
  // Entry 11 is skipped although it ends in 1, since it belongs to column 9.
  EXPECT_EQ(group.defence[11], 0);
  EXPECT_EQ(group.defence[191], 8);
  for (int column : {-1, 10, 99}) {
    ScriptFields outside;
    SetDefenceGroup(outside, column, 8);
    for (int i = 0; i < kDefenceEntries; ++i) EXPECT_EQ(outside.defence[i], 0) << column << " " << i;
  }

  std::array<float, kGuardColumns> guards;
  guards.fill(kKeepGuard);
  // Zero is a real factor, distinct from the keep marker, so it must be written and not taken as
  // unset.
  guards[2] = 0.0f;
  ScriptFields factors;
  SetGuards(factors, guards);
  EXPECT_FLOAT_EQ(factors.guards[2], 0.0f);
  EXPECT_FLOAT_EQ(factors.guards[3], 1.0f);

  ScriptFields rows;
  // The six values go to last digits 0, 1, 2, 3, 4 and 8. Entry 99 joins the first group, 11 gets
  // 0 instead of 2, 15 to 17 get 0, and 9, 19 and 199 keep -1000.
  FillDefenceRows(rows, {1, 2, 3, 4, 5, 6});
  const struct {
    int index;
    int entry;
  } cases[] = {{0, 1}, {10, 1}, {99, 1}, {100, 1}, {1, 2}, {11, 0}, {21, 2}, {12, 3}, {13, 4},
               {14, 5}, {15, 0}, {16, 0}, {17, 0}, {18, 6}, {9, -1000}, {19, -1000}, {199, -1000}};
  for (const auto& c : cases) EXPECT_EQ(rows.defence2[static_cast<std::size_t>(c.index)], c.entry) << c.index;
}

}  // namespace
}  // namespace YMB::Enemy
