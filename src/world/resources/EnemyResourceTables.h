#pragma once
// The preload's data: which resource group a built-in enemy kind belongs to,
// the files each group loads, and the boss sets that load with a boss and go
// with background effect 699. Rows whose files depend on the stage, the chip
// set or the player kind are built by the preload itself (groups 340, 8000,
// 9000, 9010, set 12600); the enemy code adds the files of its own kinds here.

#include <span>
#include <string>

#include "world/resources/StageResourceLoader.h"

namespace YMB::Preload {

struct ListedFile {
  ResourceType type;
  const char* path;
};

struct GroupRow {
  int group;
  std::span<const ListedFile> files;
};

// The group of a kind (a map value / 10 × 10).
int EnemyResourceGroup(int kind);

// The files of a group; empty for a group without a row.
std::span<const ListedFile> GroupFiles(int group);

// The eighteen boss sets, by key, in their order.
inline constexpr int kBossSetCount = 18;
inline constexpr int kBossSetKeys[kBossSetCount] = {10200, 10210, 10300, 10400, 10500, 10600, 10700, 10800, 10900,
                                                    11000, 11100, 11200, 11300, 11400, 11500, 12000, 12500, 12600};
std::span<const ListedFile> BossSetFiles(int key);

// A built-in boss's own voice list, loaded with its set: its fight lines
// from index 0, then its defeat lines and its cruel line. 0 voices for a set
// without a list.
int BossVoiceCount(int key);
// Where a built-in boss's defeat lines start in its voice list: after its
// fight lines; 0 for a set without a list.
int BossDefeatVoiceFirst(int key);
// "data/voice/e10600_00.wav" for voice 0 of set 10600.
std::string BossVoicePath(int key, int index);

}  // namespace YMB::Preload
