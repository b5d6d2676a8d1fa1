#pragma once
// The map collision queries: everything that moves asks layer 0 of the stage
// map (value mod 10000 = chip attribute code, Const::WALL ...) what lies under
// a rectangle. Cells are 32 x 32 pixels; every division truncates toward zero;
// a cell outside the map, or any cell while no stage is loaded, reads 0.
//
// A rectangle is x + left .. x + right horizontally and y + top .. y + bottom
// vertically (right and bottom exclusive). Edges are computed in 64 bits.

#include <cstdint>

#include "world/map/MapWorld.h"

namespace YMB::MapCheck {

// The code at a cell (value mod 10000). Const::MAPCHECK_BASE_CODE (32): the
// base code, value mod 100, with no screen test; MAPCHECK_OUT_SCREEN_SPACE:
// cells wholly outside the 640 x 480 view read 0 (a cell whose left edge is
// at screen x 640 still counts as visible).
int GetChip(MapWorld& world, int row, int column, int flags);
// The raw value with the O_ forms folded: 100 -> 0, 101..107 -> 1..7,
// 109 -> 9, 116 -> 16, 120 -> 20, 121 -> 21; every other value as it is.
int GetBaseChip(MapWorld& world, int column, int row);
// 1 when the raw value's ten-thousands digit is 1 or its last two digits are 5.
int IsFallChip(MapWorld& world, int row, int column);

// The whole test of a rectangle for a task: hazards first, then shape, the
// player's screen-edge and ice rules, then the moving walls. `callerMark` is
// not used (kept for the callers' signature).
int CheckRect(MapWorld& world, const MapSubject& subject, int x, int y, int left, int right, int top, int bottom,
              int callerMark, int flags);

// -1 when a cell under the rectangle is an O_ form (hundreds digit 1) or -1.
int RectHasOChip(MapWorld& world, int x, int y, int left, int right, int top, int bottom);
// The code at the rectangle's centre, O_ forms folded.
int GetCenterChip(MapWorld& world, int x, int y, int left, int right, int top, int bottom);

// 9 when the rectangle's centre is in water (the stage's water level, the
// map's water cells, or a water wall).
int CheckWater(MapWorld& world, const MapSubject& subject, int x, int y, int left, int right, int top, int bottom,
               int eWaterFlag, int groupFlag, int surfaceFlag);
int GetWaterChip(MapView& map, int column, int row, int eWaterFlag, int groupFlag, int surfaceFlag);

// 1 for the codes that stop a step: 1, 2, 6, 7, 16 and 21.
int IsBlockingCode(int code);

// Water an enemy takes over: the cell and every water cell (raw 9) joined to
// it read 1009; Unmark turns the joined 1009 cells back into 9. A start cell
// in the other state changes nothing.
void MarkWaterCells(MapWorld& world, int column, int row);
void UnmarkWaterCells(MapWorld& world, int column, int row);

// Sand that swallows the player: the cell and every sand cell joined to it
// (4-neighbourhood) gain 3000 (24 -> 3024, 124 -> 3124); Unmark takes it back.
void MarkSandDeath(MapWorld& world, int column, int row);
void UnmarkSandDeath(MapWorld& world, int column, int row);

// Dust on empty floor cells of the view, away from x.
void SpawnAmbientDust(MapWorld& world, int x);

}  // namespace YMB::MapCheck
