#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/state/GameState.h"

namespace YMB::Testing {
namespace {

TEST(GameStateTest, AScopeInstallsAFreshStateAndPutsThePreviousBack) {
  GameState& outer = State();
  outer.player.lives = 7;
  outer.stage.number = 9;
  {
    ScopedGameState scope;
    EXPECT_NE(&State(), &outer);
    EXPECT_EQ(State().player.lives, 2);
    EXPECT_EQ(State().stage.number, 1);
    EXPECT_EQ(State().player.kind, PlayerKind::First);
    State().player.lives = 3;
    {
      ScopedGameState inner;
      EXPECT_EQ(State().player.lives, 2);
    }
    EXPECT_EQ(State().player.lives, 3);
  }
  EXPECT_EQ(&State(), &outer);
  EXPECT_EQ(State().player.lives, 7);
  EXPECT_EQ(State().stage.number, 9);
}

// Shared values live in the game state, never in a mutable variable that a
// header exports: such a variable outlives the tests and the scenes that use it.
TEST(GameStateTest, NoShellHeaderExportsAVariable) {
  // "extern" at the start of a line and followed by blanks, but not "extern "C"".
  const auto exported = [](const std::string& line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, 6, "extern") != 0) return false;
    const std::size_t after = start + 6;
    if (after >= line.size() || (line[after] != ' ' && line[after] != '\t')) return false;
    const std::size_t next = line.find_first_not_of(" \t", after);
    return next == std::string::npos || line.compare(next, 3, "\"C\"") != 0;
  };
  std::vector<std::string> offenders;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(YMB_SOURCE_DIR) / "src/app")) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      if (exported(line))
        offenders.push_back(entry.path().filename().string() + ":" + std::to_string(number) + ": " + line);
  }
  EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

}  // namespace
}  // namespace YMB::Testing
