#pragma once
// A read-only view of the stage map for the drawing loops, taken once per
// pass: the chip and attribute layers with the transparent-chip table, read
// inline so a full chip window costs no call per cell. Test and benchmark
// worlds hand out a view on arrays of their own. A view lives no longer than
// the pass that took it: a stage load replaces the memory it points into.

#include <array>
#include <cstddef>
#include <cstdint>

namespace YMB::Draw {

enum class ChipLayer : int;

// A chip graphic code is sheet row x 10000 + sheet column.
inline constexpr int kChipRowFactor = 10000;

// The transparent-chip rule: a code names a sheet chip when it is non-zero
// and, once the table has columns, its sheet row and column lie inside the
// table. Negative codes (animated groups) pass it: their row is negative.
inline bool IsValidChipCode(int code, int tableColumns, int tableRows) {
  if (code == 0) return false;
  if (tableColumns < 1) return true;
  return code / kChipRowFactor < tableRows && code % kChipRowFactor < tableColumns;
}

// The transparent-chip table's side and its flags, [sheet row][sheet column];
// flag 0 marks a wholly opaque sheet cell.
inline constexpr int kChipTableSide = 100;
using ChipOpacityFlags = std::array<std::array<std::int32_t, kChipTableSide>, kChipTableSide>;

// The world's map memory as the view reads it.
struct MapMemoryView {
  // Layer blocks of rows x stride values by layer number (0 attributes,
  // 1 back, 2 front, 4 over); all null while no map is loaded.
  std::array<const std::int32_t*, 5> layers{};
  int stride = 0;  // values per row of a block
  // Cells at and past these read 0.
  int columns = 0;
  int rows = 0;
  // The transparent-chip table: sheet columns and rows, and its flags.
  int tableColumns = 0;
  int tableRows = 0;
  const ChipOpacityFlags* opacity = nullptr;
};

class MapCells {
 public:
  explicit MapCells(const MapMemoryView& memory) : memory_(memory) {}

  // The code of a chip layer (Back, Front, Over) at a cell; 0 outside the map
  // or when it fails the transparent-chip rule (IsValidChipCode).
  int chip(ChipLayer layer, int column, int row) const { return validChip(raw(static_cast<int>(layer), column, row)); }
  // A valid front chip whose transparent-chip flag is 0 hides the back chip;
  // without a table none does.
  bool isOpaqueFrontChip(int column, int row) const {
    const int code = validChip(raw(kFrontLayer, column, row));
    const int sheetRow = code / kChipRowFactor;
    const int sheetColumn = code % kChipRowFactor;
    if (sheetRow < 0 || sheetColumn < 0 || sheetRow >= kChipTableSide || sheetColumn >= kChipTableSide) return false;
    if (memory_.tableColumns == 0 || code == 0) return false;
    return (*memory_.opacity)[static_cast<std::size_t>(sheetRow)][static_cast<std::size_t>(sheetColumn)] == 0;
  }
  // The attribute code of a cell; 0 outside the map.
  int attribute(int column, int row) const { return raw(kAttributeLayer, column, row); }
  // Visits, column by column, the cells of the window that lie on a map of
  // `width` x `height` cells and whose attribute's last two digits are
  // `first` or `second`, as visit(column, row, code). The door shutters look
  // for two codes among every cell in view, on every frame: a walk that
  // visited every cell spent more time in the visits than in the reads.
  template <class Visit>
  void forEachAttributeOf(int first, int second, int firstColumn, int columns, int firstRow, int rows, int width,
                          int height, Visit&& visit) const {
    for (int column = firstColumn; column < firstColumn + columns; ++column) {
      if (column < 0 || column >= width) continue;
      for (int row = firstRow; row < firstRow + rows; ++row) {
        if (row < 0 || row >= height) continue;
        const int code = attribute(column, row) % 100;
        if (code == first || code == second) visit(column, row, code);
      }
    }
  }

 private:
  static constexpr int kAttributeLayer = 0;
  static constexpr int kFrontLayer = 2;

  int raw(int layer, int column, int row) const {
    if (column < 0 || row < 0 || column >= memory_.columns || row >= memory_.rows) return 0;
    return memory_.layers[static_cast<std::size_t>(layer)]
                         [static_cast<std::size_t>(row) * static_cast<std::size_t>(memory_.stride) +
                          static_cast<std::size_t>(column)];
  }
  int validChip(int code) const {
    return IsValidChipCode(code, memory_.tableColumns, memory_.tableRows) ? code : 0;
  }
  MapMemoryView memory_;
};

}  // namespace YMB::Draw
