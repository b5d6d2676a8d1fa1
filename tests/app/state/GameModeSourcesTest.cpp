// Every comparison of the game mode, of the stage-play scene's load state and
// of the boss phase names the value: a bare number compiles (through ToInt or
// a cast) and reads as any other value.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace YMB {
namespace {

// Every pattern below needs one of these words; a line with none is passed
// over before any regular expression runs (they are slow in this build).
bool MayCompare(const std::string& line) {
  // The first letter is left off two of the words so that gameMode and GameMode, loadState and
  // LoadState all pass. A new pattern must contain one of these words, or the list must grow, else
  // its lines are dropped before the pattern sees them.
  for (const char* word : {"ameMode", "oadState", "bossBattleStep", "ToInt(", "constexpr"})
    if (line.find(word) != std::string::npos) return true;
  return false;
}

// True when a line compares a game mode or load state with a digit, or defines a numbered constant
// for one. The expressions are static so that they are built once, as the folder scan calls this
// for each line it reads. The search ends at the first pattern that matches.
bool ComparesAGameModeBare(const std::string& line) {
  if (!MayCompare(line)) return false;
  // Allows a call's () and closing brackets between the name and the operator, so gameMode() == 1
  // and static_cast<int>(state.stage.gameMode) >= 7 both match.
  static const std::regex modeThenNumber(R"([gG]ameMode(\(\))?\)*\s*(==|!=|<=|>=|<|>)\s*\(?-?\d)");
  static const std::regex numberThenMode(R"(\d\s*(==|!=|<=|>=|<|>)\s*[\w().\->]*[gG]ameMode)");
  // The operator must follow the closing bracket: ToInt(mode) > 10 is caught, while the plain
  // arithmetic in ToInt(mode) - 6 is not.
  static const std::regex convertedMode(R"(ToInt\([\w().\->]*[mM]ode\w*\)\s*(==|!=|<=|>=|<|>)\s*-?\d)");
  static const std::regex numberedConstant(R"(constexpr\s+int\s+k\w*GameMode\w*\s*=\s*\d)");
  static const std::regex loadStateNumber(
      R"((ToInt|static_cast<int>)\([\w().\->]*[lL]oadState\)\s*(==|!=|<=|>=|<|>|=)\s*-?\d)");
  // Goes by five state names, with or without State at the end, so kBackFromMenuState is caught
  // and an unrelated kLeft is left alone.
  static const std::regex numberedLoadState(
      R"(constexpr\s+int\s+k(NotLoaded|EntryPending|LeaveRequested|ReturnRequested|BackFromMenu)(State)?\s*=)");
  return std::regex_search(line, modeThenNumber) || std::regex_search(line, numberThenMode) ||
         std::regex_search(line, convertedMode) || std::regex_search(line, numberedConstant) ||
         std::regex_search(line, loadStateNumber) || std::regex_search(line, numberedLoadState);
}

// The boss phase stays an int in the game state (scripts set any value), so
// the code compares it only through BossPhase: the raw int compared, or a
// boss-phase constant of a file's own, reads as any other number.
bool ComparesABossPhaseBare(const std::string& line) {
  if (!MayCompare(line)) return false;
  // A single = is not among the operators, so assigning a phase stays allowed. The character after
  // the operator may not be >, which keeps a right shift from matching.
  static const std::regex rawThenOperator(R"(bossBattleStep\s*(==|!=|<=|>=|<|>)[^>])");
  static const std::regex operatorThenRaw(R"((==|!=|<=|>=|<|>)\s*[\w().\->]*bossBattleStep)");
  static const std::regex convertedPhase(R"(ToInt\([\w().\->]*[pP]hase\w*\)\s*(==|!=|<=|>=|<|>)\s*-?\d)");
  // Boss needs Phase or State somewhere after it, Battle needs Phase, State or Step directly after
  // it. So kBattleStepFilling = 40 is caught, while kBossDefeatStepA = 8 is left alone.
  static const std::regex numberedConstant(R"(constexpr\s+int\s+k\w*(Boss\w*(Phase|State)|Battle(Phase|State|Step))\w*\s*=\s*\d)");
  return std::regex_search(line, rawThenOperator) || std::regex_search(line, operatorThenRaw) ||
         std::regex_search(line, convertedPhase) || std::regex_search(line, numberedConstant);
}

TEST(GameModeSources, TheBossPhaseCheckTellsRawComparisonsFromNamedPhases) {
  struct Case {
    const char* line;
    bool bare;
  };
  // The first eight lines must be caught. The other six are near misses: named phases, an
  // assignment, the raw value passed on without a comparison, and boss constants that are no
  // phases.
  const Case cases[] = {
      {"if (State().enemy.bossBattleStep == 10) record.bossEntryF = true;", true},
      {"if (state.enemy.bossBattleStep >= 1) {", true},
      {"return State().stage.timeStopped != 0 && State().enemy.bossBattleStep <= 0;", true},
      {"if (100 == State().enemy.bossBattleStep) return;", true},
      {"if (ToInt(phase) > 97) return;", true},
      {"constexpr int kBossStateBattle = 30;", true},
      {"constexpr int kBattleStepFilling = 40;", true},
      {"inline constexpr int kBossPhaseHandedOver = 20;", true},
      {"if (CurrentBossPhase() == BossPhase::Declared) {", false},
      {"if (phase > BossPhase::None && phase <= BossPhase::EntryLast) {", false},
      {"State().enemy.bossBattleStep = ToInt(BossPhase::Declared);", false},
      {"outcome.bossPhase = std::max(outcome.bossPhase, State().enemy.bossBattleStep);", false},
      {"constexpr int kBossCruelLife = 14;", false},
      {"constexpr int kBossDefeatStepA = 8;", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ComparesABossPhaseBare(c.line), c.bare) << c.line;
}

TEST(GameModeSources, TheCheckTellsBareNumbersFromNamedModes) {
  struct Case {
    const char* line;
    bool bare;
  };
  const Case cases[] = {
      {"if (State().stage.gameMode == 7) return;", true},
      {"if (ToInt(State().stage.gameMode) != 0) return;", true},
      {"if (static_cast<int>(state.stage.gameMode) >= 7 &&", true},
      {"return world.gameMode() == 1 || dead;", true},
      {"if (CurrentGameMode() == 11) {", true},
      {"if (11 == State().stage.gameMode) {", true},
      {"if (ToInt(mode) > 10) return;", true},
      {"constexpr int kGameModeDemo = 13;", true},
      {"if (State().stage.gameMode == GameMode::TransitionLeft) return;", false},
      {"const GameMode mode = CurrentGameMode();", false},
      {"hash.addInt(ToInt(State().stage.gameMode));", false},
      {"ctx.refreshBackground(ToInt(mode) - 6, false);", false},
      {"GameMode gameMode = GameMode::Play;", false},
      {"if (ToInt(State().stage.loadState) == 4) {", true},
      {"if (static_cast<int>(stage.loadState) != 2) return;", true},
      {"constexpr int kBackFromMenuState = 6;", true},
      {"constexpr int kLeaveRequested = 3;", true},
      {"inline constexpr int kLeft = 1;", false},
      {"if (stage.loadState == StageLoadState::EntryPending) {", false},
      {"state.stage.loadState = StageLoadState::BackFromMenu;", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ComparesAGameModeBare(c.line), c.bare) << c.line;
}

TEST(GameModeSources, NoGameModeLoadStateOrBossPhaseIsComparedWithABareNumber) {
  // YMB_SOURCE_DIR must expand to the folder that holds the source folders named below.
  const std::filesystem::path root(YMB_SOURCE_DIR);
  std::vector<std::string> offenders;
  for (const char* folder : {"src", "tests", "tools", "fuzz", "bench"}) {
    // A folder that is not there is passed over, because the directory iterator would throw on it.
    if (!std::filesystem::exists(root / folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      // The tables above hold bare comparisons as test data, so this file would report itself.
      if (entry.path().filename() == "GameModeSourcesTest.cpp") continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        // Offenders are collected as path:line and checked once at the end, so a single run names
        // them all.
        if (ComparesAGameModeBare(line) || ComparesABossPhaseBare(line))
          offenders.push_back(entry.path().lexically_relative(root).string() + ":" + std::to_string(number));
      }
    }
  }
  EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

}  // namespace
}  // namespace YMB
