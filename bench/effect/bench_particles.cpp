// One world frame with 5,000 live built-in particles of mixed kinds: sparks,
// death bursts, splashes, flames, drifting sparks, snow, flashes, spark
// showers, converging lights, puffs, dirt and weapon dust. Particles that
// end are replaced between frames (outside the timing), so every frame steps
// the same mix. Drawing goes through the null kit. Reports the CPU time per
// world frame (update, sweep and draw).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "app/FrameTiming.h"
#include "app/state/GameState.h"
#include "binding/ScriptManager.h"
#include "effect/ParticleStatic.h"
#include "platform/Kit.h"
#include "platform/NullKit.h"
#include "world/GameConstants.h"
#include "world/StageData.h"
#include "world/TaskSystem.h"
#include "world/TaskSystemImpl.h"
#include "world/map/StageMap.h"

namespace {

using namespace YMB;

constexpr int kColumns = 20;
constexpr int kRows = 15;
constexpr int kParticles = 5000;

struct Mix {
  int kind;
  int param;
};
constexpr std::array<Mix, 14> kMix{{{1, 0}, {12, 123}, {19, 3}, {35, 20}, {57, 32}, {102, 201}, {107, 2},
                                     {13, 0}, {21, 0}, {27, 1}, {2, 1}, {15, 0}, {1000, 1}, {24, 1}}};

// A small generator of its own, so placing particles leaves the game's draws alone.
struct Placement {
  std::uint32_t seed = 12345;
  int next(int below) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
  }
};

void BuildMap(TaskSystem::Impl& world) {
  world.stageData().header.width = kColumns;
  world.stageData().header.height = kRows;
  StageMapMemory& memory = world.stageMap().memory();
  memory.allocateMapMemory(kRows, kColumns);
  memory.clear();
  int* cells = memory.layerData(0);
  for (int column = 0; column < kColumns; ++column) cells[(kRows - 2) * kColumns + column] = Const::WALL;
}

int Live(TaskSystem::Impl& world) {
  int live = 0;
  world.forEachTask([&live](ITask& task) { live += task.isParticle() && !task.isDead(); }, nullptr);
  return live;
}

// Fills the world up to its number; answers the particles that lived.
int TopUp(TaskSystem::Impl& world, Placement& place) {
  const int live = Live(world);
  for (int n = live; n < kParticles; ++n) {
    const Mix& mix = kMix[static_cast<std::size_t>(n) % kMix.size()];
    world.createEffect({.kind = mix.kind,
                        .at = {place.next(640), place.next(400)},
                        .parameter = mix.param,
                        .half = n & 1,
                        .priority = Const::PRIORITY_PARTICLE});
  }
  return live;
}

void ParticlesFrame(benchmark::State& state) {
  NullKit kit;
  ScopedKit installed(kit);
  ScopedGameState fresh;
  ScriptManager scripts;
  State().player.record.overlayFade = 0.0f;  // every layer is drawn
  State().shell.frameTiming.drawInterval = 1;
  State().player.record.width = 96;
  State().player.record.height = 96;
  KitSeedRandom(4357);

  TaskSystem system;
  TaskSystem::Impl& world = system.impl();
  BuildMap(world);
  Placement place;
  TopUp(world, place);
  for (int frame = 0; frame < 100; ++frame) {
    world.updateTasks();
    world.container().sweep();
    ++world.stageData().worldFrame;
    TopUp(world, place);
  }

  double stepped = 0.0;
  for (auto _ : state) {
    world.updateTasks();
    world.container().sweep();
    world.drawTasks();
    ++world.stageData().worldFrame;
    state.PauseTiming();
    stepped += TopUp(world, place);
    state.ResumeTiming();
  }
  // The particles alive at the start of a frame, on average.
  state.counters["particles"] = stepped / static_cast<double>(state.iterations());
}

BENCHMARK(ParticlesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
