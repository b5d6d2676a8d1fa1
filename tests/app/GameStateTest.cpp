/*
 * Shows that scoped game states nest like a stack: each scope starts from default values, and its
 * end brings back the state beneath it, unchanged.
 */
#include <gtest/gtest.h>

#include "app/GameState.h"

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
    // Differs from the default 2, so the inner scope's fresh state can be told apart.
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

}  // namespace
}  // namespace YMB::Testing
