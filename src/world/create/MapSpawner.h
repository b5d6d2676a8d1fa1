#pragma once
// The map's objects entering the world: the object layer's cells around the
// view every frame, the room's own objects when the room is entered, and the
// items (from map cells and from whoever drops one).

#include "world/CreationRequests.h"
#include "world/TaskSystem.h"

namespace YMB {

class ITask;

class MapSpawner {
 public:
  explicit MapSpawner(TaskSystem::Impl& world) : world_(world) {}

  // The object layer's cells around the view, then (outside the ready mode,
  // with no transition running) the room's own objects.
  void spawnMapObjects();
  // One object-layer cell's value in either form.
  void spawnEnemyAtCell(int value, MapCell cell);
  void spawnItemAtCell(int value, MapCell cell);
  // The room's own objects around the view's top-left corner, within the
  // room's scroll-stop (and, in a vertical section, fall-cell) bounds.
  void spawnRoomObjects(double viewX, double viewY);
  ITask* createItem(int kind, Point at, int cellId, bool roomFlag, const TaskParent& parent);

 private:
  TaskSystem::Impl& world_;
};

}  // namespace YMB
