#pragma once
// The door shutters that live in the attribute map, as the world frame keeps
// them: which doors are in view, and the hatch above a climb, which starts
// its passage on coming into view and walls itself in once closed. The
// drawing routine only reads this state, so whether a frame is drawn changes
// nothing.

#include <cstdint>

#include "app/stagedraw/StageDrawContext.h"

namespace YMB::Draw {

inline constexpr int kShutterLength = 128;  // pixels of a closed door
inline constexpr int kShutterSteps = 14;    // the step of a fully open door
// The passage timer at which the hatch has closed behind the player.
inline constexpr int kShutterUpClosed = 88;

// A cell the shutter scan visits, with its attribute code (O_ folded) and its
// world position in 64 bits (a far scroll puts the window past the Int range).
struct ShutterCell {
  int column = 0;
  int row = 0;
  int code = 0;
  std::int64_t x = 0;
  std::int64_t y = 0;
};

// True where the stage hides its chips: then no shutter acts or shows.
bool ChipsHidden(StageDrawContext& world);

// The cells holding a door's top, of either kind (kAttributeShutterTop,
// kAttributeShutterTopUp), in the chip window and, while the world slides
// between rooms, the four rows above it (so a door reaching down into view is
// found). Cells outside the map are skipped.
template <class Visit>
void ForEachShutterCell(StageDrawContext& world, int scrollX, int scrollY, Visit&& visit);

}  // namespace YMB::Draw

namespace YMB::Stage {

// The world frame's shutter step, after the update pass: marks whether a
// door is in view, starts the upward passage at a hatch in view (game mode
// 12) and, when its passage has closed, turns the three cells beside the
// hatch into wall.
void UpdateShutterCells(Draw::StageDrawContext& world);

}  // namespace YMB::Stage

namespace YMB::Draw {

template <class Visit>
void ForEachShutterCell(StageDrawContext& world, int scrollX, int scrollY, Visit&& visit) {
  constexpr int kWindowColumns = 22;
  constexpr int kWindowRows = 21;
  constexpr int kRowsAbove = 4;
  const int firstColumn = -(scrollX / kChipSize);
  const int firstRow = -(scrollY / kChipSize);
  const int rowsAbove = world.isScrolling() ? kRowsAbove : 0;
  // Only a stage load changes the map's size.
  const MapCells cells = world.mapCells();
  cells.forEachAttributeOf(kAttributeShutterTop, kAttributeShutterTopUp, firstColumn, kWindowColumns,
                           firstRow - rowsAbove, kWindowRows - kRowsAbove + rowsAbove, world.mapWidth(),
                           world.mapHeight(), [&](int column, int row, int code) {
                             ShutterCell cell;
                             cell.column = column;
                             cell.row = row;
                             cell.code = code;
                             cell.x = std::int64_t{kChipSize} * column;
                             cell.y = std::int64_t{kChipSize} * row;
                             visit(cell);
                           });
}

}  // namespace YMB::Draw
