#pragma once
// One game environment for a whole fuzzing process, for the targets that run
// the world and the binding. Setting up the script host (the boot source, the
// game library, binding every class) costs far more than an input takes to
// run, and the files the targets write at start-up are read once, so these
// are made at the first input and kept:
//   - the null kit, installed for the process;
//   - the script host (ScriptManager) with the game library registered and
//     every shared class bound (see SharedClasses), and the script cache:
//     scripts a target writes once are loaded once and kept in memory;
//   - the working folder with the target's files.
//   - the game state (gameState()), one object installed for the process.
//     After every input it is destroyed and constructed again in the same
//     memory: each input starts from a freshly constructed value, as the game
//     resets it by making a new one, without a new 200 KB block (under the
//     sanitizer a new block is fresh pages, zeroed on first touch, every time).
// Made afresh for every input, as the game makes it for every stage: the
// world (a TaskSystem). Its making and unmaking cost about 3 % of an input.
// Put back after every input (end()):
//   - the interpreter: pending exception, registers and call stack, the jump
//     budget and the call depth (ScriptVM::reset);
//   - what the input allocated: a full collection (cycles, finalizers) runs
//     once the object table has grown well past its size after set-up;
//   - the shared classes: when an input defined or replaced a member of the
//     global object, "lib" (the game library's namespaces included), "cpp"
//     or a builtin class, the next input gets a fresh script host. The game
//     adds its script-object classes to "lib" when it makes their first
//     objects: the set-up adds them all, so that making one is no change.
// What this cannot see, and so may carry over to later inputs until the
// periodic fresh set-up every kInputsPerSetUp inputs: instance state of
// shared objects (streams, the generators of the math library), strings
// added to the intern table, patterns in the matcher cache, and values a
// kept script's top level made (a target that runs input scripts clears the
// cache itself). They change numbers drawn and memory use, not whether a
// later input crashes through a fault of its own.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <memory>
#include <vector>

#include "MossFuzzEnvironment.h"
#include "app/state/GameState.h"
#include "archive/ArchiveLayer.h"
#include "archive/ArchiveWriter.h"
#include "archive/LittleEndian.h"
#include "archive/ScrambleKey.h"
#include "world/TaskSystemImpl.h"
#include "binding/ScriptLoader.h"
#include "effect/BgScript.h"
#include "effect/ParticleScript.h"
#include "enemy/EnemyScript.h"
#include "enemy/EnemyShotScript.h"
#include "player/shot/PlayerShotScript.h"
#include "binding/ScriptManager.h"
#include "platform/NullKit.h"
#include "script/runtime/Environment.h"
#include "script/runtime/interp/ScriptVM.h"

namespace YMB::fuzzing {

class GameEnvironment {
 public:
  static constexpr int kInputsPerSetUp = 1024;
  // Growth of the object table past its set-up size that calls for a full collection.
  static constexpr int kCollectAfterGrowth = 8192;

  // Before an input: the script host is up, in its set-up state.
  static void begin() {
    State& state = instance();
    if (state.manager == nullptr) setUp(state);
  }

  // The game state every input works on, fresh at each begin().
  static GameState& gameState() {
    State& state = instance();
    if (state.gameState == nullptr) state.gameState = std::make_unique<ScopedGameState>();
    return state.gameState->state();
  }

  // After an input (its world already gone): the game state is fresh again,
  // the interpreter and the heap are back where they were, or the script host
  // is made again.
  static void end() {
    State& state = instance();
    if (state.gameState != nullptr) {
      // Before the heap is collected: the game state may hold script values.
      GameState& game = state.gameState->state();
      std::destroy_at(&game);
      std::construct_at(&game);
    }
    moss::ScriptVM& vm = moss::ScriptVM::current();
    vm.take_exception();
    vm.reset();
    vm.set_branch_budget(-1);
    vm.set_call_depth_limit(moss::fuzzing::kCallDepthLimit);
    moss::ObjectRegistry& registry = moss::environment()->registry;
    if (registry.object_count() > state.objectsAfterSetUp + kCollectAfterGrowth) registry.full_collection();
    const std::uint32_t stamp = moss::environment()->member_cache.stamp();
    const bool sharedChanged =
        stamp != state.stamp && moss::fuzzing::SharedClasses::fingerprint(state.shared) != state.fingerprint;
    state.stamp = stamp;
    if (sharedChanged || ++state.inputs >= kInputsPerSetUp) {
      tearDown(state);
      setUp(state);
    }
  }

  // A target that keeps script values of its own (compiled helpers) lets
  // them go here, before the host they belong to ends, and makes them again
  // when next needed.
  static void onTearDown(void (*release)()) { instance().releases.push_back(release); }

 private:
  struct State {
    NullKit kit;
    std::unique_ptr<ScopedKit> installed;
    std::unique_ptr<ScriptManager> manager;
    // Installed for the whole process: no input's scope ends it.
    std::unique_ptr<ScopedGameState> gameState;
    std::vector<moss::AnyRef> shared;
    std::uint64_t fingerprint = 0;
    std::uint32_t stamp = 0;
    int objectsAfterSetUp = 0;
    int inputs = 0;
    std::vector<void (*)()> releases;
  };
  // Never destroyed: the host outlives every input, and at exit nothing is
  // left to run on it.
  static State& instance() {
    static State& state = *new State;
    return state;
  }

  static void setUp(State& state) {
    if (state.installed == nullptr) state.installed = std::make_unique<ScopedKit>(state.kit);
    state.manager = std::make_unique<ScriptManager>();
    Script::RegisterGameLibrary();
    // The game defines each script-object class in "lib" when it makes the
    // first object of its kind; defined here, an input that makes a kind the
    // one before it did not make changes nothing shared.
    ParticleObject::publishClass();
    PlayerShotObject::publishClass();
    EnemyShotObject::publishClass();
    EnemyObject::publishClass();
    BgObject::publishClass();
    takeShared(state);
    state.inputs = 0;
    moss::ScriptVM::current().set_call_depth_limit(moss::fuzzing::kCallDepthLimit);
  }

  static void takeShared(State& state) {
    state.shared = moss::fuzzing::SharedClasses::bindAll();
    state.fingerprint = moss::fuzzing::SharedClasses::fingerprint(state.shared);
    moss::environment()->registry.full_collection();
    state.stamp = moss::environment()->member_cache.stamp();
    state.objectsAfterSetUp = moss::environment()->registry.object_count();
  }

  static void tearDown(State& state) {
    for (void (*release)() : state.releases) release();
    state.shared.clear();
    state.manager.reset();
  }
};

// Moves the process into a new folder of its own in the temporary folder,
// named by `prefix` and the process id, and removes it at exit: the test
// build replays every corpus at each run, and a folder left behind by each
// run piles up. The first call of a process names and makes the folder.
inline const std::filesystem::path& EnterProcessFolder(const std::string& prefix) {
  // Never destroyed: a static's destructor would run before the removal,
  // which was registered while the static was still being made.
  static const std::filesystem::path& folder = *[&] {
    auto* path = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                           (prefix + std::to_string(::getpid())));
    std::filesystem::create_directories(*path);
    std::filesystem::current_path(*path);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(EnterProcessFolder({}), ignored);
    });
    return path;
  }();
  return folder;
}

// For the targets that read no files of their own: moves the process into a
// folder of its own, removed at exit, whose "data" folder is an empty
// archive. The world looks up a script for every script enemy a map spawns
// (and a background command's pictures); answered from the archive's table in
// memory, a look-up that finds nothing costs no walk through the file system.
// Nothing is found either way, wherever the target was started.
inline void EnterEmptyDataFolder() {
  static const bool entered = [] {
    EnterProcessFolder("ymb_fuzz_world_");
    Archive::SetExtension("dat");
    ArchiveWriteOptions options;
    options.key = Archive::CurrentScrambleKey();
    const std::vector<std::uint8_t> bytes = BuildArchive(ArchiveNode{"", true, {}, 0, 0, {}}, options);
    std::ofstream("data.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return true;
  }();
  (void)entered;
}

// A world's map of the given size with every layer zero, as the world
// targets start from.
inline void MakeBlankMap(TaskSystem::Impl& world, int width, int height) {
  world.stageData().header.width = width;
  world.stageData().header.height = height;
  world.stageMap().memory().allocateMapMemory(height, width);
  world.stageMap().memory().clear();
}

// Sets single cells from the input's records, from `at` on as far as the
// input goes, 7 bytes each:
//   cell   uint16, modulo the map's cells (row by row)
//   layer  uint8, an index into `layers` (modulo its size)
//   value  int32
// A few records place a few objects anywhere on the map; a layer filled cell
// by cell would make most inputs spawn hundreds.
inline void PlaceCells(TaskSystem::Impl& world, const std::vector<int>& layers, int cells, const std::uint8_t* data,
                       std::size_t size, std::size_t at) {
  constexpr std::size_t kRecord = 7;
  for (; at + kRecord <= size; at += kRecord) {
    const int cell = Archive::LoadU16(data + at) % cells;
    const int layer = layers[data[at + 2] % layers.size()];
    world.stageMap().memory().layerData(layer)[cell] = static_cast<std::int32_t>(Archive::LoadU32(data + at + 3));
  }
}

}  // namespace YMB::fuzzing
