// One world frame of N plain tasks: the update pass, the sweep and both draw
// passes, drawing through the null kit (the recording kit would store a text
// per call). Every frame 5 % of the tasks end and as many new ones enter; a
// tenth of the tasks are in the second draw pass. Reports the CPU time per
// frame and, as "per_task", per task: a step that grows with the square of the
// task count shows as a per-task time twenty times higher at 20,000 than at
// 1,000.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "app/FrameTiming.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"
#include "platform/NullKit.h"
#include "world/ICtxDraw.h"
#include "world/ITask.h"
#include "world/TaskSystem.h"
#include "world/TaskSystemImpl.h"

namespace {

using namespace YMB;

constexpr int kLifetime = 20;  // frames: one task in twenty ends every frame

struct Churn {
  int ended = 0;
};

// Moves a little every frame, ends itself after its lifetime, draws one cell.
class PlainTask : public ITaskDrawable {
 public:
  PlainTask(Churn& churn, int serial, int remaining) : ITaskDrawable(1 + serial % 29, 0), churn_(churn) {
    c_layer = 1 + (serial * 7) % 76;
    sprite.x = (serial * 37) % 600;
    sprite.y = (serial * 53) % 440;
    sprite.sizeX = 32;
    sprite.sizeY = 32;
    c_overlapF = serial % 10 == 0;
    remaining_ = remaining;
  }

  void onAttach(ICtx&) override {}
  bool isRemovedOnScroll() const override { return true; }
  void update(ICtx& ctx) override {
    sprite.x = (sprite.x + 1) % 600;
    ++c_count;
    if (--remaining_ == 0) kill(ctx);
  }
  void onDispose(ICtx&) override { ++churn_.ended; }
  void draw(ICtxDraw&) override {
    if (System::IsFrameDrawn()) KitDrawImagePart(sprite.x, sprite.y, sprite.anime * 32, sprite.graphic * 32, 32, 32, 1, 1, 0);
  }

 private:
  Churn& churn_;
  int remaining_ = kLifetime;
};

void WorldFrame(benchmark::State& state) {
  NullKit kit;
  ScopedKit installed(kit);
  ScopedGameState fresh;
  State().player.record.overlayFade = 0.0f;  // every layer is drawn
  State().shell.frameTiming.drawInterval = 1;

  const int count = static_cast<int>(state.range(0));
  Churn churn;
  TaskSystem system;
  TaskSystem::Impl& world = system.impl();
  int serial = 0;
  for (; serial < count; ++serial) world.add(std::make_shared<PlainTask>(churn, serial, 1 + serial % kLifetime));

  for (auto _ : state) {
    world.updateTasks();
    for (; churn.ended > 0; --churn.ended, ++serial) {
      world.add(std::make_shared<PlainTask>(churn, serial, kLifetime));
    }
    world.container().sweep();
    world.drawTasks();
    ++world.stageData().worldFrame;
  }
  state.counters["per_task"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  int live = 0;
  world.container().forEach(TaskIndexId::Update, std::nullopt, [&live](ITask&) { ++live; });
  state.counters["tasks"] = live;
}

BENCHMARK(WorldFrame)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
