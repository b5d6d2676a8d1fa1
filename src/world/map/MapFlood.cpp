/*
 * Spreads a change through joined cells with a stack of cells still to expand. The start cell is
 * expanded even when it is not changed itself; the caller decides beforehand whether it qualifies.
 */
#include "world/map/MapFlood.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace YMB::MapCheck {

void FloodAdd(MapWorld& world, int column, int row, bool changeStart, std::span<const std::int32_t> followed,
              std::int32_t delta) {
  StageMap::Impl& map = world.stageMap();
  const StageFile::Header& record = world.stageRecord();
  if (!map.contains(record, column, row)) return;
  if (changeStart) map.setAttribute(record, column, row, map.attributeAt(record, column, row) + delta);

  const auto isFollowed = [&](std::int32_t value) {
    return std::find(followed.begin(), followed.end(), value) != followed.end();
  };
  std::vector<std::pair<int, int>> work{{column, row}};
  constexpr int kSteps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  while (!work.empty()) {
    const auto [cellColumn, cellRow] = work.back();
    work.pop_back();
    for (const auto& step : kSteps) {
      const int nextColumn = cellColumn + step[0];
      const int nextRow = cellRow + step[1];
      if (!map.contains(record, nextColumn, nextRow)) continue;
      const std::int32_t value = map.attributeAt(record, nextColumn, nextRow);
      if (!isFollowed(value)) continue;
      // Written before the cell is pushed: the new value, such as 9 turned into 1009, is no longer
      // followed, so a second neighbour cannot push the cell again. With a delta leading to
      // another followed value the walk might not end.
      map.setAttribute(record, nextColumn, nextRow, value + delta);
      work.emplace_back(nextColumn, nextRow);
    }
  }
}

}  // namespace YMB::MapCheck
