// What the simulator tells a newcomer and a level author: its outcome line,
// a cleared stage run on into the scene after it, script errors and script
// output as they happen, and damaged data told once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SimFixture.h"
#include "app/input/InputButtons.h"
#include "app/scene/SceneId.h"

namespace YMB {
namespace {

namespace fs = std::filesystem;
using Testing::Held;

class SimNewcomerTest : public Testing::SimFixture {
 protected:
  // A game folder whose "data" links every entry of the packed sample data
  // but those named in `replaced`, which the test puts there itself.
  fs::path gameFolder(const std::vector<std::string>& replaced) {
    const fs::path game = folder / "game";
    fs::create_directories(game / "data");
    for (const auto& entry : fs::directory_iterator(fs::path(YMB_SAMPLE_RUN_DIR) / "data")) {
      const std::string name = entry.path().filename().string();
      if (std::find(replaced.begin(), replaced.end(), name) == replaced.end())
        fs::create_symlink(entry.path(), game / "data" / name);
    }
    return game;
  }

  // The packed archive `name` cut to half its length.
  void halfArchive(const fs::path& game, const std::string& name) {
    std::ifstream in(fs::path(YMB_SAMPLE_RUN_DIR) / "data" / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string whole = bytes.str();
    std::ofstream(game / "data" / name, std::ios::binary) << whole.substr(0, whole.size() / 2);
  }

  static int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }
};

TEST_F(SimNewcomerTest, EveryRunEndsWithOneOutcomeLine) {
  struct Case {
    const char* what;
    long long frames;
    bool digest;
    const char* expected;
  };
  const Case cases[] = {
      {"digests", 5, true,
       "outcome frames=5 scene=2 stage_cleared=no boss_defeated=no end=frames written=config.dat boss_life=-1 missing=-\n"},
      {"last digest only", 7, false,
       "outcome frames=7 scene=2 stage_cleared=no boss_defeated=no end=frames written=config.dat boss_life=-1 missing=-\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sim::Options given = options();
    given.frames = c.frames;
    given.digest = c.digest;
    const Sim::Outcome outcome = run(given);
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    const std::string printed = out.str();
    EXPECT_EQ(Count(printed, "outcome "), 1);
    ASSERT_GE(printed.size(), std::string(c.expected).size());
    EXPECT_EQ(printed.substr(printed.size() - std::string(c.expected).size()), c.expected) << printed;
  }
  // A run that stops on its input (the entry transition reads input too, so
  // the words run out early), and one that never starts.
  Sim::Options given = options();
  given.buttonsFile = buttons({{0, 12}});
  run(given);
  EXPECT_NE(out.str().find("\noutcome frames="), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(" scene=2 stage_cleared=no boss_defeated=no end=input written=config.dat boss_life=-1 missing=-\n"),
            std::string::npos)
      << out.str();
  given.stage = 999;
  EXPECT_EQ(run(given).exitCode, Sim::kExitRefused);
  EXPECT_NE(out.str().find(
                "outcome frames=0 scene=0 stage_cleared=no boss_defeated=no end=not-loaded written=config.dat boss_life=-1 missing=-\n"),
            std::string::npos)
      << out.str();
}

// The outcome line's lists read one way whatever the names hold: a name that
// a blank or a comma would split, or a quote or a backslash would blur, is
// quoted, its quotes, backslashes and control bytes escaped.
TEST(SimOutcomeLine, NamesThatCouldReadTwoWaysAreQuoted) {
  const struct {
    std::vector<std::string> names;
    const char* listed;
  } cases[] = {
      {{}, "-"},
      {{"data/bgm/stage018.ogg"}, "data/bgm/stage018.ogg"},
      {{"data/graphic/enemy/\xe3\x81\xa6.bmp", "a.ogg"}, "data/graphic/enemy/\xe3\x81\xa6.bmp,a.ogg"},
      {{"data/graphic/my enemy.bmp", "b.ogg"}, "\"data/graphic/my enemy.bmp\",b.ogg"},
      {{"a,b.bmp"}, "\"a,b.bmp\""},
      {{"say \"hi\".bmp", "back\\slash"}, "\"say \\\"hi\\\".bmp\",\"back\\\\slash\""},
      {{"tab\there", "-", ""}, "\"tab\\x09here\",\"-\",\"\""},
  };
  for (const auto& c : cases) {
    Sim::Outcome outcome;
    outcome.missingFiles = c.names;
    for (const std::string& name : c.names) outcome.writtenFiles[name] = "bytes";
    const std::string line = Sim::OutcomeLine(outcome);
    const std::string missing = line.substr(line.find(" missing=") + 9);
    EXPECT_EQ(missing, c.listed) << line;
    if (c.names.size() == 1) {
      EXPECT_NE(line.find(std::string(" written=") + c.listed + " "), std::string::npos) << line;
    }
  }
}

TEST_F(SimNewcomerTest, ARunWhoseInputEndsAtTheClearGoesOnIntoTheNextScene) {
  // The kind-0 file cut a few frames after the boss's defeat.
  std::ifstream in(std::string(YMB_SAMPLE_REPLAYS_DIR) + "/stage1-kind0.txt");
  Sim::Options whole = options();
  whole.buttonsFile = std::string(YMB_SAMPLE_REPLAYS_DIR) + "/stage1-kind0.txt";
  whole.digest = true;
  const Sim::Outcome full = run(whole);
  ASSERT_TRUE(full.stageCleared) << err.str();
  // The first frame in the clear's game mode (4) on the digest lines.
  long long clearFrame = -1;
  for (const std::string& line : full.digests) {
    std::istringstream fields(line);
    long long frame = 0;
    int scene = 0, x = 0, y = 0, life = 0, mode = 0;
    fields >> frame >> scene >> x >> y >> life >> mode;
    if (mode == 4) {
      clearFrame = frame;
      break;
    }
  }
  ASSERT_GT(clearFrame, 0);
  // The clear's run-out reads one word a frame: the file cut so that it ends
  // two frames into the clear.
  std::vector<std::string> words;
  std::string line;
  while (std::getline(in, line)) {
    const std::string word = line.substr(0, line.find('#'));
    if (word.find_first_of("0123456789") != std::string::npos) words.push_back(word);
  }
  const long long dropped = full.frames - clearFrame - 2;
  ASSERT_GT(dropped, 0);
  ASSERT_LT(dropped, static_cast<long long>(words.size()));
  std::string text;
  for (std::size_t i = 0; i + static_cast<std::size_t>(dropped) < words.size(); ++i) text += words[i] + "\n";
  write("cut.txt", text);
  Sim::Options cut = options();
  cut.buttonsFile = path("cut.txt");
  const Sim::Outcome outcome = run(cut);
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_TRUE(outcome.stageCleared);
  EXPECT_EQ(outcome.lastScene, ToInt(SceneId::ClearScene));
  EXPECT_EQ(outcome.endReason, "input");
  EXPECT_GT(outcome.frames, clearFrame + 2);
  EXPECT_LT(outcome.frames, full.frames + 1800);
}

TEST_F(SimNewcomerTest, AScriptsErrorsAndOutputAreRelayedWithTheirFrame) {
  const fs::path game = gameFolder({"script.dat"});
  // The scripts loose, the walker's state printing, then calling a method it lacks.
  fs::copy(fs::path(YMB_SAMPLE_PLAIN_DIR) / "data" / "script", game / "data" / "script", fs::copy_options::recursive);
  const fs::path walker = game / "data" / "script" / "enemy" / "Enemy_s30100.moss";
  std::ifstream in(walker);
  std::ostringstream source;
  source << in.rdbuf();
  in.close();
  std::string text = source.str();
  const std::string state = "  method walk() {\n";
  const std::size_t at = text.find(state);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + state.size(),
              "    println(\"walker says hello\")\n    stderr.println(\"walker is troubled\")\n"
              "    _me.no_such_method_here()\n");
  std::ofstream(walker, std::ios::trunc) << text;

  for (bool toFile : {false, true}) {
    SCOPED_TRACE(toFile ? "--script-output FILE" : "standard output");
    Sim::Options given = options();
    given.dataDir = game.string();
    given.digest = false;
    given.buttonsFile = std::string(YMB_SAMPLE_REPLAYS_DIR) + "/stage1-kind0.txt";
    given.frames = 600;
    if (toFile) given.scriptOutputFile = path("script-out.txt");
    const Sim::Outcome outcome = run(given);
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    const std::string errors = err.str();
    EXPECT_NE(errors.find("no_such_method_here"), std::string::npos) << errors.substr(0, 2000);
    EXPECT_NE(errors.find("walker is troubled"), std::string::npos) << errors.substr(0, 2000);
    EXPECT_NE(errors.find("frame "), std::string::npos);
    const std::string scriptOut = toFile ? read("script-out.txt") : out.str();
    EXPECT_NE(scriptOut.find(": walker says hello\n"), std::string::npos) << scriptOut.substr(0, 2000);
    EXPECT_EQ(scriptOut.rfind("script ", 0), 0u) << "each line says its frame";
    EXPECT_EQ(scriptOut.find("walker is troubled"), std::string::npos) << "errors stay apart";
    if (toFile) {
      EXPECT_EQ(out.str().find("walker says hello"), std::string::npos);
    }
  }
}

TEST_F(SimNewcomerTest, TheOutcomeNamesEveryFileTheGameCouldNotLoadWhole) {
  struct Case {
    const char* what;
    // The walker's script as the case leaves it: gone when empty.
    std::string walker;
    const char* missing;  // as the outcome line prints it (UTF-8)
    const char* told;     // in the relayed log
  };
  std::string walker;
  {
    std::ifstream in(fs::path(YMB_SAMPLE_PLAIN_DIR) / "data" / "script" / "enemy" / "Enemy_s30100.moss");
    std::ostringstream source;
    source << in.rdbuf();
    walker = source.str();
  }
  // "てき.bmp" in Shift-JIS: each letter's first byte is 0x82.
  std::string japanese = walker;
  const std::string firstImage = "@image[0] e30100.bmp\n";
  ASSERT_NE(japanese.find(firstImage), std::string::npos);
  japanese.insert(japanese.find(firstImage) + firstImage.size(), "@image[1] \x82\xc4\x82\xab.bmp\n");
  const Case cases[] = {
      {"a map cell's script that is not there", "", "data/script/enemy/Enemy_s30100.moss",
       "(asked for by the map cell at column "},
      {"a picture named in Japanese", japanese, "data/graphic/enemy/\xe3\x81\xa6\xe3\x81\x8d.bmp",
       "System::LoadError - data/graphic/enemy/\xe3\x81\xa6\xe3\x81\x8d.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder / "game");
    const fs::path game = gameFolder({"script.dat"});
    fs::copy(fs::path(YMB_SAMPLE_PLAIN_DIR) / "data" / "script", game / "data" / "script", fs::copy_options::recursive);
    const fs::path script = game / "data" / "script" / "enemy" / "Enemy_s30100.moss";
    if (c.walker.empty())
      fs::remove(script);
    else
      std::ofstream(script, std::ios::trunc | std::ios::binary) << c.walker;
    Sim::Options given = options();
    given.dataDir = game.string();
    given.digest = false;
    given.buttonsFile = std::string(YMB_SAMPLE_REPLAYS_DIR) + "/stage1-kind0.txt";
    given.frames = 900;
    const Sim::Outcome outcome = run(given);
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    EXPECT_EQ(outcome.missingFiles, std::vector<std::string>{c.missing});
    EXPECT_NE(out.str().find(std::string(" missing=") + c.missing + "\n"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find(c.told), std::string::npos) << err.str().substr(0, 3000);
    if (c.walker.empty()) {
      // One box for the stage, however often its cells made the walker.
      ASSERT_EQ(outcome.messageBoxes.size(), 1u);
      EXPECT_NE(outcome.messageBoxes[0].find(c.missing), std::string::npos);
      EXPECT_EQ(err.str().find("Null::"), std::string::npos);
      EXPECT_EQ(err.str().find("c_state"), std::string::npos);
    }
  }
}

// A message box is logged as an INFO line, but it stops a player as an error
// does: the outcome holds it among the fault lines, with its frame, so a
// sample play that showed one fails its check (SimSamplePlaysTest). The
// walker here forgets its c_state, which the game tells in a box.
TEST_F(SimNewcomerTest, AMessageBoxIsAFaultLineWithItsFrame) {
  const fs::path game = gameFolder({"script.dat"});
  fs::copy(fs::path(YMB_SAMPLE_PLAIN_DIR) / "data" / "script", game / "data" / "script", fs::copy_options::recursive);
  std::ofstream(game / "data" / "script" / "enemy" / "Enemy_s30100.moss", std::ios::trunc | std::ios::binary)
      << "/*! @script \n@image[0] e30100.bmp\n*/\n"
         "class Forgetful { method initialize(me) { me.set_c_sizes(32, 32) } }\nreturn |me| Forgetful(me)\n";
  Sim::Options given = options();
  given.dataDir = game.string();
  given.digest = false;
  given.buttonsFile = std::string(YMB_SAMPLE_REPLAYS_DIR) + "/stage1-kind0.txt";
  given.frames = 600;
  const Sim::Outcome outcome = run(given);
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  ASSERT_EQ(outcome.messageBoxes.size(), 1u) << err.str().substr(0, 3000);
  std::vector<std::string> boxLines;
  for (const std::string& line : outcome.faultLines)
    if (line.find(": message box: ") != std::string::npos) boxLines.push_back(line);
  ASSERT_EQ(boxLines.size(), 1u);
  EXPECT_EQ(boxLines[0].rfind("frame ", 0), 0u) << boxLines[0];
  EXPECT_NE(boxLines[0].find(": message box: " + outcome.messageBoxes[0]), std::string::npos) << boxLines[0];
  EXPECT_NE(boxLines[0].find("c_state"), std::string::npos) << boxLines[0];
}

TEST_F(SimNewcomerTest, AHalfArchiveIsToldInOneBoxNamingIt) {
  for (const std::string name : {"script.dat", "graphic.dat"}) {
    SCOPED_TRACE(name);
    fs::remove_all(folder / "game");
    const fs::path game = gameFolder({name});
    halfArchive(game, name);
    Sim::Options given = options();
    given.dataDir = game.string();
    given.digest = false;
    given.frames = 300;
    const Sim::Outcome outcome = run(given);
    ASSERT_EQ(outcome.messageBoxes.size(), 1u) << err.str().substr(0, 3000);
    EXPECT_NE(outcome.messageBoxes[0].find("data/" + name), std::string::npos) << outcome.messageBoxes[0];
    EXPECT_EQ(outcome.messageBoxes[0].find("No such file"), std::string::npos);
    EXPECT_EQ(Count(err.str(), "System::MessageWarn"), 1) << err.str().substr(0, 3000);
  }
}

}  // namespace
}  // namespace YMB
