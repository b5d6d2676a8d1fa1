#pragma once
// Stand-in for the task class of the built-in particles until its owner
// lands: it keeps what its creation was asked for.

#include "script/runtime/values/Any.h"
#include "world/ICtx.h"
#include "world/ITask.h"

namespace YMB {

// What a creation operation was asked for.
struct CreationArguments {
  int kind = 0;
  int way = 0;
  int cellId = -1;  // -1: not from the map
  int x = 0;
  int y = 0;
  bool roomFlag = false;
  int parameter = -1;
  int half = 0;
  moss::AnyRef argument;
};

class CreatedTaskStandIn : public ITaskDrawable {
 public:
  CreatedTaskStandIn(int priority, const CreationArguments& arguments, const TaskParent& parent);

  void update(ICtx&) override {}
  void draw(ICtxDraw&) override {}
  const CreationArguments& creation() const { return creation_; }
  int way() const { return creation_.way; }

 private:
  CreationArguments creation_;
};

// Built-in particles: they show nothing and end after a short life, so
// effects fired every frame (ice dust, splashes) do not pile up in the world.
class ParticleStandInTask final : public CreatedTaskStandIn {
 public:
  static constexpr int kLifeFrames = 20;

  ParticleStandInTask(bool script, int priority, const CreationArguments& arguments, const TaskParent& parent)
      : CreatedTaskStandIn(priority, arguments, parent), script_(script) {}
  bool isParticle() const override { return true; }
  void update(ICtx& ctx) override {
    if (++updates_ >= kLifeFrames) kill(ctx);
  }
  bool isScript() const { return script_; }

 private:
  bool script_;
  int updates_ = 0;
};

}  // namespace YMB
