// Every play of the sample logs no ERROR or WARN line and shows no message
// box (a box is logged as an INFO line, but it stops a player as an error
// does): each way a sample buttons file says it is played ("# Play it with:
// ymb-sim ..."; a word in brackets plays it with and without that word), the
// three whole games and the recorded replay's game. A file about bad data
// says so in a comment line "About bad data: " and why; its lines and boxes
// are allowed.
//
// The check looks at every run any test of this program makes: a run of a
// play as its file says, on the sample data, fails the test that made it
// for each such line or box, naming the file, the frame and the line. Under CTest
// the shards note the plays their tests made (YMB_SIM_PLAYS_DIR), and
// sim_sample_plays.the_rest plays, after them, only those no test made
// (YMB_SIM_PLAYS_REST); run by hand, this program plays them all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Sim.h"
#include "SimOptions.h"
#include "StageStartText.h"

namespace YMB {
namespace {

namespace fs = std::filesystem;

struct SamplePlay {
  std::string name;     // the file's name without ".txt", and the way's number
  std::string command;  // the ymb-sim words that play it, for the reader
  Sim::Options options;
  std::string badData;  // why its ERROR and WARN lines and boxes are allowed; empty: none are
};

// A command line's words: blanks part them, double quotes hold blanks.
std::vector<std::string> CommandWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool any = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

std::string TextAfter(const std::string& text, const std::string& mark) {
  const std::size_t at = text.find(mark);
  if (at == std::string::npos) return {};
  const std::size_t end = text.find('\n', at);
  const std::size_t from = at + mark.size();
  std::string rest = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
  while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ')) rest.pop_back();
  return rest;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
  return line;
}

// The way's words as options on the sample data; a buttons file named by
// its bare name lies in `folder`.
Sim::Options PlayOptions(std::vector<std::string> words, const std::string& folder) {
  for (std::size_t k = 0; k + 1 < words.size(); ++k)
    if (words[k] == "--buttons" && words[k + 1].find('/') == std::string::npos)
      words[k + 1] = folder + "/" + words[k + 1];
  Sim::Options options;
  std::string error;
  EXPECT_TRUE(Sim::ParseOptions(words, options, error)) << Joined(words) << ": " << error;
  options.dataDir = YMB_SAMPLE_RUN_DIR;
  return options;
}

std::vector<SamplePlay> FindSamplePlays() {
  std::vector<SamplePlay> plays;
  for (int kind = 0; kind < 3; ++kind) {
    const std::vector<std::string> words = {"--start", "logo", "--kind", std::to_string(kind), "--buttons",
                                            "game-kind" + std::to_string(kind) + ".txt"};
    plays.push_back({"game-kind" + std::to_string(kind), Joined(words), PlayOptions(words, YMB_SAMPLE_JOINED_DIR), {}});
  }
  // The replay list's recorded game, as the sample data's build records it.
  const std::vector<std::string> recorded = {"--start", "title", "--kind", "0", "--buttons",
                                             "stage1-from-title-kind0.txt"};
  plays.push_back({"recorded-replay-kind0", Joined(recorded), PlayOptions(recorded, YMB_BINARY_DIR), {}});
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(YMB_SAMPLE_REPLAYS_DIR))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    const std::string line = TextAfter(text.str(), "# Play it with: ymb-sim ");
    if (line.empty()) continue;
    std::vector<std::string> plain;
    std::vector<std::string> optional;
    for (const std::string& word : CommandWords(line)) {
      const bool bracketed = word.size() > 2 && word.front() == '[' && word.back() == ']';
      if (bracketed) optional.push_back(word.substr(1, word.size() - 2));
      else plain.push_back(word);
    }
    std::vector<std::vector<std::string>> ways = {plain};
    for (const std::string& word : optional) {
      const std::size_t count = ways.size();
      for (std::size_t k = 0; k < count; ++k) {
        std::vector<std::string> with = ways[k];
        with.push_back(word);
        ways.push_back(with);
      }
    }
    const std::string stem = file.stem().string();
    for (std::size_t k = 0; k < ways.size(); ++k)
      plays.push_back({ways.size() == 1 ? stem : stem + "-" + std::to_string(k), Joined(ways[k]),
                       PlayOptions(ways[k], YMB_SAMPLE_REPLAYS_DIR), TextAfter(text.str(), "About bad data: ")});
  }
  return plays;
}

const std::vector<SamplePlay>& SamplePlays() {
  static const std::vector<SamplePlay> plays = FindSamplePlays();
  return plays;
}

const char* StartWord(Sim::StartScene start) {
  switch (start) {
    case Sim::StartScene::Stage: return "stage";
    case Sim::StartScene::Title: return "title";
    case Sim::StartScene::Logo: return "logo";
    case Sim::StartScene::Get: return "get";
    case Sim::StartScene::Opening: return "opening";
    case Sim::StartScene::Epilogue: return "epilogue";
  }
  return "?";
}

// What tells one play from another; empty for a run that plays none as its
// file says: other data, a frame limit, a replay, another draw interval.
std::string PlayKey(const Sim::Options& options) {
  std::error_code failure;
  if (options.buttonsFile.empty() || !options.replayFile.empty() || options.frames || options.drawInterval != 0 ||
      options.savedReplays || !fs::equivalent(options.dataDir, YMB_SAMPLE_RUN_DIR, failure))
    return {};
  const fs::path buttons = fs::weakly_canonical(options.buttonsFile, failure);
  std::ostringstream key;
  key << StartWord(options.start) << ' ' << options.stage << ' ' << options.startPoint << ' ' << options.playerKind
      << ' ' << options.story << ' ' << options.pad << ' ' << buttons.string();
  if (options.stageStart) key << ' ' << Sim::StageStartText(*options.stageStart);
  return key.str();
}

const SamplePlay* PlayOf(const std::string& key) {
  static const std::map<std::string, const SamplePlay*> byKey = [] {
    std::map<std::string, const SamplePlay*> found;
    for (const SamplePlay& play : SamplePlays()) found[PlayKey(play.options)] = &play;
    return found;
  }();
  if (key.empty()) return nullptr;
  const auto found = byKey.find(key);
  return found == byKey.end() ? nullptr : found->second;
}

std::string CurrentTestName() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return info == nullptr ? "-" : std::string(info->test_suite_name()) + "." + info->name();
}

// The folder where the shards note the plays their tests made; empty: none.
std::string PlaysFolder() {
  const char* folder = std::getenv("YMB_SIM_PLAYS_DIR");
  return folder == nullptr ? std::string() : std::string(folder);
}

bool PlayingTheRest() { return std::getenv("YMB_SIM_PLAYS_REST") != nullptr; }

// A play's ERROR and WARN lines and message boxes fail the test that made
// it; the play is noted.
void CheckPlay(const Sim::Options& options, const Sim::Outcome& outcome) {
  const SamplePlay* play = PlayOf(PlayKey(options));
  if (play == nullptr) return;
  if (play->badData.empty())
    for (const std::string& line : outcome.faultLines)
      ADD_FAILURE() << play->name << ".txt (ymb-sim " << play->command << ") logged, at " << line;
  const std::string folder = PlaysFolder();
  if (folder.empty()) return;
  std::error_code failure;
  fs::create_directories(folder, failure);
  std::ofstream(fs::path(folder) / (std::to_string(::getpid()) + ".txt"), std::ios::app)
      << play->name << '\t' << CurrentTestName() << '\n';
}

class PlayWatch : public ::testing::Environment {
 public:
  void SetUp() override { Sim::SetRunObserver(&CheckPlay); }
  void TearDown() override { Sim::SetRunObserver({}); }
};
[[maybe_unused]] ::testing::Environment* const kPlayWatch = ::testing::AddGlobalTestEnvironment(new PlayWatch);

// The plays the shards' tests made, by name, with the test that made each.
std::map<std::string, std::string> PlaysMade() {
  std::map<std::string, std::string> made;
  std::error_code failure;
  for (const fs::directory_entry& entry : fs::directory_iterator(PlaysFolder(), failure)) {
    std::ifstream notes(entry.path());
    for (std::string line; std::getline(notes, line);) {
      const std::size_t tab = line.find('\t');
      if (tab != std::string::npos) made.emplace(line.substr(0, tab), line.substr(tab + 1));
    }
  }
  return made;
}

class SimSamplePlaysTest : public ::testing::TestWithParam<SamplePlay> {};

TEST_P(SimSamplePlaysTest, LogsNoErrorOrWarningAndShowsNoBox) {
  const SamplePlay& play = GetParam();
  if (!PlaysFolder().empty() && !PlayingTheRest()) GTEST_SKIP() << "played after the shards, unless a test played it";
  if (PlayingTheRest()) {
    static const std::map<std::string, std::string> made = PlaysMade();
    if (const auto found = made.find(play.name); found != made.end()) GTEST_SKIP() << "played by " << found->second;
  }
  std::ostringstream out;
  std::ostringstream err;
  const Sim::Outcome outcome = Sim::Run(play.options, out, err);
  EXPECT_EQ(outcome.exitCode, Sim::kExitOk) << err.str();
}

std::string PlayTestName(const ::testing::TestParamInfo<SamplePlay>& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EverySamplePlay, SimSamplePlaysTest, ::testing::ValuesIn(SamplePlays()), PlayTestName);

// The files the joined plays are made of (sample/replays/*.parts), by the
// name the parts list gives them.
std::set<std::string> JoinedParts() {
  std::set<std::string> parts;
  for (const fs::directory_entry& entry : fs::directory_iterator(YMB_SAMPLE_REPLAYS_DIR)) {
    if (entry.path().extension() != ".parts") continue;
    std::ifstream list(entry.path());
    for (std::string line; std::getline(list, line);) {
      line = line.substr(0, line.find('#'));
      while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
      if (!line.empty()) parts.insert(line);
    }
  }
  return parts;
}

// The list holds what the sample has: the whole games, the recorded replay,
// and a way for every buttons file with a "Play it with" line; every other
// buttons file is a part of a joined play.
TEST(SimSamplePlaysList, HoldsEveryWayOfEveryFileThatSaysHowItIsPlayed) {
  std::set<std::string> names;
  std::set<std::string> played;
  for (const SamplePlay& play : SamplePlays()) {
    EXPECT_TRUE(names.insert(play.name).second) << play.name;
    EXPECT_FALSE(PlayKey(play.options).empty()) << play.name;
    EXPECT_TRUE(fs::exists(play.options.buttonsFile)) << play.options.buttonsFile;
    played.insert(fs::path(play.options.buttonsFile).filename().string());
  }
  const std::set<std::string> parts = JoinedParts();
  for (const fs::directory_entry& entry : fs::directory_iterator(YMB_SAMPLE_REPLAYS_DIR)) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() != ".txt") continue;
    EXPECT_TRUE(played.count(file) != 0 || parts.count(file) != 0)
        << file << " says not how it is played (\"# Play it with: ymb-sim ...\") and no .parts list joins it";
  }
  EXPECT_EQ(names.count("game-kind2"), 1u);
  EXPECT_EQ(names.count("room103-yard-kind0"), 1u);
  // "[--story]": with and without.
  EXPECT_EQ(names.count("opening-kind0-0"), 1u);
  EXPECT_EQ(names.count("opening-kind0-1"), 1u);
  EXPECT_EQ(names.count("weapon-menu-kind0"), 1u);
  EXPECT_GE(names.size(), 110u);
}

}  // namespace
}  // namespace YMB
