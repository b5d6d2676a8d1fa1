// The map's objects (layer 3) enter the world: those near the view every
// frame, the room's own (negative values) when the room is entered.
#include "world/create/MapSpawner.h"

#include <algorithm>
#include <cstdint>

#include "app/state/GameState.h"
#include "player/item/ItemTask.h"
#include "script/runtime/values/Map.h"
#include "world/GameConstants.h"
#include "world/Scroll.h"
#include "world/TaskSystemImpl.h"
#include "world/create/MakeTask.h"
#include "world/frame/MapObjectId.h"
#include "world/map/MapCheck.h"
#include "world/map/WorldMapView.h"

namespace YMB {
namespace {

constexpr int kCell = 32;
constexpr int kWindowColumns = 42;
constexpr int kWindowRows = 17;
constexpr int kRoomColumns = 400;

// Arithmetic shift: division by 32 rounding down.
int CellFloor(std::int64_t pixels) { return static_cast<int>(pixels >> 5); }

int CellId(MapCell cell) { return cell.column + cell.row * 10000; }
Point CellCorner(MapCell cell) { return {cell.column * kCell, cell.row * kCell}; }

// The first step of a window starting at `first` whose cell is at 0 or past
// it (in 64 bits: the window may start anywhere in the int range).
int FirstOnMap(int first, int steps) {
  return first >= 0 ? 0 : static_cast<int>(std::min<std::int64_t>(steps, -std::int64_t{first}));
}

}  // namespace

void MapSpawner::spawnEnemyAtCell(int value, MapCell cell) {
  const int cellId = CellId(cell);
  if (world_.container().isEnemyCellSpawned(cellId)) return;
  const World::MapObject object = World::DecodeMapObject(value);
  const EnemyRequest request{.kind = object.id,
                             .at = CellCorner(cell),
                             .facing = FacingOf(object.way),
                             .cellId = cellId,
                             .roomFlag = object.roomFlag};
  if (object.kind == World::MapObjectKind::ScriptEnemy) {
    world_.spawner().createEnemyScript(request, moss::make_map(), object.parameter);
  } else if (object.kind == World::MapObjectKind::Enemy) {
    world_.spawner().createEnemy(request, Const::PRIORITY_NONE);
  }
}

void MapSpawner::spawnItemAtCell(int value, MapCell cell) {
  const int cellId = CellId(cell);
  if (world_.container().isItemCellSpawned(cellId)) return;
  const World::MapObject object = World::DecodeMapObject(value);
  createItem(object.id, CellCorner(cell), cellId, object.roomFlag, {});
}

void MapSpawner::spawnMapObjects() {
  const double sx = Scroll::X();
  const int sy = Scroll::Y();
  if (world_.mapLoaded()) {
    const int firstColumn = CellFloor(-static_cast<std::int64_t>(sx)) - 20;
    const int firstRow = CellFloor(-std::int64_t{sy});
    // Only cells on the map hold anything: the window starts at its first
    // column and row on the map and stops past its last (in the order the
    // whole window would be walked).
    // The map and its size stay as they are until the next stage load.
    const StageMap::Impl& map = world_.stageMap();
    const StageFile::Header& header = world_.stageData().header;
    for (int i = FirstOnMap(firstColumn, kWindowColumns); i < kWindowColumns; ++i) {
      const int column = firstColumn + i;
      if (!map.contains(header, column, 0)) break;
      for (int j = FirstOnMap(firstRow, kWindowRows); j < kWindowRows; ++j) {
        const int row = firstRow + j;
        if (!map.contains(header, column, row)) break;
        const int value = map.memory().cell(static_cast<int>(MapLayer::Object), column, row);
        if (value > 199) {
          spawnEnemyAtCell(value, {column, row});
        } else if (value >= 1) {
          spawnItemAtCell(value, {column, row});
        }
      }
    }
  }
  if (State().stage.gameMode != GameMode::Ready && world_.isScrollFinished()) spawnRoomObjects(-sx, -sy);
}

void MapSpawner::spawnRoomObjects(double viewX, double viewY) {
  // No map reaches this far; beyond it the searches below would overflow.
  constexpr double kFarthest = 1 << 28;
  if (!world_.mapLoaded() || !(viewX > -kFarthest && viewX < kFarthest && viewY > -kFarthest && viewY < kFarthest))
    return;
  WorldMapView map(world_);
  // A scroll-stop mark under the 32 x 32 box at (left, top).
  const auto scrollStop = [&](int left, int top) {
    return MapCheck::RectHasOChip(map, left, top, 0, kCell, 0, kCell) == -1;
  };
  const auto fall = [&](int row, int column) { return MapCheck::IsFallChip(map, row, column) == 1; };
  const int x = static_cast<int>(viewX);
  const int y = static_cast<int>(viewY);
  const int baseColumn = x / kCell;
  const int baseRow = y / kCell;

  int leftBound = 0;  // 0: none
  for (int k = 0; k < 200; ++k) {
    if (scrollStop(x - 33 - kCell * k, y - 48)) {
      leftBound = baseColumn - 1 - k;
      break;
    }
  }
  int rightBound = 0;
  for (int k = 0; k < 180; ++k) {
    if (scrollStop(x + 577 + kCell * k, y - 48)) {
      rightBound = baseColumn + 20 + k;
      break;
    }
  }
  int upperBound = 0;
  int lowerBound = 0;
  int firstRow = baseRow;
  int rowCount = 16;
  if (world_.stageData().verticalSection()) {
    const int column = (x + 319) / kCell;
    for (int k = 0; k < 161; ++k) {
      if (fall((y - 18 - kCell * k) / kCell, column)) {
        upperBound = baseRow - k;
        break;
      }
    }
    for (int k = 0; k < 144; ++k) {
      if (fall((y + 976 + kCell * k) / kCell, column)) {
        lowerBound = baseRow + 32 + k;
        break;
      }
    }
    firstRow = baseRow - 160;
    rowCount = 320;
  }

  // Only cells on the map hold anything: the window starts at its first
  // column and row and stops past its last (in the same order as the whole
  // window would be walked).
  for (int i = std::max(0, 200 - baseColumn); i < kRoomColumns; ++i) {
    const int column = baseColumn - 200 + i;
    if (!world_.stageMap().contains(world_.stageData().header, column, 0)) break;
    if (leftBound != 0 && column < leftBound) continue;
    if (rightBound != 0 && column >= rightBound) continue;
    for (int j = std::max(0, -firstRow); j < rowCount; ++j) {
      const int row = firstRow + j;
      if (!world_.stageMap().contains(world_.stageData().header, column, row)) break;
      if (upperBound != 0 && row < upperBound) continue;
      if (lowerBound != 0 && row >= lowerBound) continue;
      const int value = world_.stageMap().objectAt(world_.stageData().header, column, row);
      if (value >= -199 && value <= -1) {
        spawnItemAtCell(value, {column, row});
      } else if (value <= -200) {
        spawnEnemyAtCell(value, {column, row});
      }
    }
  }
}

ITask* MapSpawner::createItem(int kind, Point at, int cellId, bool roomFlag, const TaskParent& parent) {
  return MakeTask<ItemTask>(world_, "an item", at.x, kind, world_, cellId, at.y, roomFlag, parent);
}

}  // namespace YMB
