// The script-object layer's costs:
//   UpdatePass/1000: one update pass over 1,000 scripted particles whose
//     c_state reads and writes six properties (budget: 2 ms of CPU a frame);
//   NativeGetter vs MossGetter: a loop in Moss reading c_x of a script object
//     (a native getter through the property table) against the same loop
//     calling a Moss method that returns a field. Their ratio is the cost of
//     the native call against the interpreter's own;
//   LoopOnly: the same loop adding a local, the share of both that is no call.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/state/GameState.h"
#include "binding/ScriptCall.h"
#include "binding/ScriptManager.h"
#include "effect/ParticleScript.h"
#include "platform/Kit.h"
#include "platform/NullKit.h"
#include "script/runtime/code/SourceCompiler.h"
#include "world/TaskSystem.h"
#include "world/TaskSystemImpl.h"

namespace {

using namespace YMB;

constexpr const char* kParticleScript = R"(
class Busy {
  _me: null;
  method initialize(me) { _me = me; me.c_state = "state" }
  method state() {
    me: _me;
    me.c_x = me.c_x + 1;
    me.c_y = me.c_y + 1;
    me.c_count = me.c_count + 1;
    me.c_alpha = me.c_alpha;
    me.c_vx = me.c_vx;
    me.c_anime = me.c_count % 4;
    return 0
  }
}
return |me| Busy(me)
)";

// A private working folder holding the benchmark's scripts.
class ScriptFolder {
 public:
  ScriptFolder() : path_(std::filesystem::temp_directory_path() / ("ymb_bench_binding_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_ / "data/script/effect");
    std::ofstream(path_ / "data/script/effect/Effect_s001.moss") << kParticleScript;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScriptFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

void UpdatePass(benchmark::State& state) {
  NullKit kit;
  ScopedKit installed(kit);
  ScopedGameState fresh;
  ScriptFolder folder;
  ScriptManager manager;
  Script::RegisterGameLibrary();
  {
    TaskSystem system;
    TaskSystem::Impl& world = system.impl();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
      world.createEffectScript(1, {i % 600, i % 400}, Facing::Left, {}, moss::null_value());
    for (auto _ : state) world.updateTasks();
    state.counters["per_task_ns"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
  }
}
BENCHMARK(UpdatePass)->Arg(1000)->Unit(benchmark::kMillisecond);

// Runs `loop` (a function of the object) once per iteration.
void GetterLoop(benchmark::State& state, const char* loop) {
  NullKit kit;
  ScopedKit installed(kit);
  ScopedGameState fresh;
  ScriptFolder folder;
  ScriptManager manager;
  Script::RegisterGameLibrary();
  {
    TaskSystem system;
    auto* particle =
        static_cast<ParticleScript*>(system.impl().createEffectScript(1, {0, 0}, Facing::Left, {}, moss::null_value()));
    const std::string source = loop;
    moss::AnyRef code = moss::compile_text(source.data(), static_cast<int>(source.size()));
    moss::AnyRef function = Script::CallValueTold(code).value;
    const moss::AnyRef& object = particle->implementation().scriptObject();
    for (auto _ : state) benchmark::DoNotOptimize(Script::CallValue(function, object));
    state.counters["calls"] = benchmark::Counter(10000, benchmark::Counter::kIsIterationInvariantRate);
  }
}

void NativeGetter(benchmark::State& state) {
  GetterLoop(state, "return fun(me) { s: 0; for (i: 0; i < 10000; i++) s += me.c_x; return s }");
}
BENCHMARK(NativeGetter)->Unit(benchmark::kMicrosecond);

void MossGetter(benchmark::State& state) {
  GetterLoop(state, "class Holder { _x: 1; method c_x() { return _x } }\n"
                    "h: Holder(); return fun(me) { s: 0; for (i: 0; i < 10000; i++) s += h.c_x; return s }");
}
BENCHMARK(MossGetter)->Unit(benchmark::kMicrosecond);

void LoopOnly(benchmark::State& state) {
  GetterLoop(state, "return fun(me) { s: 0; c: 1; for (i: 0; i < 10000; i++) s += c; return s }");
}
BENCHMARK(LoopOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
