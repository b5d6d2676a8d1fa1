// What a player waits for, on the real kit (offscreen, pictures decoded):
// - TitleStartUp: from a process's start (window, settings, archives, common
//   resources, script host) to the title's first drawn frame ("/s title", as
//   the logo only holds the screen for its own time). Budget 1 s.
// - StageLoad/N: the load of sample stage N (stage file, resource lists,
//   scripts) as the stage-play scene is entered. Budget 300 ms. The entry's
//   screen transition between the stage file and the rest (a wipe of fixed
//   length, paced in play) is left out and shown as "transition_ms". The
//   stages are those "stage_point.csv" lists, so new stages join unedited.
// Each iteration starts the game anew in a scratch folder (the data folder is
// only read); only the part named above is timed, by the wall clock, which is
// what the player sees, with frames unpaced. "cpu_ms" is the process's
// processor time over the whole start or entry, the rasterizer's threads too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "app/App.h"
#include "app/DebugConsole.h"
#include "app/ExecShortCut.h"
#include "app/FrameTiming.h"
#include "app/GameServices.h"
#include "app/Settings.h"
#include "app/StartUp.h"
#include "app/replay/ReplayState.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"
#include "app/state/GameState.h"
#include "archive/ArchiveLayer.h"
#include "platform/Kit.h"
#include "platform/sdl/SdlKit.h"
#include "scene/GameLibraryServices.h"
#include "scene/MainScene.h"

namespace {

using namespace YMB;
using Clock = std::chrono::steady_clock;

constexpr const char* kStagePoints = "data/common/stage/stage_point.csv";
// A title that has not drawn within this many frames is a fault, not a figure.
constexpr int kMaxTitleFrames = 600;

double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The game's scene services, noting the id of the scene made last.
class NotingServices : public GameLibraryServices {
 public:
  std::shared_ptr<IScene> createScene(SceneId id) override {
    std::shared_ptr<IScene> scene = GameLibraryServices::createScene(id);
    if (scene) lastMade_ = id;
    return scene;
  }
  SceneId lastMade() const { return lastMade_; }

 private:
  SceneId lastMade_ = SceneId::None;
};

// The real kit, noting when the stage entry's screen transition runs: its
// frames (a wipe of fixed length, paced in play) are no part of the load.
class EntryTimingKit : public SdlKit {
 public:
  int CaptureScreen(int left, int top, int right, int bottom, int graph) override {
    if (!transitionStart_) transitionStart_ = Clock::now();
    return SdlKit::CaptureScreen(left, top, right, bottom, graph);
  }
  int Flip() override {
    const int result = SdlKit::Flip();
    lastFlip_ = Clock::now();
    return result;
  }
  // The time from the transition's start to the last flip, 0 without one.
  double transitionSeconds() const {
    if (!transitionStart_ || !lastFlip_ || *lastFlip_ < *transitionStart_) return 0.0;
    return std::chrono::duration<double>(*lastFlip_ - *transitionStart_).count();
  }

 private:
  std::optional<Clock::time_point> transitionStart_;
  std::optional<Clock::time_point> lastFlip_;
};

// One run of the game, set up as the process's main sets it up, in a
// scratch folder over the data folder; ended as the process ends it.
class GameRun {
 public:
  explicit GameRun(const std::string& dataDir) : scratch_(dataDir, false) {}
  ~GameRun() {
    KitEnd();
    Replay::CloseFile();
    App::instance().reset();
    Archive::CloseAll();
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  const std::string& folderError() const { return scratch_.error(); }
  NotingServices& services() { return services_; }
  const EntryTimingKit& kit() const { return kit_; }

 private:
  Sim::ScratchFolder scratch_;
  ScopedGameState gameState_;
  EntryTimingKit kit_;
  ScopedKit installedKit_{kit_};
  NotingServices services_;
  ScopedGameServices installedServices_{services_};
};

// Frames follow one another at once: the first frame waits for no deadline.
void FullSpeed() {
  State().shell.settings.pacingMode = System::kTimerPacing;
  State().shell.frameTiming.vsyncPacing = 0;
  State().shell.frameTiming.framePeriod = 0;
}

const MainScene::Impl* FindStage(SceneMaster::Impl& scenes) {
  for (auto scene = scenes.stack().rbegin(); scene != scenes.stack().rend(); ++scene) {
    auto* base = dynamic_cast<SceneBase*>(scene->get());
    if (base == nullptr) continue;
    if (auto* stage = dynamic_cast<const MainScene::Impl*>(&base->impl())) return stage;
  }
  return nullptr;
}

void TitleStartUp(benchmark::State& state, const std::string& dataDir) {
  double cpuMs = 0.0;
  for (auto _ : state) {
    GameRun run(dataDir);
    if (!run.folderError().empty()) {
      state.SkipWithError(run.folderError().c_str());
      return;
    }
    const auto start = Clock::now();
    const double cpuStart = ProcessCpuMs();
    const std::shared_ptr<App::Impl> app = App::instance();
    App::init(*app, "ymb /s title");
    FullSpeed();
    SceneMaster::Impl& scenes = app->sceneMaster->impl();
    // The title is on top once its scene is made; its first update draws it.
    int frames = 0;
    while (run.services().lastMade() != SceneId::TitleScene && frames < kMaxTitleFrames) {
      KitProcessMessage();
      scenes.update();
      ++frames;
    }
    if (run.services().lastMade() != SceneId::TitleScene) {
      state.SkipWithError("the title was never entered");
      return;
    }
    KitProcessMessage();
    scenes.update();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    cpuMs += ProcessCpuMs() - cpuStart;
    state.SetIterationTime(seconds);
  }
  state.counters["cpu_ms"] = cpuMs / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}

void StageLoad(benchmark::State& state, const std::string& dataDir, int stage) {
  double cpuMs = 0.0;
  double transitionMs = 0.0;
  for (auto _ : state) {
    GameRun run(dataDir);
    if (!run.folderError().empty()) {
      state.SkipWithError(run.folderError().c_str());
      return;
    }
    const std::shared_ptr<App::Impl> app = App::instance();
    app->commandLine = std::make_shared<Debug::CommandLine>();
    Debug::ReadCommandLine(*app->commandLine, "ymb /t /s stage " + std::to_string(stage) + " p1");
    if (Start::YMB_Init() != 0) {
      state.SkipWithError("the kit cannot start here");
      return;
    }
    app->scriptManager = run.services().createScriptHost();
    run.services().registerScriptLibrary();
    app->sceneMaster =
        std::make_shared<SceneMaster>([](SceneId id) { return GameServices::Current().createScene(id); });
    SceneMaster::Impl& scenes = app->sceneMaster->impl();
    auto& shortcut = Debug::ExecShortCut::instance();
    scenes.game().chosenKind = shortcut.startKind;
    shortcut.execute();
    FullSpeed();
    const auto start = Clock::now();
    const double cpuStart = ProcessCpuMs();
    scenes.pushScene(shortcut.startScene);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    cpuMs += ProcessCpuMs() - cpuStart;
    const double transition = run.kit().transitionSeconds();
    transitionMs += transition * 1e3;
    state.SetIterationTime(seconds - transition);
    const MainScene::Impl* loaded = FindStage(scenes);
    if (loaded == nullptr || loaded->stageLoadResult() != StageLoadResult::Loaded) {
      state.SkipWithError("the stage did not load");
      return;
    }
  }
  const auto iterations = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  state.counters["cpu_ms"] = cpuMs / iterations;
  state.counters["transition_ms"] = transitionMs / iterations;
}

// The stage numbers "stage_point.csv" lists, in its order, each once.
std::vector<int> ListedStages(const std::string& dataDir) {
  std::ifstream file(dataDir + "/" + kStagePoints);
  std::vector<int> stages;
  std::string line;
  while (std::getline(file, line)) {
    const int stage = std::atoi(line.c_str());
    if (stage <= 0) continue;  // the header, or a line naming no stage
    bool seen = false;
    for (int listed : stages) seen = seen || listed == stage;
    if (!seen) stages.push_back(stage);
  }
  return stages;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  const std::string dataDir = YMB_SAMPLE_RUN_DIR;
  benchmark::RegisterBenchmark("TitleStartUp", TitleStartUp, dataDir)
      ->UseManualTime()
      ->Iterations(5)
      ->Unit(benchmark::kMillisecond);
  const std::vector<int> stages = ListedStages(dataDir);
  if (stages.empty()) std::cerr << "no stage listed in " << dataDir << "/" << kStagePoints << '\n';
  for (int stage : stages)
    benchmark::RegisterBenchmark(("StageLoad/" + std::to_string(stage)).c_str(), StageLoad, dataDir, stage)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
