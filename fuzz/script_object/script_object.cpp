// Arbitrary bytes as the script of a scripted task, run for a few frames
// through the real loader and binding under the interpreter's jump budget.
//   0   plan   uint8: bits 0-1 the frame in which the task is killed (3:
//               never), bit 2 a second dispose, bit 3 a background object,
//               bit 5 an enemy (else a particle), bit 4 a creation Map
//   1   the script source "data/script/effect/Effect_s007.moss" (or
//       "data/script/bg/Bg_s007.moss", "data/script/enemy/Enemy_s007.moss")
// Every frame runs the update pass, the sweep and both draw passes; after
// the task is gone its script object, which the script may keep, is asked
// for a property once more.
//
// One script host serves the whole process (GameFuzzEnvironment.h says what
// is kept and what is put back); the script cache is cleared for every
// input, whose script it is. The input is compiled once, here (without the
// compiler's full collection: the environment collects by growth), and
// written as the compiled file the loader prefers, so the loader reads it
// without compiling it again. The world and the game state are made for
// each input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameFuzzEnvironment.h"
#include "app/state/GameState.h"
#include "binding/ScriptCall.h"
#include "binding/ScriptLoader.h"
#include "binding/ScriptManager.h"
#include "effect/BgScript.h"
#include "effect/ParticleScript.h"
#include "enemy/EnemyScript.h"
#include "platform/NullKit.h"
#include "script/runtime/ObjectRegistry.h"
#include "script/runtime/code/Code.h"
#include "script/runtime/code/CodeSerializer.h"
#include "script/runtime/code/SourceCompiler.h"
#include "script/runtime/interp/ScriptVM.h"
#include "script/runtime/library/Stream.h"
#include "script/runtime/values/Map.h"
#include "script/runtime/values/String.h"
#include "world/TaskSystem.h"
#include "world/TaskSystemImpl.h"

namespace {

constexpr int kKind = 7;
constexpr int kFrames = 4;
// Jumps a frame's callbacks may take together.
constexpr int kBranchBudget = 20;

const std::filesystem::path& WorkFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path& path = YMB::fuzzing::EnterProcessFolder("ymb_fuzz_script_object_");
    std::filesystem::create_directories(path / "data/script/effect");
    std::filesystem::create_directories(path / "data/script/bg");
    std::filesystem::create_directories(path / "data/script/enemy");
    std::filesystem::create_directories(path / "data/gen/effect");
    std::filesystem::create_directories(path / "data/gen/bg");
    std::filesystem::create_directories(path / "data/gen/enemy");
    return path;
  }();
  return folder;
}

void WriteFile(const char* path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

moss::AnyRef Compile(const std::uint8_t* data, std::size_t size) {
  moss::disable_gc();
  moss::AnyRef code = moss::compile_text(reinterpret_cast<const char*>(data), static_cast<int>(size));
  moss::enable_gc();
  moss::ScriptVM::current().take_exception();
  return code;
}

// Fibers run on interpreters of their own, which the budget does not bound.
bool MakesFibers(const moss::Any& code) {
  const moss::Code* unit = moss::as_code(code);
  if (unit == nullptr) return false;
  for (const moss::FunctionRecord& function : unit->tables().functions)
    if (function.kind == moss::FUNCTION_FIBER) return true;
  return false;
}

std::string Serialized(const moss::Any& code) {
  moss::AnyRef stream = moss::make_memory_stream();
  moss::CodeSerializer::serialize(code, stream);
  return std::string(static_cast<moss::MemoryStream*>(moss::as_stream(stream))->view());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  moss::fuzzing::PutFirstOptions(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 100000) return 0;
  WorkFolder();
  const int plan = data[0];
  const int killFrame = plan & 3;
  const bool disposeTwice = (plan & 4) != 0;
  const bool background = (plan & 8) != 0;
  const bool withMap = (plan & 16) != 0;
  const bool enemy = (plan & 32) != 0;
  YMB::fuzzing::GameEnvironment::begin();
  moss::ScriptVM& vm = moss::ScriptVM::current();
  YMB::Script::ClearScriptCache();
  {
    const moss::AnyRef code = Compile(data + 1, size - 1);
    if (!code.is_true() || MakesFibers(code)) {
      YMB::fuzzing::GameEnvironment::end();
      return 0;
    }
    const std::string compiled = Serialized(code);
    WriteFile(enemy        ? "data/gen/enemy/Enemy_s007.mossc"
              : background ? "data/gen/bg/Bg_s007.mossc"
                           : "data/gen/effect/Effect_s007.mossc",
              reinterpret_cast<const std::uint8_t*>(compiled.data()), compiled.size());
  }
  YMB::fuzzing::GameEnvironment::gameState();
  moss::AnyRef kept;
  {
    YMB::TaskSystem system;
    YMB::TaskSystem::Impl& world = system.impl();
    world.stageData().header.width = 20;
    world.stageData().header.height = 15;
    world.stageMap().memory().allocateMapMemory(15, 20);
    world.stageMap().memory().clear();
    moss::AnyRef argument = withMap ? moss::make_map() : moss::AnyRef();
    if (withMap) moss::as_map(argument)->insert(moss::make_interned("n"), moss::Any(1));
    vm.set_branch_budget(kBranchBudget);
    YMB::ITask* task =
        enemy        ? world.createEnemyScript({.kind = kKind, .at = {64, 64}, .facing = YMB::Facing::Left}, argument, -1)
        : background ? world.createBgScript(kKind, {64, 64}, -1, {}, argument)
                     : world.createEffectScript(kKind, {64, 64}, YMB::Facing::Left, {}, argument);
    if (auto* particle = dynamic_cast<YMB::ParticleScript*>(task)) kept = particle->implementation().scriptObject();
    if (auto* bg = dynamic_cast<YMB::BgScript*>(task)) kept = bg->implementation().scriptObject();
    if (auto* foe = dynamic_cast<YMB::EnemyScript*>(task)) kept = foe->implementation().scriptObject();
    // An enemy out of life may remove itself: the task is held weakly.
    const std::weak_ptr<YMB::ITask> held = task != nullptr ? task->self() : std::weak_ptr<YMB::ITask>();
    for (int frame = 0; frame < kFrames; ++frame) {
      vm.set_branch_budget(kBranchBudget);
      const std::shared_ptr<YMB::ITask> live = held.lock();
      if (frame == killFrame && live != nullptr && !live->isDead()) {
        if (disposeTwice) {
          if (auto* particle = dynamic_cast<YMB::ParticleScript*>(task)) particle->implementation().dispose(world);
          if (auto* bg = dynamic_cast<YMB::BgScript*>(task)) bg->implementation().dispose(world);
          if (auto* foe = dynamic_cast<YMB::EnemyScript*>(task)) foe->implementation().dispose(world);
        }
        task->kill(world);
      }
      world.updateTasks();
      world.container().sweep();
      world.drawTasks();
      ++world.stageData().worldFrame;
    }
    world.killAllTasks();
  }
  // The task is gone; its object answers neutrally.
  if (kept.is_true()) {
    vm.set_branch_budget(kBranchBudget);
    kept.call_method(moss::make_interned("c_x"));
    YMB::Script::ReportPendingError();
  }
  kept = moss::AnyRef();
  YMB::Script::ClearScriptCache();
  YMB::fuzzing::GameEnvironment::end();
  return 0;
}
