/*
 * Lists the files that enemies and bosses need beyond the common set, as constant tables with
 * small lookups over them. EnemyResourceGroup folds an enemy kind into a group number, and
 * GroupFiles turns such a number into its file list. Boss sets and boss voices have tables and
 * keys of their own, which are not folded. A number without a row gives an empty list or a count
 * of zero, never an error. The returned spans point into static tables, so they stay valid for the
 * whole run.
 */
#include "world/resources/EnemyResourceTables.h"

#include <array>
#include <cstdio>

namespace YMB::Preload {
namespace {

// The type has to match the path: every .bmp below is marked G and every .wav S.
constexpr ResourceType G = ResourceType::Graphic;
constexpr ResourceType S = ResourceType::SoundEffect;

// Each list is complete in itself, so a file needed by two groups stands in both, as g001.wav does
// in 210 and 430. Asking for several groups can therefore yield the same path more than once.
constexpr ListedFile kGroup200[] = {{G, "data/common/graphic/enemy/e200.bmp"}};
constexpr ListedFile kGroup210[] = {{G, "data/common/graphic/enemy/e210.bmp"},
                                    {G, "data/common/graphic/shot/s009.bmp"},
                                    {S, "data/common/sound/g001.wav"},
                                    {S, "data/common/sound/j001.wav"}};
// The field enemies: each with what it throws or drops and the shot pictures
// outside the common set.
constexpr ListedFile kGroup220[] = {{G, "data/common/graphic/enemy/e220.bmp"}};
constexpr ListedFile kGroup230[] = {{G, "data/common/graphic/enemy/e230.bmp"}};
constexpr ListedFile kGroup240[] = {{G, "data/common/graphic/enemy/e240.bmp"},
                                    {G, "data/common/graphic/shot/s008.bmp"}};
constexpr ListedFile kGroup250[] = {{G, "data/common/graphic/enemy/e250.bmp"},
                                    {G, "data/common/graphic/shot/s005.bmp"}};
constexpr ListedFile kGroup260[] = {{G, "data/common/graphic/enemy/e260.bmp"},
                                    {G, "data/common/graphic/enemy/e2600.bmp"}};
constexpr ListedFile kGroup270[] = {{G, "data/common/graphic/enemy/e270.bmp"}};
constexpr ListedFile kGroup280[] = {{G, "data/common/graphic/enemy/e280.bmp"},
                                    {G, "data/common/graphic/enemy/e2800.bmp"}};
constexpr ListedFile kGroup290[] = {{G, "data/common/graphic/enemy/e290.bmp"}};
constexpr ListedFile kGroup300[] = {{G, "data/common/graphic/enemy/e300.bmp"}};
constexpr ListedFile kGroup310[] = {{G, "data/common/graphic/enemy/e310.bmp"}};
constexpr ListedFile kGroup320[] = {{G, "data/common/graphic/enemy/e320.bmp"}};
constexpr ListedFile kGroup330[] = {{G, "data/common/graphic/enemy/e330.bmp"},
                                    {G, "data/common/graphic/shot/s006.bmp"}};
constexpr ListedFile kGroup340[] = {{G, "data/common/graphic/enemy/e340.bmp"}};
constexpr ListedFile kGroup350[] = {{G, "data/common/graphic/enemy/e350.bmp"}};
constexpr ListedFile kGroup360[] = {{G, "data/common/graphic/enemy/e360.bmp"},
                                    {G, "data/common/graphic/enemy/e3600.bmp"}};
// The second picture, e5100.bmp, is also in group 510; each group names it, so neither depends on
// the other being loaded.
constexpr ListedFile kGroup370[] = {{G, "data/common/graphic/enemy/e370.bmp"},
                                    {G, "data/common/graphic/enemy/e5100.bmp"}};
constexpr ListedFile kGroup380[] = {{G, "data/common/graphic/enemy/e380.bmp"}};
constexpr ListedFile kGroup390[] = {{G, "data/common/graphic/enemy/e390.bmp"}};
constexpr ListedFile kGroup410[] = {{G, "data/common/graphic/enemy/e410.bmp"}};
constexpr ListedFile kGroup420[] = {{G, "data/common/graphic/enemy/e420.bmp"}};
constexpr ListedFile kGroup430[] = {{G, "data/common/graphic/enemy/e430.bmp"},
                                    {G, "data/common/graphic/shot/s012.bmp"},
                                    {S, "data/common/sound/g001.wav"}};
constexpr ListedFile kGroup440[] = {{G, "data/common/graphic/enemy/e440.bmp"},
                                    {G, "data/common/graphic/shot/s011.bmp"}};
constexpr ListedFile kGroup450[] = {{G, "data/common/graphic/enemy/e450.bmp"}};
constexpr ListedFile kGroup460[] = {{G, "data/common/graphic/enemy/e460.bmp"},
                                    {G, "data/common/graphic/shot/s019.bmp"}};
constexpr ListedFile kGroup470[] = {{G, "data/common/graphic/enemy/e470.bmp"}};
constexpr ListedFile kGroup480[] = {{G, "data/common/graphic/enemy/e480.bmp"},
                                    {G, "data/common/graphic/shot/s023.bmp"}};
constexpr ListedFile kGroup490[] = {{G, "data/common/graphic/enemy/e490.bmp"}};
// Needs the picture of group 490 besides its own, and names it here because GroupFiles(500) looks
// at no other row.
constexpr ListedFile kGroup500[] = {{G, "data/common/graphic/enemy/e490.bmp"},
                                    {G, "data/common/graphic/enemy/e500.bmp"}};
constexpr ListedFile kGroup510[] = {{G, "data/common/graphic/enemy/e510.bmp"},
                                    {G, "data/common/graphic/enemy/e5100.bmp"}};
constexpr ListedFile kGroup520[] = {{G, "data/common/graphic/enemy/e520.bmp"}};
constexpr ListedFile kGroup530[] = {{G, "data/common/graphic/enemy/e530.bmp"}};
constexpr ListedFile kGroup540[] = {{G, "data/common/graphic/enemy/e540.bmp"},
                                    {G, "data/common/graphic/shot/s028.bmp"}};
constexpr ListedFile kGroup550[] = {{G, "data/common/graphic/enemy/e550.bmp"},
                                    {G, "data/common/graphic/shot/s029.bmp"}};
constexpr ListedFile kGroup3100[] = {{G, "data/common/graphic/enemy/e3100.bmp"}};
// The group number need not appear in the file name: this list holds an effect picture, the next
// one a single sound.
constexpr ListedFile kGroup710[] = {{G, "data/common/graphic/effect/zerla_machine_blood.bmp"}};
constexpr ListedFile kGroup850[] = {{S, "data/common/sound/snow.wav"}};
// e2800.bmp is shared with group 280. There is no row 2800, so the picture is reached only through
// these two lists.
constexpr ListedFile kGroup1000[] = {{G, "data/common/graphic/enemy/e1000.bmp"},   {G, "data/common/graphic/enemy/e1000_d.bmp"},
                                     {G, "data/common/graphic/enemy/e1000_2.bmp"}, {G, "data/common/graphic/enemy/e1000_2_d.bmp"},
                                     {G, "data/common/graphic/enemy/e2800.bmp"},   {S, "data/common/sound/shot_bis.wav"}};
constexpr ListedFile kGroup1010[] = {
    {G, "data/common/graphic/enemy/e1010.bmp"},      {G, "data/common/graphic/enemy/e1010_2.bmp"},
    {G, "data/common/graphic/enemy/e1010_d.bmp"},    {G, "data/common/graphic/enemy/e1010_head.bmp"},
    {G, "data/common/graphic/enemy/e1010_head_d.bmp"}, {G, "data/common/graphic/enemy/e1010_body.bmp"},
    {G, "data/common/graphic/enemy/e1010_body_d.bmp"}};
// Also carries the e1070 pictures. Kind 1070 keeps its own number in EnemyResourceGroup and has no
// row, so asking for it alone gives an empty list.
constexpr ListedFile kGroup1060[] = {{G, "data/common/graphic/enemy/e1060.bmp"}, {G, "data/common/graphic/enemy/e1060_d.bmp"},
                                     {G, "data/common/graphic/enemy/e1070.bmp"}, {G, "data/common/graphic/enemy/e1070_d.bmp"}};
// Serves all kinds from 1900 to 1999, which EnemyResourceGroup folds into this number.
constexpr ListedFile kGroup1900[] = {{G, "data/common/graphic/mapchip/capsel.bmp"}};
// Serves all kinds from 80000 to 99999.
constexpr ListedFile kGroup90000[] = {{G, "data/common/graphic/enemy/e90000.bmp"}, {S, "data/common/sound/laser.wav"}};

// Searched from the top by exact number, so the rows need no order (90000 stands before 1000), but
// of two rows with the same number only the first would be found. Each span takes its length from
// its array, so a file added to a list needs no change here. A new list, however, has no effect
// until it gets a row.
constexpr GroupRow kGroupRows[] = {
    {200, kGroup200}, {210, kGroup210}, {220, kGroup220}, {230, kGroup230}, {240, kGroup240}, {250, kGroup250},
    {260, kGroup260}, {270, kGroup270}, {280, kGroup280}, {290, kGroup290}, {300, kGroup300}, {310, kGroup310},
    {320, kGroup320}, {330, kGroup330}, {340, kGroup340}, {350, kGroup350}, {360, kGroup360}, {370, kGroup370},
    {380, kGroup380}, {390, kGroup390}, {410, kGroup410}, {420, kGroup420}, {430, kGroup430}, {440, kGroup440},
    {450, kGroup450}, {460, kGroup460}, {470, kGroup470}, {480, kGroup480}, {490, kGroup490}, {500, kGroup500},
    {510, kGroup510}, {520, kGroup520}, {530, kGroup530}, {540, kGroup540}, {550, kGroup550}, {3100, kGroup3100},
    {710, kGroup710}, {850, kGroup850}, {1900, kGroup1900}, {90000, kGroup90000},
    {1000, kGroup1000}, {1010, kGroup1010}, {1060, kGroup1060},
};

constexpr ListedFile kSet10200[] = {{G, "data/common/graphic/enemy/e10200.bmp"},
                                    {G, "data/common/graphic/shot/s220.bmp"},
                                    {S, "data/common/sound/freeze.wav"}};
// Draws on the same enemy picture as set 10200 but has its own shots and sounds, so the two keys
// are not interchangeable.
constexpr ListedFile kSet10210[] = {{G, "data/common/graphic/enemy/e10200.bmp"}, {G, "data/common/graphic/shot/s250.bmp"},
                                    {G, "data/common/graphic/shot/s260.bmp"},    {G, "data/common/graphic/shot/s268.bmp"},
                                    {G, "data/common/graphic/shot/s280.bmp"},    {S, "data/common/sound/welm_laser.wav"},
                                    {S, "data/common/sound/crystal.wav"},        {S, "data/common/sound/welm_warp.wav"}};
// The first path lies under data/graphic, the others under data/common.
constexpr ListedFile kSet10300[] = {{G, "data/graphic/effect/zdirt.bmp"},
                                    {G, "data/common/graphic/enemy/e10300.bmp"},
                                    {S, "data/common/sound/bom_set.wav"},
                                    {S, "data/common/sound/e10300_dash.wav"},
                                    {S, "data/common/sound/e10300_land.wav"},
                                    {S, "data/common/sound/e10300_leap.wav"}};
constexpr ListedFile kSet10600[] = {{G, "data/common/graphic/enemy/e10600.bmp"},
                                    {S, "data/common/sound/gjump.wav"},
                                    {S, "data/common/sound/dash.wav"},
                                    {S, "data/common/sound/dalmuth.wav"},
                                    {S, "data/common/sound/s002.wav"}};
constexpr ListedFile kSet10800[] = {{G, "data/common/graphic/enemy/e10800.bmp"},
                                    {S, "data/common/sound/wind.wav"},
                                    {S, "data/common/sound/storm.wav"},
                                    // The wind blades.
                                    {G, "data/common/graphic/shot/s801.bmp"},
                                    {S, "data/common/sound/yeldra_shot.wav"}};
// With the final boss's own shots: strike, bouncing orbs, rings, sword, laser.
constexpr ListedFile kSet12000[] = {{G, "data/common/graphic/enemy/e12000.bmp"},
                                    {G, "data/common/graphic/shot/s2100.bmp"},
                                    {G, "data/common/graphic/shot/s2110.bmp"},
                                    {G, "data/common/graphic/shot/s2150.bmp"},
                                    {G, "data/common/graphic/shot/s2170.bmp"},
                                    {S, "data/common/sound/zerla_laser.wav"}};

// Kept apart from the group rows: a key found here is not found by GroupFiles, nor a group number
// by BossSetFiles.
struct BossSetRow {
  int key;
  std::span<const ListedFile> files;
};

constexpr BossSetRow kBossSets[] = {
    {10200, kSet10200}, {10210, kSet10210}, {10300, kSet10300},
    {10600, kSet10600}, {10800, kSet10800}, {12000, kSet12000},
};

// Fight lines, then the defeat lines (a third for the third player kind), then
// the cruel line.
struct BossVoiceRow {
  // Also the number in the voice file names, so it must match the files on disk.
  int key;
  // The fight lines take the indices from 0 up to this count less one, so the count is also the
  // index of the first defeat line.
  int fightLines;
  int defeatLines;
};
constexpr BossVoiceRow kBossVoices[] = {{10300, 21, 3}, {10600, 28, 3}, {10800, 21, 4}};
// The same for every boss, which puts the cruel line at the last index, BossVoiceCount(key) - 1.
constexpr int kCruelLines = 1;

// last is the start of the final hundred, not the final kind: with last = 10900 the range runs to
// 10999.
bool InHundreds(int kind, int first, int last) { return kind >= first && kind <= last + 99; }

// Both ends belong to the range.
struct KindRange {
  int first;
  int last;
};

// The moving platforms draw the stage's floor picture: the trigger
// platforms and every family of shuttle, wrapping, appearing and circling
// platforms the gimmick routine runs.
constexpr KindRange kPlatformFamilies[] = {
    {60000, 79999},       {200000, 599999},     {1200000, 1599999},   {2300000, 2399999},
    {3300000, 3399999},   {10200000, 10599999}, {11200000, 11599999}, {20200000, 20599999},
    {21200000, 21599999}, {30300000, 30399999}, {31300000, 31399999},
};

// The ranges don't overlap, so their order has no bearing on the answer. For example 250000 falls
// in the second range, while 100000 lies between the first two and is no platform.
bool IsPlatformFamily(int kind) {
  for (const KindRange& range : kPlatformFamilies)
    if (kind >= range.first && kind <= range.last) return true;
  return false;
}

}  // namespace

// The first matching test wins, so narrow ranges must stand before the wider ones that contain
// them. Several results, such as 8000, 9000, 9010 and 11000, have no row in kGroupRows, and
// GroupFiles returns an empty list for them.
int EnemyResourceGroup(int kind) {
  if (kind >= 8000 && kind <= 8999) return 8000;
  if (kind >= 80000 && kind <= 99999) return 90000;
  // Integer division drops the last two digits: 10345 / 100 * 100 = 10300.
  if (InHundreds(kind, 10300, 10900)) return kind / 100 * 100;
  // This test and the next cut pieces out of the 11000 to 11099 range below: 11015 gives 9010,
  // 11030 gives 230 and so shares that group's picture, and 11050 falls through to 11000. Placed
  // after the wider test, neither would ever match.
  if (kind >= 11010 && kind <= 11019) return 9010;
  if (kind >= 11020 && kind <= 11039) return 230;
  if (kind >= 11000 && kind <= 11099) return 11000;
  if (InHundreds(kind, 11100, 11500)) return kind / 100 * 100;
  if (IsPlatformFamily(kind)) return 9000;
  if (kind >= 900000 && kind <= 999999) return 9010;
  if (kind >= 1900 && kind <= 1999) return 1900;
  // Any other kind is its own group, whether or not a list exists: 210 finds its row, 215 finds
  // none.
  return kind;
}

// An empty span means only that the group has no row, so the caller can loop over the result
// without a test.
std::span<const ListedFile> GroupFiles(int group) {
  for (const GroupRow& row : kGroupRows)
    if (row.group == group) return row.files;
  return {};
}

// The key must be the exact set number; 10345 finds nothing here although EnemyResourceGroup would
// fold it into 10300.
std::span<const ListedFile> BossSetFiles(int key) {
  for (const BossSetRow& row : kBossSets)
    if (row.key == key) return row.files;
  return {};
}

// Valid voice indices run from 0 to this count less one. Key 10800 gives 21 + 4 + 1 = 26; a boss
// without voices gives 0, so a loop over its lines does nothing.
int BossVoiceCount(int key) {
  for (const BossVoiceRow& row : kBossVoices)
    if (row.key == key) return row.fightLines + row.defeatLines + kCruelLines;
  return 0;
}

// For an unknown key the result is 0, which is also a possible index, so BossVoiceCount has to
// tell whether the boss has voices at all.
int BossDefeatVoiceFirst(int key) {
  for (const BossVoiceRow& row : kBossVoices)
    if (row.key == key) return row.fightLines;
  return 0;
}

// The index is padded to two digits: key 10300 and index 5 give data/voice/e10300_05.wav. Neither
// number is checked against the voice table.
std::string BossVoicePath(int key, int index) {
  // Large enough for any two 32-bit values: 17 fixed characters, twice 11 for the numbers and the
  // terminator make 40.
  char path[48];
  std::snprintf(path, sizeof path, "data/voice/e%d_%02d.wav", key, index);
  return path;
}

}  // namespace YMB::Preload
