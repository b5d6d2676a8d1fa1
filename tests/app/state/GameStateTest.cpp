#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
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
    EXPECT_EQ(&State(), &scope.state());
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
  const std::regex exported(R"(^\s*extern\s+(?!"C"))");
  std::vector<std::string> offenders;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(YMB_SOURCE_DIR) / "src/app")) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      if (std::regex_search(line, exported))
        offenders.push_back(entry.path().filename().string() + ":" + std::to_string(number) + ": " + line);
  }
  EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

}  // namespace
}  // namespace YMB::Testing
