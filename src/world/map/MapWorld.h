#pragma once
// What the map queries read of the stage world and what they ask it to do.
// The world object implements it over its contexts; tests and the ymb-stage
// tool implement it over a bare map.

#include <cstdint>

#include "app/draw/Placement.h"
#include "app/state/GameMode.h"
#include "app/state/PlayerState.h"
#include "world/map/StageMap.h"

namespace YMB {

class ITask;

// The kind of task a map test is made for: the player's tests follow the
// screen-edge, hazard and ice rules; NPCs (enemies, shots, items) search the
// moving walls; other tasks (particles, background objects) neither.
enum class MapSubjectKind : int { Other = 0, Player = 1, Npc = 2 };

// The task under test, as far as the map queries need it.
struct MapSubject {
  MapSubjectKind kind = MapSubjectKind::Other;
  bool isEnemy = false;
  bool solidMoveWall = true;   // an enemy that answers false tests no moving walls
  std::int32_t enemyKind = 0;  // c_num of an enemy
  bool sandWall = false;       // c_sandWall: sand is a wall to it
  bool moveWallWater = false;  // c_MoveWallWaterF of an enemy
  ITask* task = nullptr;       // handed back to the world's moving-wall searches

  static MapSubject Player() { return MapSubject{MapSubjectKind::Player}; }
};

// A moving-wall search: the rectangle (half-open on right and bottom) and the
// map-check flags, handed to the search so nested searches never share them.
struct MoveWallSearch {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int flags = 0;
};

// The stage record's values the queries read besides the map size.
struct MapStageFlags {
  int waterLevel = 0;           // 0: water comes from the map
  bool wholeStageWater = false;
  bool screenLock = false;      // below the view is a pit
  bool verticalSection = false; // c_scroll_y: the view scrolls vertically
};

// What the cell reads see: the map, its record and flags, and the scroll.
// The chip drawing asks through this alone (no player, no tasks).
class MapView {
 public:
  virtual StageMap::Impl& stageMap() = 0;
  virtual const StageFile::Header& stageRecord() const = 0;
  virtual MapStageFlags stageFlags() const = 0;
  virtual double scrollX() const = 0;  // screen = world + scroll
  virtual int scrollY() const = 0;

 protected:
  // Views are made on the stack for one query, never owned through this.
  ~MapView() = default;
};

class MapWorld : public MapView {
 public:
  virtual GameMode gameMode() const = 0;
  virtual bool isScrolling() const = 0;
  virtual PlayerRecord& player() = 0;
  // Character 1 on ice keeps its momentum while left or right is held.
  virtual PlayerKind playerKind() const = 0;
  virtual bool leftAndRightFree() const = 0;

  // The first moving wall (priority 28) that stops an NPC in the rectangle;
  // its wall code (-1 outside wall, 9 water wall, 1 solid), else `result`.
  virtual int searchMoveWallsForNpc(const MapSubject& subject, const MoveWallSearch& search, int result) = 0;
  // The same for the player: may carry the player with the wall.
  virtual int searchMoveWallsForPlayer(const MoveWallSearch& search, int result) = 0;
  // A live water wall overlaps the rectangle (inclusive edges).
  virtual bool isInMoveWallWater(const MapSubject& subject, int x, int y, int left, int right, int top,
                                 int bottom) = 0;
  // The ice steps move the player and throw ice particles at its feet.
  virtual void pushPlayer(double dx, int a, int b, int c) = 0;
  virtual void firePlayerEffects(int kind, Point at, int count, int parameter) = 0;
  // Floor dust: one particle of a kind with no parent.
  virtual void fireParticle(int kind, Point at, int parameter) = 0;

 protected:
  ~MapWorld() = default;
};

}  // namespace YMB
