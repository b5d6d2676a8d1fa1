#include <cstdint>

#include "world/GameConstants.h"
#include "world/map/MapCells.h"
#include "world/map/MapCheck.h"
#include "world/map/MapFlood.h"

namespace YMB::MapCheck {
namespace {

constexpr std::int32_t kAnimatedWaterGroup = -10;  // layer 4 value / 10000

bool IsLadderCode(int code) { return code == 3 || code == 4 || code == 1003 || code == 1004; }

}  // namespace

int GetWaterChip(MapView& map, int column, int row, int eWaterFlag, int groupFlag, int surfaceFlag) {
  if (groupFlag == 1) {
    // An animated group (negative) is a sheet chip whatever the
    // transparent-chip table says: the raw cell answers.
    const std::int32_t chip = map.stageMap().cellAt(map.stageRecord(), MapLayer::ThirdChip, column, row);
    return chip / 10000 == kAnimatedWaterGroup ? Const::WATER : 0;
  }
  // Rows off the view read the view's edge row.
  const std::int64_t sy = map.scrollY();
  std::int64_t cellRow = row;
  if (cellRow * kCell + sy <= 0) {
    cellRow = -(sy / kCell);
  } else if (cellRow * kCell + sy > kScreenHeight) {
    cellRow = (kScreenHeight - sy) / kCell - 1;
  }
  int code = ChipAt(map, cellRow, column, 0);
  if (code == 5 || code == 105) code = ChipAt(map, cellRow - 1, column, 0);
  // A ladder standing in water reads as its neighbours.
  if (code < 1000) {
    if (code == 3 || code == 4) code = ChipAt(map, cellRow, std::int64_t{column} - 1, 0);
    if (IsLadderCode(code)) code = ChipAt(map, cellRow, std::int64_t{column} + 1, 0);
    if (code == 109) code = Const::WATER;
  } else {
    if (code == 1003 || code == 1004) code = ChipAt(map, cellRow, std::int64_t{column} - 1, 0);
    if (IsLadderCode(code)) code = ChipAt(map, cellRow, std::int64_t{column} + 1, 0);
    if (code == 1109) code = Const::E_WATER;
  }
  if (code == 23 || code == 123) code = surfaceFlag == 1 ? Const::WATER : 0;
  if (code == 1023 || code == 1123) code = surfaceFlag == 1 ? Const::E_WATER : 0;
  if (map.stageFlags().wholeStageWater && code != Const::E_WATER) code = Const::WATER;
  if (eWaterFlag == 1 && code == Const::E_WATER) return Const::WATER;
  return code;
}

int CheckWater(MapWorld& world, const MapSubject& subject, int x, int y, int left, int right, int top, int bottom,
               int eWaterFlag, int groupFlag, int surfaceFlag) {
  const std::int64_t centreY = std::int64_t{y} + top + (std::int64_t{bottom} - 1 - top) / 2;
  const int level = world.stageFlags().waterLevel;
  int result = 0;
  if (level != 0) {
    const bool under = (level > 0 && centreY > level) || (level < 0 && centreY < -std::int64_t{level});
    result = under ? Const::WATER : 0;
  } else {
    const std::int64_t column = (std::int64_t{x} + left + (std::int64_t{right} - 1 - left) / 2) / kCell;
    const std::int64_t row = centreY / kCell;
    if (column >= INT32_MIN && column <= INT32_MAX && row >= INT32_MIN && row <= INT32_MAX) {
      result = GetWaterChip(world, static_cast<int>(column), static_cast<int>(row), eWaterFlag, groupFlag,
                            surfaceFlag);
    }
  }
  if (result != Const::WATER && !(subject.isEnemy && subject.moveWallWater) &&
      world.isInMoveWallWater(subject, x, y, left, right - 1, top, bottom - 1)) {
    result = Const::WATER;
  }
  return result;
}

namespace {

// Water an enemy has taken over reads 1009 instead of 9 (as E_WATER) until
// it is given back. Only the raw attribute counts, so whole-stage water or a
// ladder reading as water never spreads the mark beyond the pool's cells.
void FillWater(MapWorld& world, int column, int row, std::int32_t from, std::int32_t delta) {
  StageMap::Impl& map = world.stageMap();
  const StageFile::Header& record = world.stageRecord();
  if (!map.contains(record, column, row) || map.attributeAt(record, column, row) != from) return;
  const std::int32_t followed[] = {from};
  FloodAdd(world, column, row, true, followed, delta);
}

}  // namespace

void MarkWaterCells(MapWorld& world, int column, int row) {
  FillWater(world, column, row, Const::WATER, Const::E_WATER - Const::WATER);
}

void UnmarkWaterCells(MapWorld& world, int column, int row) {
  FillWater(world, column, row, Const::E_WATER, Const::WATER - Const::E_WATER);
}

}  // namespace YMB::MapCheck
