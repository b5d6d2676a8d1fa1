#include <cstdint>
#include <utility>
#include <vector>

#include "world/map/MapCells.h"
#include "world/map/MapCheck.h"

namespace YMB::MapCheck {
namespace {

constexpr std::int32_t kLethalSand = 3000;

// Adds `delta` to the start cell when it is in the `from` state, then to every
// cell of raw value fromPlain or fromOForm joined to it; a work list, not
// recursion, so a whole-map sand field cannot exhaust the stack. Each cell
// leaves the followed values when it is changed, so each is visited once.
void FillSand(MapWorld& world, int column, int row, std::int32_t fromPlain, std::int32_t fromOForm,
              std::int32_t delta) {
  StageMap::Impl& map = world.stageMap();
  const StageFile::Header& record = world.stageRecord();
  if (!map.contains(record, column, row)) return;
  const std::int32_t start = map.attributeAt(record, column, row);
  const std::int32_t startCode = start % 10000;
  if (startCode == fromPlain || startCode == fromOForm) map.setAttribute(record, column, row, start + delta);

  std::vector<std::pair<int, int>> work{{column, row}};
  constexpr int kSteps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // above, right, below, left
  while (!work.empty()) {
    const auto [cellColumn, cellRow] = work.back();
    work.pop_back();
    for (const auto& step : kSteps) {
      const int nextColumn = cellColumn + step[0];
      const int nextRow = cellRow + step[1];
      if (!map.contains(record, nextColumn, nextRow)) continue;
      const std::int32_t value = map.attributeAt(record, nextColumn, nextRow);
      if (value != fromPlain && value != fromOForm) continue;
      map.setAttribute(record, nextColumn, nextRow, value + delta);
      work.emplace_back(nextColumn, nextRow);
    }
  }
}

}  // namespace

void MarkSandDeath(MapWorld& world, int column, int row) { FillSand(world, column, row, 24, 124, kLethalSand); }

void UnmarkSandDeath(MapWorld& world, int column, int row) {
  FillSand(world, column, row, 24 + kLethalSand, 124 + kLethalSand, -kLethalSand);
}

}  // namespace YMB::MapCheck
