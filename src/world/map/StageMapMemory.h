#pragma once
// The eight layers of a loaded stage, each one zero-filled block of
// rows x columns values read as layer[row][column].

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace YMB {

class StageMapMemory {
 public:
  static constexpr int kLayerCount = 8;

  // Stores the size and allocates layers 0..7. An allocation failure is logged
  // (MapMessages::kMapMemoryFailed) and leaves the storage invalid; rows and
  // columns keep the requested size. Negative sizes allocate nothing.
  void allocateMapMemory(int rows, int columns);
  // Zeroes every layer of a valid storage.
  void clear();
  // Frees the layers; the storage is invalid afterwards.
  void release();

  bool valid() const { return valid_; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // The whole block of a layer (rows x columns values), null while invalid.
  std::int32_t* layerData(int layer);
  const std::int32_t* layerData(int layer) const;

  // The cell, unchecked: callers test the bounds first.
  std::int32_t cell(int layer, int column, int row) const {
    return layers_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                                                    static_cast<std::size_t>(column)];
  }
  std::int32_t& cell(int layer, int column, int row) {
    return layers_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                                                    static_cast<std::size_t>(column)];
  }

 private:
  // Lowers the cell budget for the tests (tests/world/map).
  friend struct StageMapMemoryProbe;

  bool valid_ = false;
  int rows_ = 0;
  int columns_ = 0;
  // Layers of more cells than this fail to allocate as on an exhausted heap,
  // so tests reach that path without gigabytes. No limit in the game.
  std::size_t maxCells_ = SIZE_MAX;
  std::array<std::vector<std::int32_t>, kLayerCount> layers_;
};

}  // namespace YMB
