#include "player/item/ItemKinds.h"

#include <array>

namespace YMB::Item {

namespace {

// The extra life's picture is the character's own 1up picture, which the
// kind sets put in place of "system/item_1up.bmp".
constexpr std::array<ItemLook, 8> kLooks{{
    {30, 64, 16, 48, 28, 63, "system/item_wibbe.bmp", 0, false},
    {80, 64, 20, 44, 32, 63, "system/item_life2.bmp", 0, false},
    {90, 32, 4, 28, 4, 31, "system/item_lb.bmp", 0, false},
    {120, 32, 8, 24, 16, 31, "system/item_weapon.bmp", 0, false},
    {130, 32, 4, 28, 4, 31, "system/item_weapon.bmp", 1, false},
    {140, 64, 20, 44, 32, 63, "system/item_1up.bmp", 0, false},
    {160, 32, 4, 28, 4, 32, "system/item_coin.bmp", 0, true},
    {170, 32, 8, 24, 16, 31, "system/item_point.bmp", 0, false},
}};
constexpr ItemLook kCheckpoint{190, 32, 4, 28, 4, 32, nullptr, -1, true};

}  // namespace

const ItemLook* FindLook(int id) {
  if (IsCheckpoint(id)) return &kCheckpoint;
  for (const ItemLook& look : kLooks)
    if (look.id == id) return &look;
  return nullptr;
}

bool IsSilentlyRemoved(int id) { return id == 100 || id == 110 || id == 150; }

bool IsCheckpoint(int id) { return id >= 190 && id <= 199; }

}  // namespace YMB::Item
