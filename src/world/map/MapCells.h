#pragma once
// Cell reads shared by the map queries: wide indices, one place for the bounds.

#include <cstdint>

#include "world/map/MapWorld.h"

namespace YMB::MapCheck {

inline constexpr int kCell = 32;
inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// The raw layer-0 value, 0 outside the map (any index, however wide).
inline std::int32_t RawAttribute(MapWorld& world, std::int64_t column, std::int64_t row) {
  if (column < 0 || row < 0 || column > INT32_MAX || row > INT32_MAX) return 0;
  return world.stageMap().attributeAt(world.stageRecord(), static_cast<int>(column), static_cast<int>(row));
}

// Layer 0 as one pass of a query reads it: the block, the bounds (the smaller
// of the stage record and the allocation) and the scroll, fetched once.
struct AttributeView {
  const std::int32_t* cells = nullptr;  // null: no map, every cell 0
  std::int64_t columns = 0;
  std::int64_t rows = 0;
  std::int64_t stride = 0;
  double sx = 0.0;
  std::int64_t sy = 0;

  static AttributeView Of(MapView& map);
  std::int32_t raw(std::int64_t column, std::int64_t row) const {
    if (column < 0 || row < 0 || column >= columns || row >= rows) return 0;
    return cells[row * stride + column];
  }
  // GetChip.
  int chip(std::int64_t row, std::int64_t column, int flags) const;
  int baseCode(std::int64_t row, std::int64_t column) const { return raw(column, row) % 10000 % 100; }
};

// GetChip on wide indices.
int ChipAt(MapView& map, std::int64_t row, std::int64_t column, int flags);

// The hundreds digit is 1: an O_ form.
inline bool IsOForm(std::int64_t code) { return (code / 100) % 10 == 1; }

}  // namespace YMB::MapCheck
