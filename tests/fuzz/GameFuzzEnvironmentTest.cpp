// The game-level fuzz targets share one game environment per process: what
// one input leaves behind must not change what the next one sees. A short
// world run after an input that changed much must show, frame by frame, what
// the same run shows in a fresh process.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GameFuzzEnvironment.h"
#include "WorldDigest.h"
#include "app/Random.h"
#include "app/state/GameState.h"
#include "archive/DataFile.h"
#include "enemy/EnemyScript.h"
#include "enemy/EnemyShotScript.h"
#include "platform/Kit.h"
#include "player/shot/PlayerShotScript.h"
#include "player/weapon/WeaponRecords.h"
#include "world/TaskSystem.h"
#include "world/TaskSystemImpl.h"

namespace YMB {
namespace {

struct PlacedCell {
  int cell = 0;
  int layer = 0;
  std::int32_t value = 0;
};

struct WorldRun {
  PlayerKind kind = PlayerKind::First;
  double scrollX = 0.0;
  int scrollY = 0;
  std::vector<PlacedCell> cells;
  int frames = 4;
  // Changes the game state as a hostile input might, before the world starts.
  bool scribble = false;
};

constexpr int kWidth = 24;
constexpr int kHeight = 18;

// What the input can see of the game state besides the world's digest.
std::uint64_t GameStateHash(const GameState& game, const TaskSystem::Impl& world) {
  Sim::Fnv1a hash;
  hash.addInt(game.player.lives);
  hash.addInt(game.player.lifeTanks);
  hash.addInt(game.player.currentWeapon);
  for (const WeaponRecord& record : game.player.weaponRecords) {
    hash.addDouble(record.energy);
    hash.addDouble(record.consum);
    hash.addInt(record.maxblid);
    hash.addInt(record.owned);
  }
  hash.addInt(game.stage.number);
  hash.addInt(static_cast<int>(game.stage.gameMode));
  hash.addDouble(game.stage.drawValues.scrollX);
  hash.addInt(game.stage.drawValues.scrollY);
  hash.addInt(game.talk.id);
  hash.addInt(static_cast<int>(game.talk.speakers.size()));
  for (const Talk::Speaker& speaker : game.talk.speakers) hash.addBytes(speaker.key.data(), speaker.key.size());
  hash.addInt(game.enemy.bossBattleStep);
  hash.addInt(System::RandState());
  const std::string& music = world.stageData().bgmBaseName;
  hash.addBytes(music.data(), music.size());
  return hash.value();
}

// One input's run through the shared environment: its digest lines.
std::vector<std::string> RunWorld(const WorldRun& run) {
  fuzzing::EnterWorldDataFolder();
  fuzzing::GameEnvironment::begin();
  std::vector<std::string> lines;
  {
    GameState& game = fuzzing::GameEnvironment::gameState();
    if (run.scribble) {
      game.player.lives = 9;
      game.player.currentWeapon = 5;
      game.player.weaponRecords[4].energy = 3.0;
      game.stage.number = 7;
      game.talk.id = 104;
      game.talk.speakers.resize(Talk::kSpeakerCount);
      game.talk.speakers[3].key = "left over";
      game.enemy.bossBattleStep = 3;
      System::SeedRand(1234);
      System::Rand();
    }
    game.player.kind = run.kind;
    game.stage.drawValues.scrollX = run.scrollX;
    game.stage.drawValues.scrollY = run.scrollY;
    TaskSystem system;
    TaskSystem::Impl& world = system.impl();
    fuzzing::MakeBlankMap(world, kWidth, kHeight);
    for (const PlacedCell& placed : run.cells)
      world.stageMap().memory().layerData(placed.layer)[placed.cell] = placed.value;
    world.startStage();
    game.stage.gameMode = GameMode::Play;
    for (int frame = 0; frame < run.frames; ++frame) {
      world.runWorldStep();
      world.drawWorld();
      const Sim::DigestLine line = Sim::MakeDigest(frame, 0, &world, {0, 0, System::RandState()});
      lines.push_back(line.text() + " " + std::to_string(GameStateHash(game, world)));
    }
    world.resetRoom();
    world.killAllTasks();
  }
  fuzzing::GameEnvironment::end();
  return lines;
}

const WorldRun kPlainRun{.cells = {{5 * kWidth + 4, 0, 1}, {12 * kWidth + 3, 0, 1}}};

// Items, enemies and an event cell over the whole view, character 2 (its
// weapon records from the weapon scripts), a state scribbled over.
const WorldRun kBusyRun{.kind = PlayerKind::Third,
                        .scrollX = -64.0,
                        .scrollY = -32,
                        .cells = {{3 * kWidth + 5, 3, 1},
                                  {4 * kWidth + 6, 3, 7},
                                  {6 * kWidth + 8, 3, 250},
                                  {7 * kWidth + 9, 5, 2001},
                                  {9 * kWidth + 2, 0, 1}},
                        .frames = 6,
                        .scribble = true};

TEST(GameFuzzEnvironmentTest, RunAfterABusyInputMatchesTheFirstRun) {
  const std::vector<std::string> first = RunWorld(kPlainRun);
  ASSERT_EQ(first.size(), 4u);
  const std::vector<std::string> busy = RunWorld(kBusyRun);
  ASSERT_NE(busy.back(), first.back());  // the busy run did see another world
  EXPECT_EQ(RunWorld(kPlainRun), first);
  EXPECT_EQ(RunWorld(kBusyRun), busy);
  EXPECT_EQ(RunWorld(kPlainRun), first);
}

TEST(GameFuzzEnvironmentTest, GameStateIsFreshAndKeptInPlace) {
  fuzzing::GameEnvironment::begin();
  GameState& first = fuzzing::GameEnvironment::gameState();
  EXPECT_EQ(&State(), &first);
  first.player.lives = 9;
  first.stage.number = 12;
  first.talk.speakers.resize(Talk::kSpeakerCount);
  first.talk.speakers[999].displayName = "left over";
  first.shell.randState = 77;
  fuzzing::GameEnvironment::end();

  fuzzing::GameEnvironment::begin();
  GameState& second = fuzzing::GameEnvironment::gameState();
  EXPECT_EQ(&second, &first);
  const auto fresh = std::make_unique<GameState>();
  EXPECT_EQ(second.player.lives, fresh->player.lives);
  EXPECT_EQ(second.stage.number, fresh->stage.number);
  EXPECT_EQ(second.talk.speakers.size(), fresh->talk.speakers.size());
  EXPECT_EQ(second.shell.randState, fresh->shell.randState);
  fuzzing::GameEnvironment::end();
}

// The kit's draws take both ways of every chance the game takes (the null
// kit answered 0 to each), and start again at every input: an input that
// runs again, after any other, draws what it drew before.
TEST(GameFuzzEnvironmentTest, EveryInputDrawsTheSameVariedNumbers) {
  const auto draws = [](int count) {
    fuzzing::GameEnvironment::begin();
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i) drawn.push_back(KitRandom(99));
    fuzzing::GameEnvironment::end();
    return drawn;
  };
  const std::vector<int> first = draws(40);
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](int n) { return n >= 20; }));
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](int n) { return n < 20; }));
  draws(7);
  EXPECT_EQ(draws(40), first);
}

// Character 2's stage start reads every weapon's parameters from its script:
// the world targets' folder holds a script for each, so no input pays for
// twelve missing scripts and their errors.
TEST(GameFuzzEnvironmentTest, CharacterTwoFindsEveryWeaponScript) {
  fuzzing::EnterWorldDataFolder();
  fuzzing::GameEnvironment::begin();
  {
    GameState& game = fuzzing::GameEnvironment::gameState();
    game.player.kind = PlayerKind::Third;
    TaskSystem system;
    TaskSystem::Impl& world = system.impl();
    fuzzing::MakeBlankMap(world, kWidth, kHeight);
    world.startStage();
    for (int weapon = 0; weapon < Player::kWeaponCount; ++weapon) {
      const WeaponRecord& record = game.player.weaponRecords[static_cast<std::size_t>(weapon)];
      EXPECT_EQ(record.maxblid, weapon % 3 + 1) << weapon;
      EXPECT_DOUBLE_EQ(record.consum, weapon + 0.5) << weapon;
    }
    world.killAllTasks();
  }
  fuzzing::GameEnvironment::end();
}

// Every built-in enemy, enemy shot and player shot runs its kind's common
// script: the world targets' folder holds one, so no input pays for a
// missing script and its error at every one it makes.
TEST(GameFuzzEnvironmentTest, BuiltInEnemiesAndShotsFindTheCommonScript) {
  fuzzing::EnterWorldDataFolder();
  fuzzing::GameEnvironment::begin();
  const int setUps = fuzzing::GameEnvironment::setUpCount();
  {
    fuzzing::GameEnvironment::gameState();
    TaskSystem system;
    TaskSystem::Impl& world = system.impl();
    fuzzing::MakeBlankMap(world, kWidth, kHeight);
    world.startStage();
    auto* enemy = dynamic_cast<EnemyScript*>(world.createEnemy({.kind = 250, .at = {100, 100}}, 22));
    auto* shot = dynamic_cast<EnemyShotScript*>(world.createEnemyShot(3, {120, 100}, Facing::Left, 6, {}));
    auto* playerShot = dynamic_cast<PlayerShotScript*>(world.createPlayerShot(0, {140, 100}, Facing::Left, 22, {}));
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(playerShot, nullptr);
    EXPECT_TRUE(enemy->implementation().instance().is_true());
    EXPECT_TRUE(shot->implementation().instance().is_true());
    EXPECT_TRUE(playerShot->implementation().instance().is_true());
    world.killAllTasks();
  }
  fuzzing::GameEnvironment::end();
  // Their classes were defined at the set-up: making them changed nothing shared.
  EXPECT_EQ(fuzzing::GameEnvironment::setUpCount(), setUps);
}

// The weapon scripts' classes are part of the host's set-up: an input that
// plays character 2 changes nothing shared, so the next one keeps the host
// (and the compiled scripts) rather than setting it up again.
TEST(GameFuzzEnvironmentTest, CharacterTwoKeepsTheScriptHost) {
  RunWorld(kBusyRun);
  const int setUps = fuzzing::GameEnvironment::setUpCount();
  RunWorld(kBusyRun);
  RunWorld(kPlainRun);
  EXPECT_EQ(fuzzing::GameEnvironment::setUpCount(), setUps);
}

// A data file as the game reads it, or what kept it from being read.
std::string ReadData(const char* path) {
  const std::int64_t size = DataFile::Size(path);
  if (size < 0) return "(missing)";
  const DataFile::Handle handle = DataFile::Open(path);
  if (handle == 0) return "(not opened)";
  std::string bytes(static_cast<std::size_t>(size), '\0');
  bytes.resize(DataFile::ReadFully(bytes.data(), bytes.size(), handle));
  DataFile::Close(handle);
  return bytes;
}

// A target that places its files in the data archive: the game reads what
// was written last, though the layer still held the archive before it.
TEST(GameFuzzEnvironmentTest, TheDataArchiveHoldsWhatWasWrittenLast) {
  fuzzing::EnterWorldDataFolder();
  EXPECT_EQ(ReadData("data/common/scenario/talk.ini"), "(missing)");
  fuzzing::WriteDataArchive(
      {{"common/scenario/talk.ini", "first"}, {"common/scenario/talk.txt", "*a @end"}, {"bgm/x.ogg", "o"}});
  EXPECT_EQ(ReadData("data/common/scenario/talk.ini"), "first");
  EXPECT_EQ(ReadData("data/common/scenario/talk.txt"), "*a @end");
  EXPECT_EQ(ReadData("data/bgm/x.ogg"), "o");
  fuzzing::WriteDataArchive({{"common/scenario/talk.ini", "second, longer"}});
  EXPECT_EQ(ReadData("data/common/scenario/talk.ini"), "second, longer");
  EXPECT_EQ(ReadData("data/common/scenario/talk.txt"), "(missing)");
  // The other cases run on the world targets' archive.
  fuzzing::WriteDataArchive(fuzzing::WorldDataFiles());
  EXPECT_EQ(ReadData("data/common/scenario/talk.ini"), "(missing)");
}

// A target's folder goes with its process, however the process ends: the
// test build replays every corpus at each run, and libFuzzer leaves through
// _Exit, past the exit handlers.
bool GoneSoon(const std::filesystem::path& folder) {
  for (int wait = 0; wait < 500; ++wait) {
    if (!std::filesystem::exists(folder)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

enum class Ending { Exit, QuickExit, Killed };

TEST(GameFuzzEnvironmentDeathTest, TheProcessFolderIsRemovedHoweverTheProcessEnds) {
  const struct {
    Ending ending;
    const char* name;
  } cases[] = {{Ending::Exit, "exit"}, {Ending::QuickExit, "_Exit"}, {Ending::Killed, "SIGKILL"}};
  for (const auto& c : cases) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("ymb_fuzz_folder_test_" + std::to_string(::getpid()) + "_" + c.name);
    const auto ends = [&] {
      std::filesystem::create_directories(folder / "data");
      fuzzing::RemoveWhenProcessEnds(folder);
      std::filesystem::current_path(folder);
      if (!std::filesystem::is_directory("data")) std::exit(1);
      if (c.ending == Ending::Exit) std::exit(0);
      if (c.ending == Ending::QuickExit) std::_Exit(0);
      ::kill(::getpid(), SIGKILL);
    };
    if (c.ending == Ending::Killed)
      EXPECT_EXIT(ends(), ::testing::KilledBySignal(SIGKILL), "") << c.name;
    else
      EXPECT_EXIT(ends(), ::testing::ExitedWithCode(0), "") << c.name;
    EXPECT_TRUE(GoneSoon(folder)) << c.name;
  }
}

}  // namespace
}  // namespace YMB
