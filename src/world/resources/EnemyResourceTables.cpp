#include "world/resources/EnemyResourceTables.h"

#include <array>

namespace YMB::Preload {
namespace {

constexpr ResourceType G = ResourceType::Graphic;
constexpr ResourceType S = ResourceType::SoundEffect;

constexpr ListedFile kGroup200[] = {{G, "data/common/graphic/enemy/e200.bmp"}};
constexpr ListedFile kGroup210[] = {{G, "data/common/graphic/enemy/e210.bmp"},
                                    {G, "data/common/graphic/shot/s009.bmp"},
                                    {S, "data/common/sound/g001.wav"},
                                    {S, "data/common/sound/j001.wav"}};
constexpr ListedFile kGroup710[] = {{G, "data/common/graphic/effect/zerla_machine_blood.bmp"}};
constexpr ListedFile kGroup850[] = {{S, "data/common/sound/snow.wav"}};
constexpr ListedFile kGroup1900[] = {{G, "data/common/graphic/mapchip/capsel.bmp"}};
constexpr ListedFile kGroup90000[] = {{G, "data/common/graphic/enemy/e90000.bmp"}, {S, "data/common/sound/laser.wav"}};

// Keys in table order; rows not listed here load nothing yet.
constexpr int kGroupKeys[] = {200,  210,  220,  230,  240,  250,  260,  270,  280,  290,  300,  310,  320,
                              330,  340,  350,  360,  370,  380,  390,  410,  420,  430,  440,  450,  460,
                              470,  480,  490,  500,  510,  520,  530,  540,  550,  700,  710,  850,  890,
                              990,  1000, 1010, 1060, 1900, 2000, 3100, 6000, 8000, 9000, 9010, 90000};

constexpr GroupRow kGroupRows[] = {
    {200, kGroup200}, {210, kGroup210}, {710, kGroup710}, {850, kGroup850}, {1900, kGroup1900}, {90000, kGroup90000},
};

constexpr ListedFile kSet10200[] = {{G, "data/common/graphic/enemy/e10200.bmp"},
                                    {G, "data/common/graphic/shot/s220.bmp"},
                                    {S, "data/common/sound/freeze.wav"}};
constexpr ListedFile kSet10210[] = {{G, "data/common/graphic/enemy/e10200.bmp"}, {G, "data/common/graphic/shot/s250.bmp"},
                                    {G, "data/common/graphic/shot/s260.bmp"},    {G, "data/common/graphic/shot/s268.bmp"},
                                    {G, "data/common/graphic/shot/s280.bmp"},    {S, "data/common/sound/welm_laser.wav"},
                                    {S, "data/common/sound/crystal.wav"},        {S, "data/common/sound/welm_warp.wav"}};
// Its other eight files come with the boss's own code.
constexpr ListedFile kSet10300[] = {{G, "data/graphic/effect/zdirt.bmp"}};
constexpr ListedFile kSet12000[] = {{G, "data/common/graphic/enemy/e12000.bmp"}};

struct BossSetRow {
  int key;
  std::span<const ListedFile> files;
};

constexpr BossSetRow kBossSets[] = {
    {10200, kSet10200}, {10210, kSet10210}, {10300, kSet10300}, {12000, kSet12000},
};

bool InHundreds(int kind, int first, int last) { return kind >= first && kind <= last + 99; }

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

bool IsPlatformFamily(int kind) {
  for (const KindRange& range : kPlatformFamilies)
    if (kind >= range.first && kind <= range.last) return true;
  return false;
}

}  // namespace

int EnemyResourceGroup(int kind) {
  if (kind >= 8000 && kind <= 8999) return 8000;
  if (kind >= 80000 && kind <= 99999) return 90000;
  if (InHundreds(kind, 10300, 10900)) return kind / 100 * 100;
  if (kind >= 11010 && kind <= 11019) return 9010;
  if (kind >= 11020 && kind <= 11039) return 230;
  if (kind >= 11000 && kind <= 11099) return 11000;
  if (InHundreds(kind, 11100, 11500)) return kind / 100 * 100;
  if (IsPlatformFamily(kind)) return 9000;
  if (kind >= 900000 && kind <= 999999) return 9010;
  if (kind >= 1900 && kind <= 1999) return 1900;
  return kind;
}

std::span<const ListedFile> GroupFiles(int group) {
  for (const GroupRow& row : kGroupRows)
    if (row.group == group) return row.files;
  return {};
}

std::span<const int> GroupKeys() { return kGroupKeys; }

std::span<const ListedFile> BossSetFiles(int key) {
  for (const BossSetRow& row : kBossSets)
    if (row.key == key) return row.files;
  return {};
}

}  // namespace YMB::Preload
