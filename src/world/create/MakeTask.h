#pragma once
// The one way the spawners make a task: build it, then let the world attach
// and index it. A creation that runs out of memory is logged and makes
// nothing; every caller handles a null task.

#include <memory>
#include <new>
#include <utility>

#include "app/Log.h"
#include "world/TaskSystemImpl.h"

namespace YMB {

template <typename Task, typename... Args>
ITask* MakeTask(TaskSystem::Impl& world, const char* what, Args&&... args) {
  std::shared_ptr<Task> task;
  try {
    task = std::make_shared<Task>(std::forward<Args>(args)...);
  } catch (const std::bad_alloc&) {
    Log::Error("task creation", "out of memory creating %s", what);
    return nullptr;
  }
  return world.add(task);
}

}  // namespace YMB
