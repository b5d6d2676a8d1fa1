#include "enemy/EnemyDefences.h"

namespace YMB::Enemy {
namespace {

using Factors = std::array<float, kGuardColumns>;

// The base patterns' factors for player kinds 0 and 1, and for player kind 2.
constexpr Factors kBossFactors{0.5f, 0.1f, 0.2f, 0.3f, 0.2f, 0.2f, 1.0f, 0.2f, 0.2f, 0.2f};
constexpr Factors kBossFactorsKind2{0.1f, 0.5f, 0.3f, 0.3f, 0.2f, 0.2f, 1.0f, 1.0f, 0.2f, 0.1f};
constexpr Factors kNormalFactors{1.0f, 0.1f, 0.2f, 0.5f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f};
constexpr Factors kNormalFactorsKind2{0.1f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
constexpr Factors kStrongFactors{1.0f, 0.1f, 0.2f, 0.5f, 0.1f, 0.1f, 1.0f, 0.2f, 1.0f, 0.1f};
constexpr Factors kStrongFactorsKind2{0.1f, 1.0f, 1.0f, 1.0f, 1.0f, 0.1f, 1.0f, 1.0f, 1.0f, 0.1f};

// Columns of the patterns: indexes 9, 10 and 11 never count as columns 0 or 1.
int PatternColumn(int index) {
  if (index == 9 || index == 10 || index == 11) return -1;
  if (index == 99) return 0;
  return index % 10 == 9 ? -1 : index % 10;
}

}  // namespace

int WeaponColumn(int kind) {
  if (kind == 9 || kind == 10 || kind == 11) return 9;
  if (kind == 99) return 0;
  if (kind < 0 || kind % 10 == 9) return -1;
  return kind % 10;
}

void SetDefenceType(ScriptFields& fields, int code, PlayerKind playerKind) {
  const bool kind2 = playerKind == PlayerKind::Third;
  switch (code) {
    case 0: fields.defence.fill(1000); break;
    case 1: fields.defence.fill(-1000); break;
    case 2: fields.defence.fill(0); break;
    case 3:
      fields.defence.fill(0);
      if (!kind2) fields.defence[100] = 1;
      fields.guards = kind2 ? kBossFactorsKind2 : kBossFactors;
      break;
    case 4:
      fields.defence.fill(0);
      fields.guards = kind2 ? kNormalFactorsKind2 : kNormalFactors;
      break;
    case 5:
      for (int i = 0; i < kDefenceEntries; ++i) {
        const int column = PatternColumn(i);
        const bool hard = column == 0 || column == 1 || column == 2 || column == 4 || column == 8;
        fields.defence[i] = hard ? 1000 : 0;
        if (playerKind == PlayerKind::Second && column == 0) fields.defence[i] = 3;
      }
      fields.guards = kind2 ? kStrongFactorsKind2 : kStrongFactors;
      break;
    default: break;
  }
}

void SetDefences(ScriptFields& fields, const std::array<int, kGuardColumns>& values) {
  for (int i = 0; i < kDefenceEntries; ++i) {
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

void SetGuards(ScriptFields& fields, const std::array<float, kGuardColumns>& values) {
  for (int j = 0; j < kGuardColumns; ++j)
    if (values[j] != kKeepGuard) fields.guards[j] = values[j];
}

}  // namespace YMB::Enemy
