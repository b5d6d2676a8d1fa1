/*
 * Fills the tables that decide what each player shot kind does to an enemy: one defence entry per
 * shot kind for each of the two hit boxes, and ten factors shared by both. HitByPlayerShot
 * computes damage as factor * (attack - entry), truncated. A setter lays down a whole pattern by
 * code first and then overwrites single factors or entries for particular enemy and player kinds,
 * so that order must hold. Because the factors are shared, the setter that assigned them last
 * decides them for both boxes.
 */
#include "enemy/EnemyDefences.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace YMB::Enemy {
namespace {

using Factors = std::array<float, kGuardColumns>;

// Subtracted from the attack like any other entry, so attacks up to 1000 come to zero or less and
// count as no damage. A negative entry works the other way: -2 adds two points before the factor.
constexpr int kInvincible = 1000;  // the shot hits and does nothing
// The hit test compares with exactly this value and treats the shot as a miss. Other large
// negatives, such as -400, are plain entries that raise the damage.
constexpr int kPassThrough = -1000;
// In the first table this sends the test to the second box and its own entry. A shot that only
// meets the main box keeps 2000 as its entry and so is normally deflected.
constexpr int kSecondBoxOnly = 2000;
// Player kind 1's weapon 0 chips at the strong pattern instead of bouncing off.
constexpr int kStrongChipEntry = 3;

// The patterns' factors, for player kinds 0 and 1 and for player kind 2.
constexpr Factors kBossFactors{0.5f, 0.1f, 0.2f, 0.3f, 0.2f, 0.2f, 1.0f, 0.2f, 0.2f, 0.2f};
// Slot j belongs to weapon column j. Shot kind 21 reads slot 1, so an attack of 5 against entry 0
// gives 0.5 * 5 = 2.5, cut to 2, and an attack of 1 comes to 0, which counts as no damage.
constexpr Factors kBossFactorsKind2{0.1f, 0.5f, 0.3f, 0.3f, 0.2f, 0.2f, 1.0f, 1.0f, 0.2f, 0.1f};
constexpr Factors kNormalFactors{1.0f, 0.1f, 0.2f, 0.5f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f};
constexpr Factors kPlainFactorsKind2{0.1f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
constexpr Factors kStrongFactors{1.0f, 0.1f, 0.2f, 0.5f, 0.1f, 0.1f, 1.0f, 0.2f, 1.0f, 0.1f};
constexpr Factors kStrongFactorsKind2{0.1f, 1.0f, 1.0f, 1.0f, 1.0f, 0.1f, 1.0f, 1.0f, 1.0f, 0.1f};
constexpr Factors kSturdyFactors{1.0f, 0.1f, 0.2f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
constexpr Factors kHardFactors{1.0f, 0.1f, 0.2f, 0.5f, 0.1f, 0.5f, 1.0f, 0.2f, 1.0f, 0.5f};
constexpr Factors kGuardedFactors{1.0f, 0.1f, 0.2f, 0.5f, 0.1f, 0.2f, 1.0f, 0.2f, 0.5f, 0.4f};
constexpr Factors kBossRowFactors{1.0f, 0.1f, 0.2f, 0.3f, 0.2f, 0.2f, 1.0f, 0.2f, 0.2f, 0.2f};
constexpr Factors kBossRowFactorsKind2{0.1f, 0.1f, 0.2f, 0.3f, 0.2f, 0.2f, 1.0f, 0.2f, 0.2f, 0.2f};
constexpr Factors kAllOne{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
// Columns 0 to 8 come to zero damage whatever the attack; column 9 and the kinds of no column
// still count in full.
constexpr Factors kOnlyTenth{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

// One factor a kind's adjustment replaces; column -1 ends the list.
struct FactorEdit {
  // The default -1 in unused slots is what ends the list. The value cannot serve as the mark,
  // because 0.0 is a real factor in several rows.
  int column = -1;
  float value = 0.0f;
};
// One table write of a kind's adjustment: a single entry, or (group) every
// entry of a weapon column. Index -1 ends the list.
struct TableEdit {
  int index = -1;
  int value = 0;
  bool group = false;
};
// Changes laid over a pattern for the enemy kinds first to last, both included. Columns and
// entries not listed keep what the pattern gave them. A row that fills all eight factor slots has
// no end mark and stops at the array's end.
struct KindAdjustment {
  int first;
  int last;
  std::array<FactorEdit, 8> factors;
  std::array<TableEdit, 3> table;
};

consteval TableEdit Entry(int index, int value) { return {index, value, false}; }
consteval TableEdit Group(int column, int value) { return {column, value, true}; }

// The boss pattern's adjustments for player kinds 0 and 1. The parts that
// depend on c_cruel are applied in code (AdjustCruelBoss).
constexpr KindAdjustment kBossAdjustments[] = {
    {10200, 10200, {{{2, 0.4f}}}, {Entry(100, 0)}},
    {10210, 10210, {{{2, 0.4f}}}, {Group(4, kInvincible), Group(5, kInvincible), Entry(100, 0)}},
    {10300, 10300, {{{2, 0.4f}, {3, 0.4f}, {4, 0.6f}, {7, 0.1f}}}, {}},
    {10400, 10400, {{{2, 0.1f}, {3, 0.8f}, {4, 0.1f}, {8, 1.2f}}}, {}},
    {10500, 10500, {{{4, 1.5f}, {7, 0.6f}}}, {}},
    {10600, 10600, {{{2, 0.1f}, {3, 1.2f}, {5, 0.4f}, {7, 0.1f}}}, {}},
    {10700, 10700, {{{5, 1.5f}, {6, 3.0f}, {7, 0.1f}}}, {Group(4, kInvincible), Entry(105, -2)}},
    {10800, 10800, {{{1, 0.3f}, {2, 0.1f}, {7, 0.4f}}}, {Entry(100, 0)}},
    {10900, 10900, {{{2, 0.75f}, {4, 0.1f}, {8, 0.8f}}}, {}},
    {11200, 11200, {{{3, 0.4f}, {4, 0.1f}, {5, 0.01f}, {7, 0.1f}}}, {}},
    {11300, 11300, {{{2, 0.1f}, {3, 0.8f}, {7, 0.1f}, {8, 0.4f}}}, {Entry(103, -2)}},
    {11410, 11419, {{{1, 0.0f}, {2, 0.0f}, {3, 0.0f}, {4, 0.1f}, {5, 0.0f}, {7, 0.2f}, {8, 1.0f}, {9, 0.2f}}},
     {Entry(100, 0)}},
    {11500, 11500, {{{1, 0.15f}, {7, 0.6f}}}, {Group(4, kInvincible), Entry(100, 0)}},
    {12500, 12500, {{{2, 0.1f}, {4, 0.1f}, {5, 0.1f}, {7, 0.1f}, {9, 0.3f}}}, {Entry(104, -30), Entry(134, -5)}},
    {12600, 12600, {{{0, 1.7f}}}, {}},
};

// The boss pattern's factors for player kind 2 (41700 depends on its life).
constexpr KindAdjustment kBossAdjustmentsKind2[] = {
    {40200, 40200, {{{1, 1.0f}, {2, 1.3f}, {4, 0.4f}}}, {}},
    {42200, 42200, {{{1, 1.0f}, {2, 1.3f}, {4, 0.4f}}}, {}},
    {40300, 40300, {{{3, 0.5f}, {8, 1.5f}}}, {}},
    {42300, 42300, {{{3, 0.5f}, {8, 1.5f}}}, {}},
    {40400, 40400, {{{4, 1.0f}, {8, 0.4f}}}, {}},
    {41300, 41300, {{{4, 1.0f}, {8, 0.4f}}}, {}},
    {42400, 42400, {{{4, 1.0f}, {8, 0.4f}}}, {}},
    {40500, 40500, {{{4, 0.6f}, {5, 2.0f}}}, {}},
    {42500, 42500, {{{4, 0.6f}, {5, 2.0f}}}, {}},
    {40600, 40600, {{{1, 1.0f}, {3, 0.5f}, {6, 3.0f}}}, {}},
    {42600, 42600, {{{1, 1.0f}, {3, 0.5f}, {6, 3.0f}}}, {}},
    {40700, 40700, {{{2, 0.6f}, {7, 4.0f}}}, {}},
    {42700, 42700, {{{2, 0.6f}, {7, 4.0f}}}, {}},
    {40800, 40800, {{{1, 2.5f}, {2, 0.6f}}}, {}},
    {42800, 42800, {{{1, 2.5f}, {2, 0.6f}}}, {}},
    {40900, 40900, {{{3, 1.3f}, {8, 0.4f}}}, {}},
    {42900, 42900, {{{3, 1.3f}, {8, 0.4f}}}, {}},
    {41000, 41000, {{{1, 1.0f}, {2, 0.6f}, {6, 4.0f}}}, {}},
    {41100, 41100, {{{3, 0.5f}, {8, 0.8f}, {9, 0.6f}}}, {}},
    {41200, 41200, {{{1, 1.0f}, {2, 0.6f}, {7, 3.0f}}}, {}},
    {41400, 41400, {{{2, 0.6f}, {3, 8.0f}}}, {}},
    {41500, 41500, {{{4, 0.7f}}}, {}},
    {41600, 41600, {{{1, 1.0f}, {7, 3.0f}, {8, 0.4f}, {9, 0.2f}}}, {}},
    {41601, 41601, {{{2, 1.0f}, {3, 0.5f}, {4, 0.4f}, {9, 0.2f}}}, {}},
};
constexpr int kLifeBoss = 41700;
// A life of exactly 28 already takes the worn row. The life is compared when a defence type is
// set, not at each hit, so the chosen factors stay until a setter runs again.
constexpr int kLifeBossFullLife = 28;
constexpr KindAdjustment kLifeBossFull{kLifeBoss, kLifeBoss, {{{1, 2.0f}, {2, 0.6f}}}, {}};
constexpr KindAdjustment kLifeBossWorn{kLifeBoss, kLifeBoss, {{{3, 0.8f}, {6, 2.0f}, {9, 0.2f}}}, {}};

// The second-table boss pattern's adjustments for player kinds 0 and 1.
constexpr KindAdjustment kSecondBoxAdjustments[] = {
    {11000, 11000, {{{3, 1.5f}, {6, 2.0f}, {7, 0.1f}}}, {}},
    {11100, 11100, {{{1, 0.3f}, {4, 0.1f}}}, {}},
    {12110, 12110, {{{1, 0.15f}, {4, 0.3f}, {7, 0.1f}}}, {Entry(100, 0)}},
    {12120, 12120, {{{2, 0.8f}, {3, 0.0f}, {4, 0.1f}, {5, 0.0f}, {6, 3.0f}, {7, 0.0f}, {8, 0.0f}}}, {Entry(100, 0)}},
};

// Kinds whose third factor the strong patterns lower for player kind 2.
constexpr int kStrongKinds2[] = {40300, 40400, 40500, 40600, 41000, 41200, 42300, 42400, 42500, 42600};
// Kinds whose sixth factor the normal pattern lowers, for every player kind.
constexpr int kNormalSoftKinds[] = {40420, 40910, 41301, 41310};
constexpr int kWardKinds[] = {540, 550};  // code 11: column 7 deflects
constexpr int kWardColumn = 7;
constexpr int kPickyKind = 550;           // code 12's own columns

// The column a pattern writes: the tenth group (9, 10, 11) and the kinds of
// no column belong to none.
int PatternColumn(int index) {
  // Tested before the remainder, which would otherwise put 10 in column 0 and 11 in column 1.
  // Higher kinds follow their last digit: 110 is column 0 and 111 is column 1.
  if (index == 9 || index == 10 || index == 11) return -1;
  // Must come before the test for a last digit of 9, which would leave 99 without a column.
  if (index == 99) return 0;
  return index % 10 == 9 ? -1 : index % 10;
}

bool Contains(std::span<const int> kinds, int kind) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }

// The player kinds in these names count from zero, so kind 2 is PlayerKind::Third and kind 1 is
// PlayerKind::Second.
bool IsKind2(const DefenceOwner& owner) { return owner.player == PlayerKind::Third; }

// Replaces factors instead of multiplying them, so it has to run after the pattern's row is
// assigned, or that assignment would wipe the edits.
void ApplyFactors(ScriptFields& fields, const KindAdjustment& adjustment) {
  for (const FactorEdit& edit : adjustment.factors) {
    if (edit.column < 0) break;
    fields.guards[static_cast<std::size_t>(edit.column)] = edit.value;
  }
}

void ApplyTable(std::array<std::int32_t, kDefenceEntries>& table, ScriptFields& fields,
                const KindAdjustment& adjustment) {
  for (const TableEdit& edit : adjustment.table) {
    if (edit.index < 0) break;
    if (edit.group) {
      // A group edit goes to fields.defence whichever table was passed in, so it belongs only in
      // rows applied to the first table. The second-box rows use single entries.
      SetDefenceGroup(fields, edit.index, edit.value);
    } else {
      table[static_cast<std::size_t>(edit.index)] = edit.value;
    }
  }
}

// The first matching row wins, so ranges in one table should not overlap. Null means that the
// pattern stands unchanged.
const KindAdjustment* Find(std::span<const KindAdjustment> table, int kind) {
  for (const KindAdjustment& row : table)
    if (kind >= row.first && kind <= row.last) return &row;
  return nullptr;
}

// Columns 0, 1, 2, 4 and 8 deflect, the rest take full damage; `column0` is
// what column 0 (with kind 99) reads.
void FillStrongPattern(ScriptFields& fields, int column0) {
  for (int i = 0; i < kDefenceEntries; ++i) {
    const int column = PatternColumn(i);
    const bool hard = column == 1 || column == 2 || column == 4 || column == 8;
    // Column -1 is not hard, so the tenth group and the kinds of no column get 0 here and take
    // full damage before the factor.
    fields.defence[i] = column == 0 ? column0 : hard ? kInvincible : 0;
  }
}

// Every entry `value` but the tenth group and the kinds of no column (0).
void FillWeakPattern(ScriptFields& fields, int value) {
  // The callers pass -1 or -2, which adds one or two points to the attack: with -2, an attack of 3
  // counts as 5 before the factor.
  for (int i = 0; i < kDefenceEntries; ++i) fields.defence[i] = PatternColumn(i) < 0 ? 0 : value;
}

// Here the shots either bounce off or fly through; only the tenth group and the kinds of no column
// can do damage. The factors are left as they were.
void FillCode6(ScriptFields& fields) {
  for (int i = 0; i < kDefenceEntries; ++i) {
    switch (PatternColumn(i)) {
      case 0: case 1: case 2: case 4: case 6: fields.defence[i] = kInvincible; break;
      case 3: case 5: case 7: case 8: fields.defence[i] = kPassThrough; break;
      default: fields.defence[i] = 0; break;
    }
  }
}

// Call it after the factor row is assigned. The rows used for player kind 2 hold 1.0 in slot 3, so
// for these enemies that column falls from full damage to 0.3.
void LowerStrongFactorForKind2(ScriptFields& fields, const DefenceOwner& owner) {
  if (!IsKind2(owner)) return;
  if (Contains(kStrongKinds2, owner.kind) || (owner.kind == kLifeBoss && owner.life > kLifeBossFullLife))
    fields.guards[3] = 0.3f;
}

// Player kind 2 gets factor changes only and returns early. For the others the row's factors and
// entries go in first, and the choices that depend on the cruel mark come last because they
// overwrite some of them.
void AdjustBoss(ScriptFields& fields, const DefenceOwner& owner) {
  if (IsKind2(owner)) {
    if (owner.kind == kLifeBoss) {
      ApplyFactors(fields, owner.life > kLifeBossFullLife ? kLifeBossFull : kLifeBossWorn);
    } else if (const KindAdjustment* row = Find(kBossAdjustmentsKind2, owner.kind)) {
      ApplyFactors(fields, *row);
    }
    return;
  }
  const KindAdjustment* row = Find(kBossAdjustments, owner.kind);
  if (row == nullptr) return;
  ApplyFactors(fields, *row);
  ApplyTable(fields.defence, fields, *row);
  switch (owner.kind) {
    case 11200:
      if (fields.cruel) {
        // The row above has set factor 5 to 0.01, so the large negative entry makes up for it:
        // kind 105 with attack 10 does (10 + 400) * 0.01, cut to 4. Other column 5 shots keep
        // entry 0 and need an attack of about 100 to do a single point.
        fields.defence[105] = -400;
      } else {
        // Without the cruel mark the whole column gets through: attack 10 gives (10 + 405) * 0.01
        // = 4.15, cut to 4.
        SetDefenceGroup(fields, 5, -405);
        // Column 8's first ten kinds pass through; its charged kinds keep theirs.
        for (int i = 8; i < 100; i += 10) fields.defence[i] = kPassThrough;
      }
      break;
    case 11300:
      if (fields.cruel) fields.guards[3] = 0.4f;
      break;
    case 12500:
      if (owner.player == PlayerKind::Second) fields.guards[0] = fields.cruel ? 0.6f : 0.8f;
      break;
    default: break;
  }
}

}  // namespace

// Gives the factor slot of a shot kind, or -1 for none. It differs from PatternColumn in putting
// 9, 10 and 11 in column 9: kind 10 gives 9, 20 gives 0, 99 gives 0 and 109 gives -1.
int WeaponColumn(int kind) {
  if (kind == 9 || kind == 10 || kind == 11) return 9;
  if (kind == 99) return 0;
  if (kind < 0 || kind % 10 == 9) return -1;
  return kind % 10;
}

// Shot kinds outside the table and those of no column get the neutral factor 1, so the column is
// never used as an index while it is -1.
float GuardFactor(const ScriptFields& fields, int shotKind) {
  if (shotKind < 0 || shotKind >= kDefenceEntries) return 1.0f;
  const int column = WeaponColumn(shotKind);
  return column < 0 ? 1.0f : fields.guards[static_cast<std::size_t>(column)];
}

// Rewrites the first box's table. Codes 0, 1, 2, 6 and 10 leave the factors alone, so those of an
// earlier call stay in force, and an unknown code changes nothing.
void SetDefenceType(ScriptFields& fields, int code, const DefenceOwner& owner) {
  const bool kind2 = IsKind2(owner);
  switch (code) {
    case 0: fields.defence.fill(kInvincible); break;
    case 1: fields.defence.fill(kPassThrough); break;
    case 2: fields.defence.fill(0); break;
    case 3:
      fields.defence.fill(0);
      // Takes one point off the attack of kind 100. Several rows in kBossAdjustments set this
      // entry back to 0, which works because AdjustBoss runs afterwards.
      if (!kind2) fields.defence[100] = 1;
      fields.guards = kind2 ? kBossFactorsKind2 : kBossFactors;
      AdjustBoss(fields, owner);
      break;
    case 4:
      fields.defence.fill(0);
      fields.guards = kind2 ? kPlainFactorsKind2 : kNormalFactors;
      if (Contains(kNormalSoftKinds, owner.kind)) fields.guards[5] = 0.1f;
      break;
    case 5:
      // With entry 3 and factor 1.0, player kind 1's column 0 shot of attack 5 does 2 points, and
      // one of attack 3 or less does nothing.
      FillStrongPattern(fields, owner.player == PlayerKind::Second ? kStrongChipEntry : kInvincible);
      fields.guards = kind2 ? kStrongFactorsKind2 : kStrongFactors;
      LowerStrongFactorForKind2(fields, owner);
      break;
    case 6: FillCode6(fields); break;
    case 7:
      fields.defence.fill(0);
      fields.guards = kind2 ? kPlainFactorsKind2 : kSturdyFactors;
      break;
    case 8:
    case 9:
      FillWeakPattern(fields, code == 8 ? -1 : -2);
      fields.guards = kind2 ? kPlainFactorsKind2 : kNormalFactors;
      break;
    case 10: fields.defence.fill(kSecondBoxOnly); break;
    case 11:
      fields.defence.fill(0);
      fields.guards = kind2 ? kPlainFactorsKind2 : kNormalFactors;
      if (Contains(kWardKinds, owner.kind)) SetDefenceGroup(fields, kWardColumn, kInvincible);
      break;
    case 12:
      FillStrongPattern(fields, kInvincible);
      fields.guards = kind2 ? kPlainFactorsKind2 : kHardFactors;
      LowerStrongFactorForKind2(fields, owner);
      if (owner.kind == kPickyKind) {
        // This enemy reverses part of the strong pattern: column 2 now does damage, while 3, 5 and
        // 7 are deflected.
        SetDefenceGroup(fields, 2, 0);
        for (int column : {3, 5, 7}) SetDefenceGroup(fields, column, kInvincible);
        // Lays the whole table again for player kind 1, which also replaces the column changes
        // just made: 2 deflects, 3, 5 and 7 take entry 0, and column 0 gets 3. The factors stay.
        if (owner.player == PlayerKind::Second) FillStrongPattern(fields, kStrongChipEntry);
      }
      break;
    default: break;
  }
}

// The same scheme for the second box's table, with its own meaning for the codes. Codes 3 to 6
// also assign the shared factors, replacing those SetDefenceType chose, so the order of the two
// calls matters. Codes 0 to 2 touch only the table.
void SetDefenceTypeBoss(ScriptFields& fields, int code, const DefenceOwner& owner) {
  const bool kind2 = IsKind2(owner);
  switch (code) {
    case 0: fields.defence2.fill(kInvincible); break;
    case 1: fields.defence2.fill(kPassThrough); break;
    case 2: fields.defence2.fill(0); break;
    case 3:
      FillDefenceRows(fields, {});
      fields.guards = kind2 ? kBossRowFactorsKind2 : kBossRowFactors;
      if (!kind2) {
        if (const KindAdjustment* row = Find(kSecondBoxAdjustments, owner.kind)) {
          ApplyFactors(fields, *row);
          ApplyTable(fields.defence2, fields, *row);
        }
      }
      break;
    case 4:
      FillDefenceRows(fields, {});
      fields.guards = kind2 ? kPlainFactorsKind2 : kNormalFactors;
      break;
    case 5:
      // The six values cover columns 0 to 4 and 8; FillDefenceRows gives 5, 6 and 7 entry 0
      // whatever is passed.
      FillDefenceRows(fields, {kInvincible, kInvincible, kInvincible, kInvincible, kInvincible, kInvincible});
      fields.guards = kind2 ? kPlainFactorsKind2 : kHardFactors;
      LowerStrongFactorForKind2(fields, owner);
      break;
    case 6:
      FillDefenceRows(fields, {});
      fields.guards = kind2 ? kPlainFactorsKind2 : kGuardedFactors;
      break;
    default: break;
  }
}

// Changes only the factors and neither table, so it can follow the other setters to swap the
// factors under an existing pattern.
void SetDefenceTypeStrong(ScriptFields& fields, int code, const DefenceOwner& owner) {
  const bool kind2 = IsKind2(owner);
  switch (code) {
    case 0: fields.guards = kOnlyTenth; break;
    case 1:
    case 2: fields.guards = kAllOne; break;
    case 4: fields.guards = kind2 ? kPlainFactorsKind2 : kNormalFactors; break;
    case 5:
      fields.guards = kind2 ? kPlainFactorsKind2 : kHardFactors;
      LowerStrongFactorForKind2(fields, owner);
      break;
    case 6: fields.guards = kind2 ? kPlainFactorsKind2 : kGuardedFactors; break;
    case 7: fields.guards = kind2 ? kPlainFactorsKind2 : kSturdyFactors; break;
    default: break;  // 3 keeps the factors
  }
}

void SetDefences(ScriptFields& fields, const std::array<int, kGuardColumns>& values) {
  for (int i = 0; i < kDefenceEntries; ++i) {
    // One value covers all three kinds of the tenth group. When it is kKeepDefence, 9 and 11 stay
    // as they are, but 10 goes on to the test below and takes column 0's value.
    if ((i == 9 || i == 10 || i == 11) && values[9] != kKeepDefence) {
      fields.defence[i] = values[9];
      continue;
    }
    int column = -1;
    if (i % 10 == 0 || i == 99) column = 0;
    else if (i % 10 == 1 && i != 11) column = 1;
    else if (i % 10 >= 2 && i % 10 <= 8) column = i % 10;
    if (column >= 0 && values[column] != kKeepDefence) fields.defence[i] = values[column];
  }
}

// The keep mark is compared exactly, so a caller has to pass kKeepGuard itself and not a computed
// value near it.
void SetGuards(ScriptFields& fields, const std::array<float, kGuardColumns>& values) {
  for (int j = 0; j < kGuardColumns; ++j)
    if (values[j] != kKeepGuard) fields.guards[j] = values[j];
}

void SetDefenceGroup(ScriptFields& fields, int column, int value) {
  if (column < 0 || column >= kGuardColumns) return;
  // Steps by ten from the column number: column 4 writes 4, 14, 24 and so on. Kind 11 is passed
  // over in column 1 because its factor comes from column 9.
  for (int i = column; i < kDefenceEntries; i += 10)
    if (i != 11) fields.defence[i] = value;
}

// Writes the second box's table only. Kind 9 and the other kinds ending in 9, apart from 99, keep
// what an earlier call left there: after code 1 and then code 5, kind 19 still lets shots through.
void FillDefenceRows(ScriptFields& fields, const DefenceRows& rows) {
  for (int i = 0; i < kDefenceEntries; ++i) {
    if (i == 9) continue;
    const int digit = i == 99 ? 0 : i % 10;
    switch (digit) {
      case 0: fields.defence2[i] = rows.column0; break;
      case 1: fields.defence2[i] = rows.column1; break;
      case 2: fields.defence2[i] = rows.column2; break;
      case 3: fields.defence2[i] = rows.column3; break;
      case 4: fields.defence2[i] = rows.column4; break;
      case 5: case 6: case 7: fields.defence2[i] = 0; break;
      case 8: fields.defence2[i] = rows.column8; break;
      default: break;  // the kinds of no column stay
    }
  }
  // The loop has just given 11 the value of column 1 by its last digit, so this must come after
  // it.
  fields.defence2[11] = 0;
}

}  // namespace YMB::Enemy
