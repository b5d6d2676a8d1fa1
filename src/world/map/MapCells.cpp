/*
 * Answers questions about the attribute layer's cells: the code at a cell, its base form, and what
 * a rectangle or its centre touches. Cell values pack several things in decimal digits, so the
 * functions differ in how much they strip before comparing. AttributeView gathers scroll, cell
 * pointer and bounds once, and ChipAt builds a new one for each lookup.
 */
#include "world/map/MapCells.h"

#include <algorithm>

#include "world/GameConstants.h"
#include "world/map/MapCheck.h"

namespace YMB::MapCheck {

AttributeView AttributeView::Of(MapView& map) {
  AttributeView view;
  const StageMapMemory& memory = map.stageMap().memory();
  view.sx = map.scrollX();
  view.sy = map.scrollY();
  view.cells = memory.layerData(static_cast<int>(MapLayer::Attribute));
  if (view.cells != nullptr) {
    const StageFile::Header& record = map.stageRecord();
    // The smaller of the record's size and the memory's, never below 0, so a record larger than
    // the loaded map cannot lead past its cells. The stride stays the memory's width.
    view.columns = std::max(0, std::min(record.width, memory.columns()));
    view.rows = std::max(0, std::min(record.height, memory.rows()));
    view.stride = memory.columns();
  }
  return view;
}

int AttributeView::chip(std::int64_t row, std::int64_t column, int flags) const {
  const int value = raw(column, row) % 10000;
  // Returns before the screen test, so with both flags set a cell off the screen still gives its
  // code. A raw 10105 becomes 105, then 5.
  if ((flags & Const::MAPCHECK_BASE_CODE) != 0) return value % 100;
  if ((flags & Const::MAPCHECK_OUT_SCREEN_SPACE) != 0) {
    const double left = static_cast<double>(column * kCell) + sx;
    const std::int64_t top = row * kCell + sy;
    if (left + kCell <= 0 || left > kScreenWidth || top + kCell <= 0 || top > kScreenHeight) return 0;
  }
  return value;
}

int ChipAt(MapView& map, std::int64_t row, std::int64_t column, int flags) {
  return AttributeView::Of(map).chip(row, column, flags);
}

int GetChip(MapWorld& world, int row, int column, int flags) { return ChipAt(world, row, column, flags); }

// Compares the whole raw value, without stripping the upper digits: 105 gives 5, while 108 and
// 10105 come back unchanged.
int GetBaseChip(MapWorld& world, int column, int row) {
  const std::int32_t value = RawAttribute(world, column, row);
  switch (value) {
    case 100: return 0;
    case 101: case 102: case 103: case 104: case 105: case 106: case 107:
    case 109: case 116: case 120: case 121:
      return value - 100;
    default: return value;
  }
}

int IsFallChip(MapWorld& world, int row, int column) {
  const std::int32_t value = RawAttribute(world, column, row);
  // Either the ten-thousands digit is 1, as in 10003, or the last two digits are 05, as in 205.
  return ((value / 10000) % 10 == 1 || value % 100 == 5) ? 1 : 0;
}

int RectHasOChip(MapWorld& world, int x, int y, int left, int right, int top, int bottom) {
  const std::int64_t firstColumn = (std::int64_t{x} + left) / kCell;
  // The right and bottom edges are exclusive; the -1 keeps a rectangle ending on a cell border out
  // of the next cell.
  const std::int64_t lastColumn = (std::int64_t{x} + right - 1) / kCell;
  const std::int64_t firstRow = (std::int64_t{y} + top) / kCell;
  const std::int64_t lastRow = (std::int64_t{y} + bottom - 1) / kCell;
  // Cells outside the map read 0, which is neither mark.
  const StageFile::Header& record = world.stageRecord();
  for (std::int64_t row = std::max<std::int64_t>(firstRow, 0); row <= std::min<std::int64_t>(lastRow, record.height - 1);
       ++row) {
    for (std::int64_t column = std::max<std::int64_t>(firstColumn, 0);
         column <= std::min<std::int64_t>(lastColumn, record.width - 1); ++column) {
      const std::int32_t value = RawAttribute(world, column, row);
      if (IsOForm(value) || value == -1) return -1;
    }
  }
  return 0;
}

int GetCenterChip(MapWorld& world, int x, int y, int left, int right, int top, int bottom) {
  // Worked out in 64 bits so that large coordinates cannot overflow. Edges 0 and 32 give an offset
  // of 31 / 2 = 15.
  const std::int64_t row = (std::int64_t{y} + top + (std::int64_t{bottom} - top - 1) / 2) / kCell;
  const std::int64_t column = (std::int64_t{x} + left + (std::int64_t{right} - left - 1) / 2) / kCell;
  const int code = ChipAt(world, row, column, 0);
  return IsOForm(code) ? code - 100 : code;
}

// Expects a reduced code: 1 blocks, but 101 is not listed and gives 0.
int IsBlockingCode(int code) {
  switch (code) {
    case 1: case 2: case 6: case 7: case 16: case 21: return 1;
    default: return 0;
  }
}

}  // namespace YMB::MapCheck
