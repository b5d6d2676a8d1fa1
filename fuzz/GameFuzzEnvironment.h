#pragma once
// One game environment for a whole fuzzing process, for the targets that run
// the world and the binding. Setting up the script host (the boot source, the
// game library, binding every class) costs far more than an input takes to
// run, and the files the targets write at start-up are read once, so these
// are made at the first input and kept:
//   - the kit (FuzzKit), installed for the process; its generator is seeded
//     again at every begin();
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

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <memory>
#include <vector>

#include "MossFuzzEnvironment.h"
#include "ProcessFolder.h"
#include "app/state/GameState.h"
#include "app/state/PlayerState.h"
#include "archive/ArchiveLayer.h"
#include "archive/DataFile.h"
#include "archive/ArchiveWriter.h"
#include "archive/LittleEndian.h"
#include "archive/ScrambleKey.h"
#include "world/TaskSystemImpl.h"
#include "binding/ScriptKind.h"
#include "binding/ScriptLoader.h"
#include "effect/BgScript.h"
#include "effect/ParticleScript.h"
#include "enemy/EnemyScript.h"
#include "enemy/EnemyShotScript.h"
#include "player/shot/PlayerShotScript.h"
#include "binding/ScriptManager.h"
#include "platform/MersenneTwister.h"
#include "platform/NullKit.h"
#include "script/runtime/Environment.h"
#include "script/runtime/interp/ScriptVM.h"

namespace YMB::fuzzing {

// A file of "data" as a target places it: its path inside "data"
// ("common/scenario/talk.ini") and its bytes.
struct DataFile {
  std::string path;
  std::string_view bytes;
};

// A script the world targets' folder holds: the name the game loads it by
// ("/weapon/Weapon_s003") and its source.
struct NamedScript {
  std::string name;
  std::string text;
};

// The scripts of the world targets' folder, which the game looks up whatever
// the input:
//   - a weapon script of our own for each of character 2's weapons: its
//     stage start fires every weapon to read its parameters. Without them
//     each of the twelve shots looked its script up twice and printed a
//     script error, for every input that played character 2 (a fifth of
//     item_frames' time). A shot made to answer the request leaves at once;
//     any other flies straight ahead;
//   - the common scripts every built-in enemy, enemy shot and player shot
//     runs (the kinds' behaviour is their own code): missing, each one made
//     looked its script up twice and raised and printed a script error.
//     Character 2 makes a built-in player shot as it enters, so that was a
//     tenth of world_frame's time.
// Each is compiled once and kept by the script cache.
inline const std::vector<NamedScript>& WorldScripts() {
  static const std::vector<NamedScript> scripts = [] {
    std::vector<NamedScript> made;
    for (int weapon = 0; weapon < Player::kWeaponCount; ++weapon)
      made.push_back({Script::BuildScriptName(ScriptKind::PlayerShot, weapon),
                      "class Weapon" + std::to_string(weapon) + " { _me: null;\n"
                      "  method initialize(me, event) {\n"
                      "    _me = me\n"
                      "    me.c_on_weapon_param_initialized = \"params\"\n"
                      "    if (event !== null) { me.c_state = \"leave\"; return }\n"
                      "    me.c_size_x = 16\n    me.c_size_y = 16\n    me.c_flyF = true\n    me.c_attack = 1\n"
                      "    me.c_front_vx = 8.0\n    me.c_state = \"fly\"\n"
                      "  }\n"
                      "  method params() { return [\"maxblid\": " + std::to_string(weapon % 3 + 1) +
                      ", \"consum\": " + std::to_string(weapon) + ".5, \"charge_consum\": 0.0] }\n"
                      "  method leave() { _me.c_terminate(); return 0 }\n"
                      "  method fly() { return 0 }\n"
                      "}\n"
                      "return fun(me, event: null) { return Weapon" + std::to_string(weapon) + "(me, event) }\n"});
    for (const auto& [kind, klass] : {std::pair{ScriptKind::Enemy, "EnemyCommon"},
                                      std::pair{ScriptKind::EnemyShot, "ShotCommon"},
                                      std::pair{ScriptKind::PlayerShot, "PlayerShotCommon"}})
      made.push_back({Script::BuildScriptName(kind, -1),
                      std::string("class ") + klass + " { _me: null; method initialize(me) { _me = me } }\n"
                      "return fun(me, options: null) { return " + klass + "(me) }\n"});
    return made;
  }();
  return scripts;
}

// The option for a target whose inputs run world frames, some of them many:
// the fuzzer counts how often each branch ran, in steps (1, 2, 3, 4-7, ...
// 128 and more), and keeps an input that reaches a new step of any branch.
// The world's per-frame work (the player, the map walks, the shot's own
// step) runs once a frame, so a longer run reaches higher steps of a few
// hundred branches without reaching a new branch: a minute of
// enemy_shot_kinds kept 250 long runs (160 frames, ten times a short run's
// time) among 1,095 inputs, and ran 378 inputs a second of processor time.
// Counting whether a branch ran, not how often, it kept 47 among 759,
// reached as many branches (14,390 against 14,371) and ran 581 a second.
// Likewise talk_files (talks of up to 300 frames) 439 and 738 a second, 9,936
// and 9,949 branches; particle_kinds 593 and 676, 12,889 and 12,917 branches.
// (Each pair run side by side from an empty working corpus, load 17-23.)
inline constexpr const char* kBranchesNotCounts = "-use_counters=0";

// The kit of the game-level targets: the null kit, whose draws KitRandom
// answers from the game's own generator, seeded again before every input (an
// input draws the same numbers however often it runs). The null kit answered
// 0 to every draw, so each chance the game takes came out the same way, the
// other way never: ambient dust rose from every free cell at every frame a
// crusher fell (a particle a cell a frame, half of enemy_shot_kinds' time),
// where the game raises it at one cell in five on one frame in five.
class FuzzKit final : public NullKit {
 public:
  int Random(int n) override { return random_.drawUpTo(n); }
  int SeedRandom(std::uint32_t seed) override {
    random_.seed(seed);
    return 0;
  }
  void reseed() { random_.seed(MersenneTwister::kDefaultSeed); }

 private:
  MersenneTwister random_;
};

class GameEnvironment {
 public:
  // A set-up (binding every class, compiling the world scripts) takes 0.1 to
  // 0.2 s of processor time: one every 1,024 inputs was 4-7 % of a world
  // target's time.
  static constexpr int kInputsPerSetUp = 4096;
  // Growth of the object table past its set-up size that calls for a full collection.
  static constexpr int kCollectAfterGrowth = 8192;

  // Before an input: the script host is up, in its set-up state.
  static void begin() {
    State& state = instance();
    if (state.manager == nullptr) setUp(state);
    state.kit.reseed();
  }

  // The game state every input works on, fresh at each begin().
  static GameState& gameState() {
    State& state = instance();
    if (state.gameState == nullptr) {
      state.gameState = std::make_unique<ScopedGameState>();
      state.game = &YMB::State();  // the one the scope installed
    }
    return *state.game;
  }

  // After an input (its world already gone): the game state is fresh again,
  // the interpreter and the heap are back where they were, or the script host
  // is made again.
  static void end() {
    State& state = instance();
    if (state.game != nullptr) {
      // Before the heap is collected: the game state may hold script values.
      GameState& game = *state.game;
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

  // How many times the script host was set up in this process: a test sees
  // whether an input made it anew.
  static int setUpCount() { return instance().setUps; }

 private:
  struct State {
    FuzzKit kit;
    std::unique_ptr<ScopedKit> installed;
    std::unique_ptr<ScriptManager> manager;
    // Installed for the whole process: no input's scope ends it.
    std::unique_ptr<ScopedGameState> gameState;
    GameState* game = nullptr;  // the state that scope installed
    std::vector<moss::AnyRef> shared;
    std::uint64_t fingerprint = 0;
    std::uint32_t stamp = 0;
    int objectsAfterSetUp = 0;
    int inputs = 0;
    std::vector<void (*)()> releases;
    int setUps = 0;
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
    loadWorldScripts();
    takeShared(state);
    state.inputs = 0;
    ++state.setUps;
    moss::ScriptVM::current().set_call_depth_limit(moss::fuzzing::kCallDepthLimit);
  }

  // A script's top level defines its classes in the global object: loaded
  // by the first input that made a kind of theirs (character 2's weapons, a
  // built-in enemy), the world scripts changed what is shared, so the host
  // was made anew after every such input and they were compiled again.
  // Loaded here, where the folder holds them, they are part of the set-up
  // state.
  static void loadWorldScripts() {
    for (const NamedScript& script : WorldScripts()) {
      if (YMB::DataFile::Size(("data/script" + script.name + ".moss").c_str()) != -1)
        Script::LoadScript(script.name, false);
    }
    moss::ScriptVM::current().take_exception();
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

// Writes "data.dat" into the working folder, an archive holding `files`. The
// data-file layer answers every path under "data" from the archive's table in
// memory: a look-up, found or not, costs no walk through the file system
// (read as plain files, each look-up tried every folder of the path as an
// archive first). Archives the layer holds and no file uses are closed
// first, so the next look-up reads the new one; the new file is renamed over
// the old, so an archive still in use keeps what it read.
inline void WriteDataArchive(const std::vector<DataFile>& files) {
  ArchiveNode root{"", true, {}, 0, 0, {}};
  for (const DataFile& file : files) {
    ArchiveNode* folder = &root;
    std::size_t at = 0;
    for (std::size_t slash; (slash = file.path.find('/', at)) != std::string::npos; at = slash + 1) {
      const std::string name = file.path.substr(at, slash - at);
      ArchiveNode* next = nullptr;
      for (ArchiveNode& child : folder->children)
        if (child.isDirectory && child.name == name) next = &child;
      if (next == nullptr) next = &folder->children.emplace_back(ArchiveNode{name, true, {}, 0, 0, {}});
      folder = next;
    }
    folder->children.push_back(
        ArchiveNode{file.path.substr(at), false, {file.bytes.begin(), file.bytes.end()}, 0, 0, {}});
  }
  ArchiveWriteOptions options;
  options.key = Archive::CurrentScrambleKey();
  const std::vector<std::uint8_t> bytes = BuildArchive(root, options);
  Archive::CloseAll();
  std::ofstream("data.dat.new", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::error_code ignored;
  std::filesystem::rename("data.dat.new", "data.dat", ignored);
}

// Moves the process into a folder of its own (EnterProcessFolder) whose
// "data" is an archive (see WriteDataArchive) of `files` until the target
// writes one of its own.
inline void EnterDataArchiveFolder(const std::string& prefix, const std::vector<DataFile>& files = {}) {
  static const bool entered = [&] {
    EnterProcessFolder(prefix);
    Archive::SetExtension("dat");
    WriteDataArchive(files);
    return true;
  }();
  (void)entered;
}

// The world scripts as the files of a data archive.
inline const std::vector<DataFile>& WorldDataFiles() {
  static const std::vector<DataFile> files = [] {
    std::vector<DataFile> made;
    for (const NamedScript& script : WorldScripts()) made.push_back({"script" + script.name + ".moss", script.text});
    return made;
  }();
  return files;
}

// For the targets that read no files of their own: a folder whose "data" is
// an archive of the world scripts alone. The world looks up a script for
// every script enemy a map spawns (and a background command's pictures);
// nothing else is found, wherever the target was started, and each look-up
// is one search of a table.
inline void EnterWorldDataFolder() { EnterDataArchiveFolder("ymb_fuzz_world_", WorldDataFiles()); }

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
