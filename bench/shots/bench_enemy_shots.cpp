// One world frame with 2,000 built-in enemy shots alive on a stage map with
// a floor and walls: straight and arcing bullets (0, 25, 30, 31), aimed
// shots (3, 14), bombs that roll and burn on the floor with the stepped
// move (19, 21) and spinning stars (5, 6, 7); against 20 player shots, ten
// on the layer that deletes enemy shots and ten on the layer that reflects
// them. Shots that end are replaced between frames (outside the timing),
// so every frame steps the same mix. The update and the null-kit draw are
// timed apart. As in the game, every built-in shot finds the shots' common
// script (here an empty one in a data folder of the run's own): a missing
// script would be looked for on disk at every shot made.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/FrameTiming.h"
#include "app/state/GameState.h"
#include "binding/ScriptManager.h"
#include "platform/Kit.h"
#include "platform/NullKit.h"
#include "player/shot/PlayerShotTask.h"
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
constexpr int kShotCount = 2000;

struct Family {
  int kind;
  int target;  // live shots of the kind kept each frame
};
constexpr std::array<Family, 11> kFamilies{{{0, 300},
                                            {25, 200},
                                            {30, 150},
                                            {31, 150},
                                            {3, 200},
                                            {14, 200},
                                            {19, 200},
                                            {21, 200},
                                            {5, 140},
                                            {6, 130},
                                            {7, 130}}};

// A player shot that only stands on its layer.
class StandingPlayerShot final : public PlayerShotTask {
 public:
  StandingPlayerShot(int layer, int x, int y) : PlayerShotTask({}, 50, layer, 0, x, y) {
    sprite.sizeX = 32;
    sprite.sizeY = 32;
    c_hit_r = 32;
    c_hit_d = 32;
    c_status = 1;
    c_flyF = true;
    c_StrongF = true;  // it deletes shots and stays
    c_NotDeleteF = true;
    c_layer = layer;
  }
  bool isNonWeaponShot() const override { return true; }
  bool isWeaponShot() const override { return false; }
  int behave(ICtxPlayerShot&) override { return 0; }
  void drawShot(ICtxDraw&) override {}
  bool onHitted(ICtx&, ITask*) override { return true; }
};

// A small generator of its own, so placing shots leaves the game's draws alone.
struct Placement {
  std::uint32_t seed = 54321;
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
}

// A bomb refilled into a burning blast would go off at once and set off the
// next: the refill puts bombs only where no blast burns, so the field keeps
// its bombs and blasts come of fuses and landings, as in a stage.
bool ClearOfBlasts(const std::vector<Square>& blasts, int x) {
  for (const Square& blast : blasts)
    if (x + 32 > blast.x1 && x < blast.x2) return false;
  return true;
}

int TopUp(TaskSystem::Impl& world, Placement& place) {
  std::map<int, int> live;
  std::vector<Square> blasts;
  world.forEachTask(
      [&live, &blasts](ITask& task) {
        if (task.isDead() || !task.isEnemyShot()) return;
        ++live[task.c_num];
        const auto& shot = static_cast<const ITaskDrawable&>(task);
        if (shot.c_layer == Const::LAYER_UNIQUE_BOMB_EXPLOSION) blasts.push_back(shot.hitRect());
      },
      nullptr);
  int total = 0;
  for (const auto& entry : live) total += entry.second;
  for (const Family& family : kFamilies) {
    for (int n = live[family.kind]; n < family.target; ++n) {
      const int way = place.next(2);
      const int x = 48 + place.next(540);
      const bool onFloor = family.kind == 19 || family.kind == 21;
      if (onFloor && !ClearOfBlasts(blasts, x)) continue;
      const int y = onFloor ? (kFloorRow - 1) * 32 + 8 : 32 + place.next(300);
      world.createEnemyShot(family.kind, {x, y}, FacingOf(way), Const::PRIORITY_NONE, {});
    }
  }
  return total;
}

// A data folder holding only the shots' common script, the current
// directory while it lives.
class CommonScriptFolder {
 public:
  CommonScriptFolder() : previous_(std::filesystem::current_path()) {
    root_ = std::filesystem::temp_directory_path() / ("ymb-bench-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "data/script/shot");
    std::ofstream(root_ / "data/script/shot/Shot_common.moss")
        << "class ShotCommon {\n  method initialize(me) {}\n}\nreturn |me| ShotCommon(me)\n";
    std::filesystem::current_path(root_);
  }
  ~CommonScriptFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(root_, ignored);
  }
  CommonScriptFolder(const CommonScriptFolder&) = delete;
  CommonScriptFolder& operator=(const CommonScriptFolder&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
};

struct Scene {
  CommonScriptFolder folder;
  NullKit kit;
  ScopedKit installed{kit};
  ScopedGameState fresh;
  ScriptManager scripts;
  TaskSystem system;
  TaskSystem::Impl& world = system.impl();
  Placement place;

  Scene() {
    fresh.state().stage.drawValues.fadeLevel = 0.0f;  // every layer is drawn
    State().shell.frameTiming.drawInterval = 1;
    PlayerRecord& player = State().player.record;
    // The player stands aside: the aimed shots fly at it, nothing hurts it.
    player.x = 280.0;
    player.y = -400.0;
    player.width = 96;
    player.height = 96;
    player.life = 28;
    KitSeedRandom(4357);
    BuildMap(world);
    for (int i = 0; i < 10; ++i) {
      world.add(std::make_shared<StandingPlayerShot>(Const::LAYER_PS_CAN_DELETE_ES, 40 + 56 * i, 40));
      world.add(std::make_shared<StandingPlayerShot>(Const::LAYER_PS_TO_ES, 40 + 56 * i, 200));
    }
    TopUp(world, place);
    for (int frame = 0; frame < 60; ++frame) step();
  }
  int step() {
    world.updateTasks();
    world.sweep();
    ++world.stageData().worldFrame;
    return TopUp(world, place);
  }
};

// The burning bombs' flames and the other particles the shots fire live
// beside them: they take their share of both passes.
int LiveParticles(TaskSystem::Impl& world) {
  int live = 0;
  world.forEachTask([&live](ITask& task) { live += task.isParticle() && !task.isDead(); }, nullptr);
  return live;
}

void EnemyShotsUpdate(benchmark::State& state) {
  Scene scene;
  double stepped = 0.0;
  double particles = 0.0;
  for (auto _ : state) {
    scene.world.updateTasks();
    scene.world.sweep();
    ++scene.world.stageData().worldFrame;
    state.PauseTiming();
    stepped += TopUp(scene.world, scene.place);
    particles += LiveParticles(scene.world);
    state.ResumeTiming();
  }
  state.counters["shots"] = stepped / static_cast<double>(state.iterations());
  state.counters["particles"] = particles / static_cast<double>(state.iterations());
}

void EnemyShotsDraw(benchmark::State& state) {
  Scene scene;
  double drawn = 0.0;
  double particles = 0.0;
  for (auto _ : state) {
    scene.world.drawTasks();
    state.PauseTiming();
    particles += LiveParticles(scene.world);
    drawn += scene.step();
    state.ResumeTiming();
  }
  state.counters["shots"] = drawn / static_cast<double>(state.iterations());
  state.counters["particles"] = particles / static_cast<double>(state.iterations());
}

static_assert(kShotCount == 300 + 200 + 150 + 150 + 200 + 200 + 200 + 200 + 140 + 130 + 130);

BENCHMARK(EnemyShotsUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(EnemyShotsDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
