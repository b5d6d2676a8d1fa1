#pragma once
// What the tests ask of the task container's indexes and the game never does:
// which index holds a task under which key, how many entries an index keeps
// (dead ones until the sweep), and every entry of an index, dead ones
// included. A friend of TaskContainer; it reads through the container's own
// walk, as the game's queries do.

#include <cstddef>

#include "world/TaskContainer.h"
#include "world/TaskContainerImpl.h"

namespace YMB {

struct TaskContainerProbe {
  static bool holds(TaskContainer& container, TaskIndexId index, int key, const ITask* task) {
    return container.impl_->walk(index, key, [task](ITask* held) { return held == task; }) != nullptr;
  }

  static std::size_t size(TaskContainer& container, TaskIndexId index) {
    std::size_t entries = 0;
    container.impl_->walk(index, std::nullopt, [&entries](ITask*) {
      ++entries;
      return false;
    });
    return entries;
  }

  // What the world made since the last sweep, even a task that ended as it
  // entered.
  static void forEachUnswept(TaskContainer& container, TaskIndexId index, TaskAction action) {
    container.impl_->walk(index, std::nullopt, [&action](ITask* task) {
      action(*task);
      return false;
    });
  }
};

}  // namespace YMB
