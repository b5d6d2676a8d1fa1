#pragma once
// The task queries of the faces: first, count, find and for-each over one of
// the container's indexes, whole or under one key, and the moving walls found
// at a rectangle.

#include "world/faces/WorldFaces.h"

namespace YMB {

class TaskQueryFace : public virtual WorldFaces {
 public:
  explicit TaskQueryFace(TaskSystem::Impl& world) : world_(world) {}

  ITask* firstTaskByPriority(int priority) override;
  ITask* firstTaskByLayer(int layer) override;
  int countTasksByPriority(int priority) override;
  int countTasksByLayer(int layer) override;
  ITask* findTaskByPriority(int priority, TaskPredicate predicate, const ITask* self) override;
  ITask* findTaskByLayer(int layer, TaskPredicate predicate, const ITask* self) override;
  ITask* findHitByLayer(int layer, const Square& rect, TaskPredicate predicate, const ITask* self) override;
  void forEachTask(TaskAction action, const ITask* self) override;
  void forEachNonMoveWallTask(TaskAction action, const ITask* self) override;
  void forEachTaskByPriority(int priority, TaskAction action, const ITask* self) override;
  void forEachTaskByLayer(int layer, TaskAction action, const ITask* self) override;
  bool isInMoveWallWater(const ITask* self, int x, int y, int left, int right, int top, int bottom) override;
  int findSolidMoveWallAt(int x, int y, int left, int right, int top, int bottom) override;

 private:
  TaskSystem::Impl& world_;
};

}  // namespace YMB
