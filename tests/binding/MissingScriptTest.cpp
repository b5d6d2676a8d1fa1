// A script that is not there, or that sets no c_state: told once a stage by
// name, in one box, with where it was asked for in the log, and every repeat
// counted there instead of a box a frame (which would hold the player at
// that screen).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BindingWorldFixture.h"
#include "app/LoadFailures.h"
#include "binding/ScriptLoader.h"
#include "scene/StageJump.h"
#include "script/runtime/code/SourceCompiler.h"
#include "stage-file-writer/StageFileWriter.h"
#include "world/map/StageMap.h"

namespace YMB {
namespace {

constexpr int kMissingKind = 30990;
constexpr char kMissingPath[] = "data/script/enemy/Enemy_s30990.moss";

class MissingScriptTest : public Testing::BindingWorldFixture {
 protected:
  void SetUp() override {
    BindingWorldFixture::SetUp();
    // What every stage load reads besides its map's scripts: the enemies'
    // common script and the player's twelve weapons.
    folder.write("data/script/enemy/Enemy_common.moss", "return null\n");
    for (int weapon = 0; weapon < 12; ++weapon) {
      char name[64];
      std::snprintf(name, sizeof name, "data/script/weapon/Weapon_s%03d.moss", weapon);
      folder.write(name, "return null\n");
    }
  }

  // Stage 5 of the fixture's size, its object layer holding `value` at
  // (column, row), loaded as the stage scene loads it.
  void loadStageWith(int column, int row, int value) {
    StageFile::Image image = StageFile::Image::Blank(kMapWidth, kMapHeight);
    image.at(3, column, row) = value;
    const std::vector<std::uint8_t> bytes = StageFile::Encode(image);
    folder.write("data/common/stage/stage005.dat", std::string(bytes.begin(), bytes.end()));
    reloadStage();
  }
  void reloadStage() {
    StageFile::Header record;
    ASSERT_EQ(world->stageMap().loadStage(record, StageLoadInputs{.stageNumber = 5}), StageLoadResult::Loaded);
    world->stageData().header = record;  // the stage scene keeps the header it loaded
  }

  // A world frame with the map's objects entering the view first.
  void mapFrame() {
    world->spawner().spawnMapObjects();
    frame();
  }

  std::vector<std::string> boxes() const { return kit.callsStartingWith({"KitMessageBox("}); }
  static bool Names(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }
};

TEST_F(MissingScriptTest, AMapCellsMissingScriptIsToldOnceAStageWithItsCellAndItsRepeatsCounted) {
  loadStageWith(5, 3, kMissingKind);
  const std::string noSuchFile = std::string("No such file or directory. ") + kMissingPath;
  ASSERT_EQ(boxes().size(), 1u) << "the stage load's scan finds it";
  EXPECT_TRUE(Names(boxes()[0], noSuchFile)) << boxes()[0];
  for (int i = 0; i < 40; ++i) mapFrame();
  EXPECT_EQ(boxes().size(), 1u) << "the cell's enemy, made again and again, shows no box of its own";
  EXPECT_EQ(logCount(std::string("System::LoadError - ") + kMissingPath), 1);
  EXPECT_EQ(logCount("(asked for by the map cell at column 5, row 3: enemy 30990)"), 1);
  EXPECT_EQ(logCount("Null::"), 0) << "no null is called for it";
  EXPECT_EQ(logCount("c_state"), 0) << "a task without a script is not told to set c_state";
  EXPECT_EQ(System::LoadFailures(), std::vector<std::string>{kMissingPath});

  // The next stage load writes how often it came again, and tells it once more.
  const int made = logCount("System::MessageWarn - " + noSuchFile);
  EXPECT_EQ(made, 1);
  reloadStage();
  // Met when the enemy was made and on each of its 40 frames: 41 repeats.
  EXPECT_EQ(logCount("the same warning again 41 times: " + noSuchFile), 1);
  EXPECT_EQ(boxes().size(), 2u);
  mapFrame();
  EXPECT_EQ(boxes().size(), 2u) << "the enemy made before the load is still told as missing, not as lacking c_state";
  EXPECT_EQ(System::LoadFailures().size(), 1u) << "each file once";
}

TEST_F(MissingScriptTest, AScriptNoMapCellOrRefNamesIsToldWhenATaskIsMadeFromIt) {
  const std::string noSuchFile = std::string("No such file or directory. ") + kMissingPath;
  for (int i = 0; i < 3; ++i) {
    world->createEnemyScript({.kind = kMissingKind, .at = {100, 100}, .facing = Facing::Left}, moss::null_value(), -1);
    frame();
  }
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_TRUE(Names(boxes()[0], noSuchFile)) << boxes()[0];
  EXPECT_EQ(logCount(std::string("System::LoadError - ") + kMissingPath), 1);
  EXPECT_EQ(logCount("asked for by a task made while the stage ran"), 1);
  EXPECT_EQ(logCount("Null::"), 0);
  Script::ClearScriptCache();
  // Met at each making (3) and on each task's frames (1 + 2 + 3), shown once: 8 repeats.
  EXPECT_EQ(logCount("the same warning again 8 times: " + noSuchFile), 1);
  EXPECT_EQ(System::LoadFailures(), std::vector<std::string>{kMissingPath});
}

TEST_F(MissingScriptTest, ARefLineNamingAMissingScriptIsNamedWithTheScriptThatHasIt) {
  folder.write("data/script/enemy/Enemy_s30980.moss",
               "/*! @script \n@ref enemy 30990\n*/\n" + probeSource("return 0"));
  loadStageWith(2, 2, 30980);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(logCount("(asked for by \"@ref enemy 30990\" in data/script/enemy/Enemy_s30980.moss)"), 1);
  EXPECT_EQ(System::LoadFailures(), std::vector<std::string>{kMissingPath});
}

// A kind neither a script nor the game's own code knows is told with the
// cell that placed it, so the author can find it in the map.
TEST_F(MissingScriptTest, AnUnknownKindInAMapCellIsToldWithTheStageAndTheCell) {
  StageJump::Begin(5);
  loadStageWith(5, 3, 10640);
  mapFrame();
  EXPECT_EQ(logCount("no built-in enemy kind 10640; the enemy ends (stage 5, the map cell at column 5, row 3)"), 1);
  world->createEnemy({.kind = 10640, .at = {100, 100}, .facing = Facing::Left}, 22);
  frame();
  EXPECT_EQ(logCount("no built-in enemy kind 10640; the enemy ends (stage 5, made while the stage ran)"), 1);
}

// The compiler in use, counting the files it compiles (a test's counter).
int compiles = 0;
moss::SourceCompilerEntry countedCompiler = nullptr;
moss::CompileOutcome CountingCompiler(std::string_view source, std::string_view name) {
  ++compiles;
  return countedCompiler(source, name);
}

// A script that does not compile costs one compile a stage, told once, however
// many tasks ask for it; the next stage load tries the file again.
TEST_F(MissingScriptTest, AScriptThatDoesNotCompileIsCompiledOnceAStage) {
  countedCompiler = moss::source_compiler();
  moss::set_source_compiler(&CountingCompiler);
  struct Restore {
    ~Restore() { moss::set_source_compiler(countedCompiler); }
  } restore;
  compiles = 0;
  writeScript("/enemy/Enemy_s007", "return |me| { me.c_state = (\n");
  for (int i = 0; i < 4; ++i) {
    world->createEnemyScript({.kind = kProbeKind, .at = {100, 100}, .facing = Facing::Left}, moss::null_value(), -1);
    frame();
  }
  EXPECT_EQ(compiles, 1);
  EXPECT_EQ(logCount("data/script/enemy/Enemy_s007.moss:2:"), 1) << "told as it came";
  EXPECT_EQ(logCount("not a function making a task's script"), 0);
  EXPECT_EQ(logCount("c_state"), 0) << "its fault was told; no c_state box for it";
  Script::ClearScriptCache();
  world->createEnemyScript({.kind = kProbeKind, .at = {100, 100}, .facing = Facing::Left}, moss::null_value(), -1);
  frame();
  EXPECT_EQ(compiles, 2) << "a stage load tries the file again";
}

// Whatever a script's file gives that cannot make a task's script is named
// with the file and what it gave, and nothing is called: no "c_state" box,
// no error of the value's own class. A file whose top level raises gave
// nothing: it is named once, with its error, however many tasks are made
// from it, and not run again until the next stage load.
TEST_F(MissingScriptTest, AScriptWhoseFileGivesNoFunctionIsNamedAndNotCalled) {
  const struct {
    const char* source;
    const char* told;
    bool raises;  // the top level raises: the file gives nothing at all
  } cases[] = {
      {"x: 5\n", "data/script/enemy/Enemy_s007.moss: the file returns nothing (it has no \"return\")", false},
      {"return null\n", "data/script/enemy/Enemy_s007.moss: the file returns null,", false},
      {"return 5\n", "data/script/enemy/Enemy_s007.moss: the file returns 5 (Int),", false},
      {"return false\n", "data/script/enemy/Enemy_s007.moss: the file returns false (Bool),", false},
      {"return \"walker\"\n", "data/script/enemy/Enemy_s007.moss: the file returns a value of class String,", false},
      {"return [1, 2]\n", "data/script/enemy/Enemy_s007.moss: the file returns a value of class Array,", false},
      {"class Plain {} return Plain()\n", "data/script/enemy/Enemy_s007.moss: the file returns a value of class ", false},
      {"throw \"the floor gave way\"\nreturn |me| null\n", "the floor gave way", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    Script::ClearScriptCache();  // a stage load: the file is read again
    kit.clearCalls();
    writeScript("/enemy/Enemy_s007", c.source);
    for (int task = 0; task < 3; ++task) {
      world->createEnemyScript({.kind = kProbeKind, .at = {100, 100}, .facing = Facing::Left}, moss::null_value(), -1);
      frame();
    }
    Script::ClearScriptCache();  // the repeats of the stage are counted now
    // A value that makes no task's script is told at the first task, and its
    // two repeats counted at the stage load; a raised error once, as the
    // file ran, and nothing for the tasks after it.
    const int lines = c.raises ? 1 : 2;
    EXPECT_EQ(logCount(c.told), lines);
    EXPECT_EQ(logCount("Enemy_s007"), lines);
    EXPECT_EQ(logCount("not a function making a task's script"), c.raises ? 0 : 2);
    EXPECT_EQ(logCount("op_call"), 0);
    EXPECT_EQ(logCount("c_state"), 0);
    EXPECT_EQ(logCount("Null::"), 0);
    EXPECT_EQ(boxes().size(), 0u);
  }
}

}  // namespace
}  // namespace YMB
