// One world frame with about 300 built-in player shots of characters 0 and 1
// alive on a stage map with a floor, walls and a water pool: ice shards (31)
// crossing the screen, weapon-8 rings of orbs (8 with its 38 and 48) turning
// round the player, carpet bombs (132) resting on the floor, testing the
// water, the magma and the blasts above them every frame, and bomb blasts
// (32, 42) that set the bombs off. Shots that end are replaced between frames
// (outside the timing), so every frame steps the same mix. Drawing goes
// through the null kit. Reports the CPU time per world frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "app/FrameTiming.h"
#include "app/state/GameState.h"
#include "binding/ScriptManager.h"
#include "platform/Kit.h"
#include "platform/NullKit.h"
#include "player/shot/PlayerShotStatic.h"
#include "world/GameConstants.h"
#include "world/StageData.h"
#include "world/TaskSystem.h"
#include "world/TaskSystemImpl.h"
#include "world/map/StageMap.h"

namespace {

using namespace YMB;

constexpr int kColumns = 20;
constexpr int kRows = 15;
constexpr int kFloorRow = 12;

struct Family {
  int kind;
  int target;  // live shots of the family kept each frame
};
// 120 shards, 8 rings of 13 (a controller and 12 orbs), 30 bombs and 46
// blasts: 300 shots.
constexpr int kShards = 31;
constexpr int kRing = 8;
constexpr int kBomb = 132;
constexpr int kBlastAcross = 32;
constexpr int kBlastDown = 42;
constexpr std::array<Family, 4> kFamilies{{{kShards, 120}, {kRing, 8}, {kBomb, 30}, {kBlastAcross, 46}}};

// A small generator of its own, so placing shots leaves the game's draws alone.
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
  for (int column = 0; column < kColumns; ++column) cells[kFloorRow * kColumns + column] = Const::WALL;
  for (int row = 0; row < kFloorRow; ++row) {
    cells[row * kColumns] = Const::WALL;
    cells[row * kColumns + kColumns - 1] = Const::WALL;
  }
  // A pool on the floor's right part and a magma cell beside it.
  for (int column = 13; column < 18; ++column) cells[(kFloorRow - 1) * kColumns + column] = Const::WATER;
  cells[(kFloorRow - 1) * kColumns + 12] = Const::MAGMA;
}

std::map<int, int> LiveByKind(TaskSystem::Impl& world) {
  std::map<int, int> byKind;
  world.forEachTask(
      [&byKind](ITask& task) {
        if (!task.isDead() && task.isPlayerShot()) ++byKind[task.c_num];
      },
      nullptr);
  return byKind;
}

// Fills each family up to its number; answers the shots that lived.
int TopUp(TaskSystem::Impl& world, Placement& place) {
  std::map<int, int> live = LiveByKind(world);
  int total = 0;
  for (const auto& entry : live) total += entry.second;
  // A bomb's explosion sets off every bomb its blasts cross; new bombs wait
  // until those blasts are gone, or they would go off as they land.
  const bool chainRuns = live[kBlastDown] > 0;
  for (const Family& family : kFamilies) {
    if (family.kind == kBomb && chainRuns) continue;
    const int have = family.kind == kBlastAcross ? live[kBlastAcross] + live[kBlastDown] : live[family.kind];
    for (int n = have; n < family.target; ++n) {
      const int way = place.next(2);
      const int x = 32 + place.next(560);
      // Bombs on the floor; blasts across the air above them.
      const int y = family.kind == kBomb ? (kFloorRow - 1) * 32 + 16 : 32 + place.next(family.kind == kBlastAcross ? 160 : 300);
      world.createPlayerShot(family.kind, {x, y}, FacingOf(way), Const::PRIORITY_NONE, {});
    }
  }
  return total;
}

void PlayerShotsFrame(benchmark::State& state) {
  NullKit kit;
  ScopedKit installed(kit);
  ScopedGameState fresh;
  ScriptManager scripts;
  State().player.record.overlayFade = 0.0f;  // every layer is drawn
  State().shell.frameTiming.drawInterval = 1;
  State().player.kind = PlayerKind::First;
  PlayerRecord& player = State().player.record;
  player.x = 280.0;
  player.y = 200.0;
  player.width = 96;
  player.height = 96;
  player.life = 28;
  State().player.currentWeapon = 0;
  KitSeedRandom(4357);

  TaskSystem system;
  TaskSystem::Impl& world = system.impl();
  BuildMap(world);
  Placement place;
  TopUp(world, place);
  // Let the first bombs land and the mix settle before the timing starts.
  for (int frame = 0; frame < 200; ++frame) {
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
  // The shots alive at the start of a frame, on average.
  state.counters["shots"] = stepped / static_cast<double>(state.iterations());
}

BENCHMARK(PlayerShotsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
