#pragma once
// The task container's indexes and its deferred removal, apart from
// TaskContainer.cpp so that a test probe (a friend of TaskContainer) can look
// into the indexes without the game carrying queries only tests ask.

#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "world/ITask.h"
#include "world/TaskContainer.h"
#include "world/TaskIndex.h"

namespace YMB {

class TaskContainer::Impl {
 public:
  // A key change noted during the update pass: the key the task was indexed
  // under, and the task (held, so that it cannot be swept and replaced at the
  // same address before the re-keying).
  struct KeyMove {
    int oldKey;
    std::shared_ptr<ITask> task;
  };

  static int layerKey(const ITask& task) {
    return task.isDrawable() ? static_cast<const ITaskDrawable&>(task).c_layer : 0;
  }

  DescendingTaskIndex updateIndex;
  DescendingTaskIndex wallFreeIndex;
  AscendingTaskIndex drawIndex;
  DescendingTaskIndex overlapIndex;
  std::set<int> spawnedEnemyCells;
  std::set<int> spawnedItemCells;

  // Open walks; removal waits until the outermost ends.
  int walkDepth = 0;
  bool sweepPending[4] = {false, false, false, false};
  std::vector<KeyMove> priorityMoves;
  std::vector<KeyMove> layerMoves;

  class Walk {
   public:
    explicit Walk(Impl& impl) : impl_(impl) { ++impl_.walkDepth; }
    ~Walk() {
      if (--impl_.walkDepth == 0) impl_.runDeferred();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

   private:
    Impl& impl_;
  };

  template <typename Visit>
  ITask* walk(TaskIndexId id, std::optional<int> key, Visit&& visit) {
    Walk open(*this);
    auto over = [&](auto& index) { return key ? index.walkKey(*key, visit) : index.walk(visit); };
    switch (id) {
      case TaskIndexId::Update:
        return over(updateIndex);
      case TaskIndexId::WallFree:
        return over(wallFreeIndex);
      case TaskIndexId::Draw:
        return over(drawIndex);
      case TaskIndexId::Overlap:
        return over(overlapIndex);
    }
    return nullptr;
  }

  void eraseDeadNow(TaskIndexId id) {
    switch (id) {
      case TaskIndexId::Update:
        updateIndex.eraseDead();
        break;
      case TaskIndexId::WallFree:
        wallFreeIndex.eraseDead();
        break;
      case TaskIndexId::Draw:
        drawIndex.eraseDead();
        break;
      case TaskIndexId::Overlap:
        overlapIndex.eraseDead();
        break;
    }
  }

  void requestErase(TaskIndexId id) {
    if (walkDepth > 0) {
      sweepPending[static_cast<int>(id)] = true;
      return;
    }
    eraseDeadNow(id);
  }

  void runDeferred() {
    for (int i = 0; i < 4; ++i) {
      if (!sweepPending[i]) continue;
      sweepPending[i] = false;
      eraseDeadNow(static_cast<TaskIndexId>(i));
    }
    if (!priorityMoves.empty()) rekeyPriorities(std::exchange(priorityMoves, {}));
    if (!layerMoves.empty()) rekeyLayers(std::exchange(layerMoves, {}));
  }

  // Every noted task leaves its old place first; then all go in again under
  // their new keys, in the order noted. A task not found under its old key (it
  // was swept, or was never in that index) is left alone.
  void rekeyPriorities(std::vector<KeyMove> moves) {
    std::vector<std::shared_ptr<ITask>> kept;
    for (const KeyMove& move : moves) {
      if (auto owner = updateIndex.take(move.oldKey, move.task.get())) kept.push_back(std::move(owner));
    }
    for (auto& task : kept) {
      const int key = task->c_priority;
      updateIndex.insert(key, std::move(task));
    }
    kept.clear();
    for (const KeyMove& move : moves) {
      if (auto owner = wallFreeIndex.take(move.oldKey, move.task.get())) kept.push_back(std::move(owner));
    }
    // A task that became a moving wall leaves the index; one that stopped
    // being one does not join it.
    for (auto& task : kept) {
      const int key = task->c_priority;
      if (task->isNotMoveWall()) wallFreeIndex.insert(key, std::move(task));
    }
  }

  // The new key is c_layer itself, though the change was seen through drawLayer.
  void rekeyLayers(std::vector<KeyMove> moves) {
    std::vector<std::shared_ptr<ITask>> kept;
    for (const KeyMove& move : moves) {
      if (auto owner = drawIndex.take(move.oldKey, move.task.get())) kept.push_back(std::move(owner));
    }
    for (auto& task : kept) {
      const int key = layerKey(*task);
      drawIndex.insert(key, std::move(task));
    }
  }
};

}  // namespace YMB
