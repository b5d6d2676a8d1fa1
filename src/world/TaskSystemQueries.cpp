// The task queries of the world: first, count, find and for-each over one
// index, whole or under one key. Dead tasks are skipped; find and for-each
// also skip the calling task.
#include "enemy/MoveWalls.h"
#include "world/ITask.h"
#include "world/Square.h"
#include "world/TaskSystemImpl.h"

namespace YMB {

// The predicate accepts any task, so the search ends at the first live one under the key; the
// result is null when there is none.
ITask* TaskSystem::Impl::firstTaskByPriority(int priority) {
  return container_->find(TaskIndexId::Update, priority, [](ITask&) { return true; });
}

ITask* TaskSystem::Impl::firstTaskByLayer(int layer) {
  return container_->find(TaskIndexId::Draw, layer, [](ITask&) { return true; });
}

int TaskSystem::Impl::countTasksByPriority(int priority) { return container_->count(TaskIndexId::Update, priority); }

int TaskSystem::Impl::countTasksByLayer(int layer) { return container_->count(TaskIndexId::Draw, layer); }

// std::nullopt in place of a key searches the whole Update index, across all priorities.
ITask* TaskSystem::Impl::findTask(TaskPredicate predicate, const ITask* self) {
  return container_->find(TaskIndexId::Update, std::nullopt, predicate, self);
}

ITask* TaskSystem::Impl::findTaskByPriority(int priority, TaskPredicate predicate, const ITask* self) {
  return container_->find(TaskIndexId::Update, priority, predicate, self);
}

ITask* TaskSystem::Impl::findTaskByLayer(int layer, TaskPredicate predicate, const ITask* self) {
  return container_->find(TaskIndexId::Draw, layer, predicate, self);
}

ITask* TaskSystem::Impl::findHitByLayer(int layer, const Square& rect, TaskPredicate predicate, const ITask* self) {
  return container_->findHit(TaskIndexId::Draw, layer, rect, predicate, self);
}

// The container's walk is given no task to leave out, so the lambda compares addresses. A null
// self matches no task, and the action then reaches every live one.
void TaskSystem::Impl::forEachTask(TaskAction action, const ITask* self) {
  container_->forEach(TaskIndexId::Update, std::nullopt, [&](ITask& task) {
    if (&task != self) action(task);
  });
}

// The same walk as forEachTask but over the WallFree index: what is left out depends on membership
// in that index, not on a test here.
void TaskSystem::Impl::forEachNonMoveWallTask(TaskAction action, const ITask* self) {
  container_->forEach(TaskIndexId::WallFree, std::nullopt, [&](ITask& task) {
    if (&task != self) action(task);
  });
}

void TaskSystem::Impl::forEachTaskByPriority(int priority, TaskAction action, const ITask* self) {
  container_->forEach(TaskIndexId::Update, priority, [&](ITask& task) {
    if (&task != self) action(task);
  });
}

void TaskSystem::Impl::forEachTaskByLayer(int layer, TaskAction action, const ITask* self) {
  container_->forEach(TaskIndexId::Draw, layer, [&](ITask& task) {
    if (&task != self) action(task);
  });
}

// All four edges are offsets from the point, not sizes: x 100 with left 4 and right 28 covers 104
// to 128.
bool TaskSystem::Impl::isInMoveWallWater(const ITask* self, int x, int y, int left, int right, int top, int bottom) {
  const Square rect{x + left, y + top, x + right, y + bottom};
  return findTaskByPriority(
             Const::PRIORITY_MOVEWALL, [&](ITask& wall) { return MoveWall::IsWaterAt(wall, rect); }, self) !=
         nullptr;
}

// Answers 1 for a hit and -1 for none, never 0, so the result must be compared and not used as a
// truth value. The player is passed as the task to skip.
int TaskSystem::Impl::findSolidMoveWallAt(int x, int y, int left, int right, int top, int bottom) {
  const Square rect{x + left, y + top, x + right, y + bottom};
  ITask* wall = findTaskByPriority(
      Const::PRIORITY_MOVEWALL, [&](ITask& candidate) { return MoveWall::IsSolidForPlayer(candidate, rect); },
      player());
  return wall ? 1 : -1;
}

}  // namespace YMB
