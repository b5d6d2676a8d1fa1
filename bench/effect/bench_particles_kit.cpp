// The particle bench's draw pass through the real kit (offscreen, software
// rasterizer), to set beside bench/draw's BM_BusyFrame: 5,000 live built-in
// particles of mixed kinds drawn with the sample game's common pictures
// (the kit started as the game starts it, in a scratch folder over the
// sample data). Each frame is cleared, drawn and flipped; the update that
// moves the particles and refills the dead runs outside the timing.
// "issue_cpu_ms" is the game thread's CPU time for the draw calls alone
// (mean, and the least disturbed frame); "gpu_batches" the draw batches a
// frame sends to the rasterizer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "ScratchFolder.h"
#include "app/App.h"
#include "app/FrameTiming.h"
#include "app/GameServices.h"
#include "app/StartUp.h"
#include "app/state/GameState.h"
#include "archive/ArchiveLayer.h"
#include "binding/ScriptManager.h"
#include "platform/Kit.h"
#include "platform/sdl/SdlKit.h"
#include "scene/GameLibraryServices.h"
#include "world/GameConstants.h"
#include "world/ITask.h"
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
// The mix of bench_particles.
constexpr std::array<Mix, 14> kKitMix{{{1, 0}, {12, 123}, {19, 3}, {35, 20}, {57, 32}, {102, 201}, {107, 2},
                                        {13, 0}, {21, 0}, {27, 1}, {2, 1}, {15, 0}, {1000, 1}, {24, 1}}};

struct KitPlacement {
  std::uint32_t seed = 12345;
  int next(int below) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
  }
};

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BuildFloor(TaskSystem::Impl& world) {
  world.stageData().header.width = kColumns;
  world.stageData().header.height = kRows;
  StageMapMemory& memory = world.stageMap().memory();
  memory.allocateMapMemory(kRows, kColumns);
  memory.clear();
  int* cells = memory.layerData(0);
  for (int column = 0; column < kColumns; ++column) cells[(kRows - 2) * kColumns + column] = Const::WALL;
}

// Particles of one kind made in a row: 1 interleaves the kinds particle by
// particle; the game's spawners fire runs of one kind (a burst, a fan).
int Refill(TaskSystem::Impl& world, KitPlacement& place, int run) {
  int live = 0;
  world.forEachTask([&live](ITask& task) { live += task.isParticle() && !task.isDead(); }, nullptr);
  for (int n = live; n < kParticles; ++n) {
    const Mix& mix = kKitMix[static_cast<std::size_t>(n / run) % kKitMix.size()];
    world.createEffect({.kind = mix.kind,
                        .at = {place.next(640), place.next(400)},
                        .parameter = mix.param,
                        .half = n & 1,
                        .priority = Const::PRIORITY_PARTICLE});
  }
  return live;
}

void StepWorld(TaskSystem::Impl& world, KitPlacement& place, int run) {
  world.updateTasks();
  world.container().sweep();
  ++world.stageData().worldFrame;
  Refill(world, place, run);
}

// The kit, the common resources and the script host as the game starts them.
class StartedGame {
 public:
  StartedGame() : scratch_(YMB_SAMPLE_RUN_DIR, false) {
    if (!scratch_.error().empty()) return;
    const std::shared_ptr<App::Impl> app = App::instance();
    app->commandLine = std::make_shared<Debug::CommandLine>();
    Debug::ReadCommandLine(*app->commandLine, "ymb");
    started_ = Start::YMB_Init() == 0;
  }
  ~StartedGame() {
    KitEnd();
    App::instance().reset();
    Archive::CloseAll();
  }
  StartedGame(const StartedGame&) = delete;
  StartedGame& operator=(const StartedGame&) = delete;

  bool started() const { return started_; }
  const SdlKit& kit() const { return kit_; }

 private:
  Sim::ScratchFolder scratch_;
  ScopedGameState gameState_;
  SdlKit kit_;
  ScopedKit installedKit_{kit_};
  GameLibraryServices services_;
  ScopedGameServices installedServices_{services_};
  bool started_ = false;
};

void ParticlesDrawRealKit(benchmark::State& state) {
  const int run = static_cast<int>(state.range(0));
  StartedGame game;
  if (!game.started()) {
    state.SkipWithError("the kit or the sample data did not start");
    return;
  }
  ScriptManager scripts;
  State().player.record.overlayFade = 0.0f;  // every layer is drawn
  State().shell.frameTiming.drawInterval = 1;
  State().player.record.width = 96;
  State().player.record.height = 96;
  KitSetVSyncWait(0);
  KitSeedRandom(4357);

  TaskSystem system;
  TaskSystem::Impl& world = system.impl();
  BuildFloor(world);
  KitPlacement place;
  Refill(world, place, run);
  for (int frame = 0; frame < 100; ++frame) StepWorld(world, place, run);

  double issueMs = 0.0;
  double fastestIssueMs = 1e9;
  double drawn = 0.0;
  const std::uint64_t batchesBefore = game.kit().batchCount();
  for (auto _ : state) {
    KitClearScreen();
    const double start = ThreadCpuMs();
    world.drawTasks();
    const double spent = ThreadCpuMs() - start;
    issueMs += spent;
    fastestIssueMs = std::min(fastestIssueMs, spent);
    KitFlip();
    state.PauseTiming();
    drawn += Refill(world, place, run);
    StepWorld(world, place, run);
    state.ResumeTiming();
  }
  const auto frames = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  state.counters["particles"] = drawn / frames;
  state.counters["gpu_batches"] = static_cast<double>(game.kit().batchCount() - batchesBefore) / frames;
  state.counters["issue_cpu_ms"] = issueMs / frames;
  state.counters["issue_cpu_ms_best"] = fastestIssueMs;
}
// The argument is the run length: 1 as bench_particles mixes them, 16 in runs.
BENCHMARK(ParticlesDrawRealKit)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
