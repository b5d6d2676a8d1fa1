// One world frame with 1,000 built-in field enemies of mixed kinds on a
// 300 x 30-cell map with a floor, walls, ledges, a ladder and a pool: the
// walkers turn at walls and ledges, the guns fire, the throwers throw. The
// field is made anew every 600 frames (outside the timing), so every frame
// steps a field of the same age range.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>

#include "app/FrameTiming.h"
#include "app/state/GameState.h"
#include "binding/ScriptManager.h"
#include "platform/Kit.h"
#include "platform/NullKit.h"
#include "world/GameConstants.h"
#include "world/StageData.h"
#include "world/TaskSystem.h"
#include "world/TaskSystemImpl.h"
#include "world/map/StageMap.h"

namespace {

using namespace YMB;

constexpr int kColumns = 300;
constexpr int kRows = 30;
constexpr int kFloorRow = 28;
constexpr int kEnemyCount = 1000;
constexpr int kFieldFrames = 600;

// The placeable kinds, round robin; the thrown ones come of their throwers.
constexpr std::array<int, 34> kKinds{200, 210, 220, 230, 240, 250, 260, 270, 280, 290, 300, 310,
                                     320, 330, 340, 350, 360, 370, 380, 390, 410, 420, 430, 440,
                                     450, 460, 470, 480, 490, 500, 510, 520, 530, 540};

// A small generator of its own, so placing enemies leaves the game's draws alone.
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
  const auto set = [cells](int column, int row, int code) { cells[row * kColumns + column] = code; };
  for (int column = 0; column < kColumns; ++column) set(column, kFloorRow, Const::WALL);
  for (int column = 0; column < kColumns; column += 50) {
    for (int row = kFloorRow - 4; row < kFloorRow; ++row) set(column, row, Const::WALL);  // a wall
    for (int c = column + 10; c < column + 16; ++c) set(c, kFloorRow - 5, Const::WALL);  // a ledge
    for (int row = kFloorRow - 8; row < kFloorRow; ++row) set(column + 25, row, Const::LADDER);
    for (int c = column + 30; c < column + 36; ++c)
      for (int row = kFloorRow - 3; row < kFloorRow; ++row) set(c, row, Const::WATER);  // a pool
  }
}

struct Field {
  NullKit kit;
  ScopedKit installed{kit};
  ScopedGameState fresh;
  ScriptManager scripts;
  std::unique_ptr<TaskSystem> system;
  Placement place;
  int age = 0;

  Field() {
    State().player.record.overlayFade = 0.0f;
    State().shell.frameTiming.drawInterval = 1;
    State().stage.gameMode = GameMode::Play;
    PlayerRecord& player = State().player.record;
    player.width = 96;
    player.height = 96;
    player.life = 28;
    KitSeedRandom(4357);
    make();
  }
  TaskSystem::Impl& world() { return system->impl(); }
  void make() {
    system.reset();
    system = std::make_unique<TaskSystem>();
    BuildMap(world());
    State().player.record.x = 320.0;
    State().player.record.y = (kFloorRow - 3) * 32.0 - 1.0;
    for (int i = 0; i < kEnemyCount; ++i) {
      const int kind = kKinds[static_cast<std::size_t>(i) % kKinds.size()];
      const int x = 64 + place.next((kColumns - 4) * 32);
      const int y = 64 + place.next((kFloorRow - 6) * 32);
      world().createEnemy({.kind = kind, .at = {x, y}, .facing = FacingOf(place.next(2))}, Const::PRIORITY_NONE);
    }
    age = 0;
  }
};

void FieldEnemiesUpdate(benchmark::State& state) {
  Field field;
  for (auto _ : state) {
    field.world().updateTasks();
    field.world().container().sweep();
    ++field.world().stageData().worldFrame;
    if (++field.age == kFieldFrames) {
      state.PauseTiming();
      field.make();
      state.ResumeTiming();
    }
  }
}

BENCHMARK(FieldEnemiesUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
