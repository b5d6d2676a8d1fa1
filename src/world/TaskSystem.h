#pragma once
// The stage world of one scene: it owns the task container, the stage map and
// the per-stage state, and it is the context every task acts through (see
// TaskSystemImpl.h for the world object itself).

#include <memory>

namespace YMB {

class TaskSystem {
 public:
  class Impl;

  TaskSystem();
  ~TaskSystem();
  TaskSystem(const TaskSystem&) = delete;
  TaskSystem& operator=(const TaskSystem&) = delete;

  Impl& impl() { return *impl_; }
  // The scenes that own a world reach it through the handle as through a pointer.
  Impl* operator->() { return &impl(); }

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace YMB
