// Any bytes as a small attribute grid, a start cell and the whole-stage-water
// flag, then the water marking and its undoing: only water (9) may turn into
// taken water (1009) and back, and on a grid without taken water to begin
// with, marking then unmarking from the same cell gives the grid back.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/NullKit.h"
#include "world/map/LoneMapWorld.h"
#include "world/map/MapCheck.h"

namespace {

class WaterGrid : public YMB::LoneMapWorld {
 public:
  YMB::MapStageFlags stageFlags() const override { return flags; }
  YMB::MapStageFlags flags;
};

// The values a grid cell takes: water in its forms, walls, ladders and the rest.
constexpr std::int32_t kValues[] = {0, 1, 9, 1009, 109, 1109, 23, 3, 1003, 10009, 9, 9, 9, 1009, 2, 30009};

std::vector<std::int32_t> Cells(WaterGrid& grid, int width, int height) {
  std::vector<std::int32_t> cells;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) cells.push_back(grid.map.attributeAt(grid.record, column, row));
  return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static YMB::NullKit kit;
  static YMB::ScopedKit installed(kit);
  if (size < 5) return 0;
  const int width = data[0] % 32 + 1;
  const int height = data[1] % 32 + 1;
  WaterGrid grid;
  grid.flags.wholeStageWater = (data[2] & 1) != 0;
  // Start cells a little outside the grid too.
  const int column = static_cast<int>(data[3] % (width + 4)) - 2;
  const int row = static_cast<int>(data[4] % (height + 4)) - 2;
  grid.record.width = width;
  grid.record.height = height;
  grid.map.memory().allocateMapMemory(height, width);
  bool taken = false;
  for (int i = 0; i < width * height; ++i) {
    const std::uint8_t byte = 5 + static_cast<std::size_t>(i) < size ? data[5 + i] : 0;
    const std::int32_t value = kValues[byte % (sizeof kValues / sizeof kValues[0])];
    taken = taken || value == 1009;
    grid.map.setAttribute(grid.record, i % width, i / width, value);
  }
  const std::vector<std::int32_t> before = Cells(grid, width, height);
  YMB::MapCheck::MarkWaterCells(grid, column, row);
  const std::vector<std::int32_t> marked = Cells(grid, width, height);
  for (std::size_t i = 0; i < before.size(); ++i)
    if (marked[i] != before[i] && !(before[i] == 9 && marked[i] == 1009)) std::abort();
  YMB::MapCheck::UnmarkWaterCells(grid, column, row);
  const std::vector<std::int32_t> unmarked = Cells(grid, width, height);
  for (std::size_t i = 0; i < before.size(); ++i)
    if (unmarked[i] != marked[i] && !(marked[i] == 1009 && unmarked[i] == 9)) std::abort();
  if (!taken && unmarked != before) std::abort();
  return 0;
}
