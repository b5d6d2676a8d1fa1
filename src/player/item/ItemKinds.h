#pragma once
// The item table: what each item id looks like and how it falls. One table
// serves the item's set-up, its drawing and its pickup.

namespace YMB::Item {

enum class ItemId : int {
  NewWeapon = 30,       // the special item: weapon 11 and a stage restart
  ThirdLife = 80,       // character 2's life item; a trap for the others
  FullRefill = 90,      // life to 28, then the boss phase 2006
  Removed100 = 100,     // removed at the first update
  Removed110 = 110,
  SmallRefill = 120,    // 2 points of the current weapon's energy
  LargeRefill = 130,    // 10 points
  ExtraLife = 140,
  Removed150 = 150,
  Coin = 160,           // floats; the 100th gives an extra life
  Points = 170,
  CheckpointFirst = 190,  // 190..199: invisible, never taken
  CheckpointLast = 199,
};

struct ItemLook {
  int id;
  int size;  // square box
  int hitLeft, hitRight, hitUp, hitDown;
  const char* picture;  // under "data/common/graphic/"; null: none
  int row;              // c_graphic
  bool floats;          // c_flyF
};

// The look of an id that the table lists as an item, else nullptr (removed
// ids and unknown ones).
const ItemLook* FindLook(int id);
// Ids removed at their first update without a word.
bool IsSilentlyRemoved(int id);
bool IsCheckpoint(int id);

}  // namespace YMB::Item
