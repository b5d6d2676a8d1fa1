#pragma once
// The bases of the tasks that belong to the stage picture rather than to an
// object: BgTask for the stage's layer tasks and the scripted background
// objects, DrawEventBase for the backdrops of the scenes outside stage play.

#include "world/ITask.h"

namespace YMB {

class BgTask : public ITaskDrawable {
 public:
  using ITaskDrawable::ITaskDrawable;
  bool isBg() const override { return true; }
};

class DrawEventBase : public ITaskDrawable {
 public:
  using ITaskDrawable::ITaskDrawable;
};

}  // namespace YMB
