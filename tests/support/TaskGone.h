#pragma once
// Whether a task the test holds is over: released, or marked dead and swept
// after its frame.

#include <memory>

#include "world/ITask.h"

namespace YMB::Testing {

inline bool Gone(const std::weak_ptr<ITask>& task) {
  auto held = task.lock();
  return held == nullptr || held->isDead();
}

}  // namespace YMB::Testing
