/*
 * Lets MapCheck run against a real StageMap while the rest of the game is replaced by plain
 * fields. MapCheck reads its surroundings through the MapWorld overrides, which return whatever
 * the test stored in those fields. In the other direction, wall searches, pushes and effects are
 * counted or appended to lists, so a test can also prove that a call did not happen.
 */
#pragma once
// A bare map for the map queries: a stage map filled from a picture of codes,
// a player record, the scroll and stage flags as the test sets them, and
// moving walls as plain rectangles standing for enemies of priority 28.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/map/MapCheck.h"
#include "world/map/MapWorld.h"
#include "world/map/StageMap.h"

namespace YMB::Testing {

struct FakeMoveWall {
  int left, top, right, bottom;  // half-open
  int code = 1;                  // -1 outside wall, 9 water wall, 1 solid
  bool playerWall = false;       // c_MoveWallPlayerF: NPCs pass through it
};

class FakeMapWorld : public MapWorld {
 public:
  FakeMapWorld(int width, int height) {
    record.width = width;
    record.height = height;
    // The memory takes rows before columns, the reverse of cell(). The record must carry the same
    // size, because lookups receive it along with the map.
    map.memory().allocateMapMemory(height, width);
  }

  void set(int column, int row, std::int32_t value, MapLayer layer = MapLayer::Attribute) {
    // The code is stored as given, with any added thousands, so tests can plant marked cells
    // directly.
    map.memory().cell(static_cast<int>(layer), column, row) = value;
  }
  std::int32_t at(int column, int row) const { return map.memory().cell(0, column, row); }

  StageMap::Impl& stageMap() override { return map; }
  const StageFile::Header& stageRecord() const override { return record; }
  MapStageFlags stageFlags() const override { return flags; }
  double scrollX() const override { return sx; }
  int scrollY() const override { return sy; }
  GameMode gameMode() const override { return mode; }
  bool isScrolling() const override { return scrolling; }
  PlayerRecord& player() override { return playerRecord; }
  PlayerKind playerKind() const override { return kind; }
  bool leftAndRightFree() const override { return horizontalFree; }

  // The first overlapping wall that is not a player wall decides. Without one, the result passed
  // in goes back unchanged.
  int searchMoveWallsForNpc(const MapSubject&, const MoveWallSearch& search, int result) override {
    ++npcSearches;
    lastSearch = search;
    for (const auto& wall : walls) {
      if (wall.playerWall) continue;
      if (Overlaps(wall, search)) return wall.code;
    }
    return result;
  }
  int searchMoveWallsForPlayer(const MoveWallSearch& search, int result) override {
    ++playerSearches;
    lastSearch = search;
    for (const auto& wall : walls) {
      if (!Overlaps(wall, search)) continue;
      // A 9 is kept as the answer so far while the search goes on, so a later solid wall replaces
      // it: walls 9 and then 1 give 1, and 9 alone gives 9.
      result = wall.code;
      if (wall.code != 9) return result;  // a water wall does not stop the search
    }
    return result;
  }
  bool isInMoveWallWater(const MapSubject&, int x, int y, int left, int right, int top, int bottom) override {
    for (const auto& wall : walls) {
      // The right and bottom edges of the tested box are inclusive here, unlike in Overlaps: a box
      // whose right edge is at 64 touches a wall that starts at 64.
      if (wall.code == 9 && x + left < wall.right && wall.left <= x + right && y + top < wall.bottom &&
          wall.top <= y + bottom) {
        return true;
      }
    }
    return false;
  }
  void pushPlayer(double dx, int, int, int) override { pushes.push_back(dx); }
  void firePlayerEffects(int kind, Point at, int count, int parameter) override {
    effects.push_back({kind, count, at.x, at.y, parameter});
  }
  void fireParticle(int kind, Point at, int parameter) override {
    particles.push_back({kind, 1, at.x, at.y, parameter});
  }

  static bool Overlaps(const FakeMoveWall& wall, const MoveWallSearch& search) {
    // Taking 1 from the exclusive edges gives the last pixel covered. A wall from 64 to 96 ends at
    // 95, so a search that starts at 96 misses it.
    return !(search.right - 1 < wall.left || wall.right - 1 < search.left || search.bottom - 1 < wall.top ||
             wall.bottom - 1 < search.top);
  }

  struct Effect {
    int kind, count, x, y, parameter;
  };

  StageMap::Impl map;
  StageFile::Header record;
  MapStageFlags flags;
  double sx = 0.0;
  int sy = 0;
  GameMode mode = GameMode::Play;
  bool scrolling = false;
  PlayerKind kind = PlayerKind::First;
  bool horizontalFree = true;
  PlayerRecord playerRecord;
  std::vector<FakeMoveWall> walls;
  // Both searches write here, so it holds the most recent one of either kind.
  MoveWallSearch lastSearch;
  int npcSearches = 0;
  int playerSearches = 0;
  std::vector<double> pushes;
  std::vector<Effect> effects;
  std::vector<Effect> particles;
};

}  // namespace YMB::Testing
