#pragma once
// The map tests a script makes: chip codes at a rectangle's centre, the full
// test of a rectangle for the task or the player, outside cells, the wall
// codes, the enemy's look ahead for walls and pits, and the sand marks.
// Offsets are {left, top, right, bottom} from the position given; sums are
// computed in 64 bits and clipped by the map, so huge offsets read nothing.

#include "app/state/Square.h"
#include "binding/actions/ActionTarget.h"

namespace YMB::Action {

// 1 WALL, 2 NEEDLE, 6 SHUTTER_TOP, 7 SHUTTER, 16 SHUTTER_TOP_UP, 21 DAMAGE_NEEDLE.
bool IsWallChip(int code);

int CheckCenterMapChip(ActionTarget& target, int x, int y, const Square& shift);
int PcCenterMapChip(ActionTarget& target, const Square& shift);
int CheckCharacterMapChip(ActionTarget& target, int x, int y, const Square& shift, int checkType);
int PcCharacterMapChip(ActionTarget& target, const Square& shift, int checkType);
bool CheckOutside(ActionTarget& target, int x, int y, const Square& shift);
bool FrontIsWall(ActionTarget& target, double distance);
bool FrontIsFall(ActionTarget& target);
bool IsMapScrollAfterFrame(ActionTarget& target);
void InitializeSandDeath(ActionTarget& target, int x, int y);
void ChangeSandDeath(ActionTarget& target, int x, int y);

}  // namespace YMB::Action
