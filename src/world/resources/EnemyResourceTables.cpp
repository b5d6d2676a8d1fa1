#include "world/resources/EnemyResourceTables.h"

#include <array>
#include <cstdio>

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
                                    {S, "data/common/sound/storm.wav"}};
constexpr ListedFile kSet12000[] = {{G, "data/common/graphic/enemy/e12000.bmp"}};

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
  int key;
  int fightLines;
  int defeatLines;
};
constexpr BossVoiceRow kBossVoices[] = {{10300, 21, 3}, {10600, 28, 3}, {10800, 21, 4}};
constexpr int kCruelLines = 1;

bool InHundreds(int kind, int first, int last) { return kind >= first && kind <= last + 99; }

}  // namespace

int EnemyResourceGroup(int kind) {
  if (kind >= 8000 && kind <= 8999) return 8000;
  if (kind >= 80000 && kind <= 99999) return 90000;
  if (InHundreds(kind, 10300, 10900)) return kind / 100 * 100;
  if (kind >= 11010 && kind <= 11019) return 9010;
  if (kind >= 11020 && kind <= 11039) return 230;
  if (kind >= 11000 && kind <= 11099) return 11000;
  if (InHundreds(kind, 11100, 11500)) return kind / 100 * 100;
  if ((kind >= 60000 && kind <= 79999) || (kind >= 200000 && kind <= 599999) || (kind >= 1300000 && kind <= 1399999) ||
      (kind >= 2300000 && kind <= 2399999) || (kind >= 3300000 && kind <= 3399999))
    return 9000;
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

int BossVoiceCount(int key) {
  for (const BossVoiceRow& row : kBossVoices)
    if (row.key == key) return row.fightLines + row.defeatLines + kCruelLines;
  return 0;
}

std::string BossVoicePath(int key, int index) {
  char path[48];
  std::snprintf(path, sizeof path, "data/voice/e%d_%02d.wav", key, index);
  return path;
}

}  // namespace YMB::Preload
