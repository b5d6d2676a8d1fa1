// One world frame with 2,000 built-in enemy shots alive on a stage map with
// a floor and walls: straight and arcing bullets (0, 25, 30, 31), aimed
// shots (3, 14), bombs that roll and burn on the floor with the stepped
// move (19, 21), spinning stars (5, 6, 7), blasts of the fuse bombs (310,
// 311), orbs circling a standing enemy (rings 900 of six 901) and the rail
// blocks of six controllers (1110: their spawners feed columns of blocks
// 1121 and devices 1122); against 20 player shots, ten on the layer that
// deletes enemy shots and ten on the layer that reflects them. Shots that
// end are replaced between frames (outside the timing), so every frame
// steps the same mix; the rail controllers stay and feed their own columns.
// The update and the null-kit draw are timed apart. As in the game, every built-in shot finds the shots' common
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
#include "enemy/EnemyTask.h"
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
constexpr int kRailControllers = 6;
constexpr int kRailShots = 130;  // about what six controllers keep alive
constexpr int kOrbsOfARing = 6;

struct Family {
  int kind;
  int target;  // live shots of the kind kept each frame
};
constexpr std::array<Family, 13> kFamilies{{{0, 250},
                                            {25, 160},
                                            {30, 120},
                                            {31, 120},
                                            {3, 160},
                                            {14, 160},
                                            {19, 170},
                                            {21, 170},
                                            {5, 110},
                                            {6, 100},
                                            {7, 100},
                                            {310, 50},
                                            {311, 50}}};
constexpr int kOrbitingOrbs = 150;  // 901, fired six at a time by rings 900

// The orbs' centre: an enemy that only stands there.
class StandingEnemy final : public EnemyTask {
 public:
  StandingEnemy(int x, int y) : EnemyTask(100, 0, -1, x, y, false, Const::PRIORITY_NONE, {}, -1) {}
  void update(ICtx&) override {}
  int behave(ICtx&) override { return 0; }
  void drawEnemy(ICtxDraw&) override {}
  // The fight's events, which the game tells an enemy's script, tell nothing.
  int onLose() override { return 0; }
  int onWeak() override { return 0; }
  int onDead() override { return 0; }
  int onDeadEffectEnd() override { return 0; }
};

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
  bool isWeaponShot() const override { return false; }
  int behave(ICtxPlayerShot&) override { return 0; }
  void drawShot(ICtxDraw&) override {}
  bool onHitted(ICtx&, ITask*) override { return true; }
  moss::AnyRef weaponParam() override { return moss::AnyRef(moss::null_value()); }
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
bool ClearOfBlasts(const std::vector<Square>& blasts, int x, int y) {
  for (const Square& blast : blasts)
    if (x + 32 > blast.x1 && x < blast.x2 && y + 32 > blast.y1 && y < blast.y2) return false;
  return true;
}

// Blasts burn in the air, their hit boxes clear of the floor where the
// bombs roll: the horizontal ones anywhere above it, the upright ones
// (304 pixels of hit box) from near the top.
int PlaceY(int kind, Placement& place) {
  if (kind == 19 || kind == 21) return (kFloorRow - 1) * 32 + 8;
  if (kind == 311) return 8 + place.next(24);
  return 32 + place.next(kind == 310 ? 260 : 300);
}

int TopUp(TaskSystem::Impl& world, Placement& place, std::shared_ptr<ITask> centre) {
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
      const int y = PlaceY(family.kind, place);
      const bool onFloor = family.kind == 19 || family.kind == 21;
      if (onFloor && !ClearOfBlasts(blasts, x, y)) continue;
      world.createEnemyShot(family.kind, {x, y}, FacingOf(way), Const::PRIORITY_NONE, {});
    }
  }
  for (int n = live[901]; n < kOrbitingOrbs; n += kOrbsOfARing) {
    const int way = place.next(2);
    world.createEnemyShot(900, {300, 160}, FacingOf(way), Const::PRIORITY_NONE, centre);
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
  std::shared_ptr<ITask> centre = std::make_shared<StandingEnemy>(300, 160);

  Scene() {
    State().player.record.overlayFade = 0.0f;  // every layer is drawn
    State().shell.frameTiming.drawInterval = 1;
    PlayerRecord& player = State().player.record;
    // The player stands aside: the aimed shots fly at it, nothing hurts it.
    player.x = 280.0;
    player.y = -400.0;
    player.width = 96;
    player.height = 96;
    player.life = 28;
    // A boss fight: the rail blocks drive from their first frame and the
    // far-off removal is the boss's.
    State().enemy.bossBattleStep = 50;
    State().enemy.shotRemovalRangeFactor = 1;
    KitSeedRandom(4357);
    BuildMap(world);
    world.add(centre);
    for (int i = 0; i < kRailControllers; ++i)
      world.createEnemyShot(1110, {300, 300}, FacingOf(i % 2), Const::PRIORITY_NONE, centre);
    for (int i = 0; i < 10; ++i) {
      world.add(std::make_shared<StandingPlayerShot>(Const::LAYER_PS_CAN_DELETE_ES, 40 + 56 * i, 40));
      world.add(std::make_shared<StandingPlayerShot>(Const::LAYER_PS_TO_ES, 40 + 56 * i, 200));
    }
    TopUp(world, place, centre);
    for (int frame = 0; frame < 120; ++frame) step();
  }
  int step() {
    world.updateTasks();
    world.container().sweep();
    ++world.stageData().worldFrame;
    return TopUp(world, place, centre);
  }
};

// The burning bombs' flames and the other particles the shots fire live
// beside them: they take their share of both passes.
int LiveParticles(TaskSystem::Impl& world) {
  int live = 0;
  world.forEachTask([&live](ITask& task) { live += task.isParticle() && !task.isDead(); }, nullptr);
  return live;
}

// The later kinds' share of the mix, for the counters.
struct LaterKinds {
  int blasts = 0;
  int orbs = 0;
  int rail = 0;
};
LaterKinds CountLaterKinds(TaskSystem::Impl& world) {
  LaterKinds count;
  world.forEachTask(
      [&count](ITask& task) {
        if (task.isDead() || !task.isEnemyShot()) return;
        const int kind = task.c_num;
        count.blasts += kind == 310 || kind == 311;
        count.orbs += kind == 901;
        count.rail += kind >= 1110 && kind <= 1122;
      },
      nullptr);
  return count;
}

void ReportLaterKinds(benchmark::State& state, TaskSystem::Impl& world) {
  const LaterKinds count = CountLaterKinds(world);
  state.counters["blasts"] = count.blasts;
  state.counters["orbs"] = count.orbs;
  state.counters["rail"] = count.rail;
}

void EnemyShotsUpdate(benchmark::State& state) {
  Scene scene;
  double stepped = 0.0;
  double particles = 0.0;
  for (auto _ : state) {
    scene.world.updateTasks();
    scene.world.container().sweep();
    ++scene.world.stageData().worldFrame;
    state.PauseTiming();
    stepped += TopUp(scene.world, scene.place, scene.centre);
    particles += LiveParticles(scene.world);
    state.ResumeTiming();
  }
  state.counters["shots"] = stepped / static_cast<double>(state.iterations());
  state.counters["particles"] = particles / static_cast<double>(state.iterations());
  ReportLaterKinds(state, scene.world);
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
  ReportLaterKinds(state, scene.world);
}

constexpr int FamilyShots() {
  int sum = 0;
  for (const Family& family : kFamilies) sum += family.target;
  return sum;
}
static_assert(kShotCount == FamilyShots() + kOrbitingOrbs + kRailShots);

BENCHMARK(EnemyShotsUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(EnemyShotsDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
