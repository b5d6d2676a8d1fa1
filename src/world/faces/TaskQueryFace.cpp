// The task queries of the world: first, count, find and for-each over one
// index, whole or under one key. Dead tasks are skipped; find and for-each
// also skip the calling task.
#include "world/faces/TaskQueryFace.h"

#include <cstdint>

#include "app/state/Square.h"
#include "enemy/MoveWalls.h"
#include "world/ITask.h"
#include "world/Int32.h"
#include "world/TaskSystemImpl.h"

namespace YMB {

namespace {

// A script may put a task at the Int edge: the box wraps as 32-bit Ints do.
Square BoxAt(int x, int y, int left, int right, int top, int bottom) {
  // The offsets arrive as left, right, top, bottom, but the square is filled as left, top, right,
  // bottom. Each sum is made in 64 bits and then wrapped, so x 2147483647 with right 1 gives
  // -2147483648 without signed overflow. A wrapped box can therefore have its right edge below its
  // left.
  return {Int32::Wrap(std::int64_t{x} + left), Int32::Wrap(std::int64_t{y} + top),
          Int32::Wrap(std::int64_t{x} + right), Int32::Wrap(std::int64_t{y} + bottom)};
}

}  // namespace

// The predicate accepts everything, so the first task the container offers under this priority is
// the answer, or null if there is none. No self is given, so a caller may get itself back.
ITask* TaskQueryFace::firstTaskByPriority(int priority) {
  return world_.container().find(TaskIndexId::Update, priority, [](ITask&) { return true; });
}

ITask* TaskQueryFace::firstTaskByLayer(int layer) {
  return world_.container().find(TaskIndexId::Draw, layer, [](ITask&) { return true; });
}

// Takes no self either, so a calling task with this priority is counted too.
int TaskQueryFace::countTasksByPriority(int priority) { return world_.container().count(TaskIndexId::Update, priority); }

int TaskQueryFace::countTasksByLayer(int layer) { return world_.container().count(TaskIndexId::Draw, layer); }


ITask* TaskQueryFace::findTaskByPriority(int priority, TaskPredicate predicate, const ITask* self) {
  return world_.container().find(TaskIndexId::Update, priority, predicate, self);
}

ITask* TaskQueryFace::findTaskByLayer(int layer, TaskPredicate predicate, const ITask* self) {
  return world_.container().find(TaskIndexId::Draw, layer, predicate, self);
}

// Adds a rectangle to the search by layer; the predicate and the skipped task work as in
// findTaskByLayer.
ITask* TaskQueryFace::findHitByLayer(int layer, const Square& rect, TaskPredicate predicate, const ITask* self) {
  return world_.container().findHit(TaskIndexId::Draw, layer, rect, predicate, self);
}

// The nullopt key walks the whole update index, not one priority. The container's for-each is
// given no task to skip, so the lambda compares addresses itself; with a null self no task is left
// out.
void TaskQueryFace::forEachTask(TaskAction action, const ITask* self) {
  world_.container().forEach(TaskIndexId::Update, std::nullopt, [&](ITask& task) {
    if (&task != self) action(task);
  });
}

// Walks a separate index that leaves the moving walls out, so the action needs no test for them.
void TaskQueryFace::forEachNonMoveWallTask(TaskAction action, const ITask* self) {
  world_.container().forEach(TaskIndexId::WallFree, std::nullopt, [&](ITask& task) {
    if (&task != self) action(task);
  });
}

void TaskQueryFace::forEachTaskByPriority(int priority, TaskAction action, const ITask* self) {
  world_.container().forEach(TaskIndexId::Update, priority, [&](ITask& task) {
    if (&task != self) action(task);
  });
}

// The key is a draw layer here, not an update priority; the same number selects different tasks in
// the two indexes.
void TaskQueryFace::forEachTaskByLayer(int layer, TaskAction action, const ITask* self) {
  world_.container().forEach(TaskIndexId::Draw, layer, [&](ITask& task) {
    if (&task != self) action(task);
  });
}

// True as soon as one moving wall other than self counts as water at the box. The box is built
// once, before the search, and tested against each candidate.
bool TaskQueryFace::isInMoveWallWater(const ITask* self, int x, int y, int left, int right, int top, int bottom) {
  const Square rect = BoxAt(x, y, left, right, top, bottom);
  return findTaskByPriority(
             Const::PRIORITY_MOVEWALL, [&](ITask& wall) { return MoveWall::IsWaterAt(wall, rect); }, self) !=
         nullptr;
}

// Answers 1 for a hit and -1 for none, so the result must not be used as a plain truth value: -1
// would count as true. The player is passed as the task to skip, and the wall test is the one made
// for the player, whoever asks.
int TaskQueryFace::findSolidMoveWallAt(int x, int y, int left, int right, int top, int bottom) {
  const Square rect = BoxAt(x, y, left, right, top, bottom);
  ITask* wall = findTaskByPriority(
      Const::PRIORITY_MOVEWALL, [&](ITask& candidate) { return MoveWall::IsSolidForPlayer(candidate, rect); },
      world_.player());
  return wall ? 1 : -1;
}

}  // namespace YMB
