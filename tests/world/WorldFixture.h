#pragma once
// A fresh world per test (the test program gives every test a fresh game
// state), and a task class that logs what happens to it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameTiming.h"
#include "app/state/GameState.h"
#include "app/input/InputButtons.h"
#include "binding/ScriptManager.h"
#include "platform/Kit.h"
#include "platform/RecordingKit.h"
#include "world/Scroll.h"
#include "world/ICtxDraw.h"
#include "world/ITask.h"
#include "world/TaskSystem.h"
#include "world/TaskSystemImpl.h"

namespace YMB::Testing {

using EventLog = std::vector<std::string>;

// A drawable task that appends "<name>:<event>" for update, draw, second-pass
// draw and dispose, and runs optional hooks.
class LogTask : public ITaskDrawable {
 public:
  LogTask(EventLog& log, std::string name, int priority, int layer = 40)
      : ITaskDrawable(priority, 0), log_(log), name_(std::move(name)) {
    c_layer = layer;
    sprite.x = 100;
    sprite.y = 100;
    sprite.sizeX = 32;
    sprite.sizeY = 32;
  }

  void update(ICtx& ctx) override {
    log_.push_back(name_ + ":update");
    if (onUpdate) onUpdate(*this, ctx);
  }
  void onDispose(ICtx& ctx) override {
    log_.push_back(name_ + ":dispose");
    if (onDisposeHook) onDisposeHook(*this, ctx);
  }
  void draw(ICtxDraw&) override { log_.push_back(name_ + ":draw"); }
  void drawOverlap(ICtxDraw& ctx) override {
    log_.push_back(name_ + ":overlap");
    ITaskDrawable::drawOverlap(ctx);
  }

  bool isItem() const override { return item; }
  bool isGaugeObstacle() const override { return gaugeObstacle; }
  bool isRemovedOnRestart() const override { return removedOnRestart; }
  bool isRemovedOnWarp() const override { return removedOnWarp; }
  bool isRemovedOnScroll() const override { return removedOnScroll; }
  bool isRemovedOnBossDefeat() const override { return removedOnBossDefeat; }
  bool isRemovedByShotClear() const override { return removedByShotClear; }

  const std::string& name() const { return name_; }

  std::function<void(LogTask&, ICtx&)> onUpdate;
  std::function<void(LogTask&, ICtx&)> onDisposeHook;
  bool item = false;
  bool gaugeObstacle = false;
  bool removedOnRestart = true;
  bool removedOnWarp = true;
  bool removedOnScroll = true;
  bool removedOnBossDefeat = false;
  bool removedByShotClear = false;

 private:
  EventLog& log_;
  std::string name_;
};

class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture() {
    State().shell.frameTiming = System::FrameTiming{};
    State().shell.frameSkipFlag = 0;
    State().input.buttons.fill(Input::KEY_FREE);
    // The stage has faded in: the draw rule holds back the lower layers.
    State().player.record.overlayFade = 1.0f;
  }

  // A new task, not yet in the world.
  std::shared_ptr<LogTask> make(const std::string& name, int priority, int layer = 40) {
    return std::make_shared<LogTask>(log, name, priority, layer);
  }
  // A new task added to the world (its onAttach update runs and is logged).
  std::shared_ptr<LogTask> add(const std::string& name, int priority, int layer = 40) {
    auto task = make(name, priority, layer);
    world.add(task);
    return task;
  }

  // The events logged since the last call, of one kind ("update", "draw", ...).
  std::vector<std::string> take(const std::string& event) {
    std::vector<std::string> names;
    for (const std::string& entry : log) {
      const auto colon = entry.find(':');
      if (entry.substr(colon + 1) == event) names.push_back(entry.substr(0, colon));
    }
    log.clear();
    return names;
  }

  // One world frame as the world step runs it: update, sweep, both draws.
  void frame() {
    world.updateTasks();
    world.container().sweep();
    world.drawTasks();
    ++world.stageData().worldFrame;
  }

  EventLog log;
  // Creation arguments are script values; they need the script environment.
  ScriptManager scripts;
  // Stage set-up sets the 3D light and fog through the kit.
  RecordingKit kit;
  ScopedKit kitScope{kit};
  TaskSystem system;
  TaskSystem::Impl& world = system.impl();
};

}  // namespace YMB::Testing
