// One frame of the real game on stage 1 of the sample data, through the
// simulator's session (null kit): the player, the layer tasks and N scripted
// enemies whose state moves them, tests the map ahead and reads the player
// (sample/data/script/enemy/Enemy_s39000.moss). Reports the CPU time per
// frame; the budget at 1,000 enemies is 2 ms, an eighth of a frame at 60 fps.
// MoveWallFrame adds drifting moving walls (Enemy_s39001.moss) that every
// walker's map test searches: 100 walls and 500 walkers stay under 3 ms.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>

#include "Sim.h"
#include "script/runtime/values/Any.h"
#include "world/TaskSystemImpl.h"

namespace {

using namespace YMB;

constexpr int kBenchEnemy = 39000;
constexpr int kBenchLift = 39001;
// Frames for the stage to pass its entry and READY (enemies hold still
// until play starts) before the enemies come.
constexpr int kSettleFrames = 150;

// The session after the stage's entry, or null (the state then carries the error).
std::unique_ptr<Sim::Session> SettledSession(benchmark::State& state) {
  Sim::Options options;
  options.dataDir = YMB_SAMPLE_RUN_DIR;
  auto session = std::make_unique<Sim::Session>(options, std::cerr);
  if (!session->ok()) {
    state.SkipWithError("the sample stage did not load");
    return nullptr;
  }
  for (int frame = 0; frame < kSettleFrames; ++frame) session->step();
  if (session->world() == nullptr) {
    state.SkipWithError("no stage world");
    return nullptr;
  }
  return session;
}

// Spread over the start room's open rows, two screens wide.
void FireSpread(TaskSystem::Impl& world, int kind, int count, int salt) {
  for (int k = 0; k < count; ++k)
    world.fireEnemy(kind, {64 + (k * 37 + salt) % 1152, 64 + (k * 53 + salt) % 320}, FacingOf(k % 2), TaskParent{},
                    moss::Any());
}

void RunFrames(benchmark::State& state, Sim::Session& session) {
  for (auto _ : state) {
    if (!session.step()) {
      state.SkipWithError("the scene stack emptied");
      return;
    }
  }
  state.counters["tasks"] = 0;
  if (TaskSystem::Impl* world = session.world()) {
    int tasks = 0;
    world->forEachTask([&](ITask&) { ++tasks; }, nullptr);
    state.counters["tasks"] = tasks;
  }
}

void MoveWallFrame(benchmark::State& state) {
  std::unique_ptr<Sim::Session> session = SettledSession(state);
  if (session == nullptr) return;
  FireSpread(*session->world(), kBenchLift, static_cast<int>(state.range(0)), 11);
  FireSpread(*session->world(), kBenchEnemy, static_cast<int>(state.range(1)), 0);
  RunFrames(state, *session);
}
BENCHMARK(MoveWallFrame)->Args({100, 500})->Args({0, 500})->Unit(benchmark::kMicrosecond);

void StageFrame(benchmark::State& state) {
  Sim::Options options;
  options.dataDir = YMB_SAMPLE_RUN_DIR;
  Sim::Session session(options, std::cerr);
  if (!session.ok()) {
    state.SkipWithError("the sample stage did not load");
    return;
  }
  for (int frame = 0; frame < kSettleFrames; ++frame) session.step();
  TaskSystem::Impl* world = session.world();
  if (world == nullptr) {
    state.SkipWithError("no stage world");
    return;
  }
  const int enemies = static_cast<int>(state.range(0));
  // Spread over the start room's open rows, two screens wide.
  for (int k = 0; k < enemies; ++k)
    world->fireEnemy(kBenchEnemy, {64 + (k * 37) % 1152, 64 + (k * 53) % 320}, FacingOf(k % 2), TaskParent{},
                     moss::Any());
  for (auto _ : state) {
    if (!session.step()) {
      state.SkipWithError("the scene stack emptied");
      return;
    }
  }
  state.counters["tasks"] = 0;
  world = session.world();
  if (world != nullptr) {
    int tasks = 0;
    world->forEachTask([&](ITask&) { ++tasks; }, nullptr);
    state.counters["tasks"] = tasks;
  }
}
BENCHMARK(StageFrame)->Arg(1000)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
