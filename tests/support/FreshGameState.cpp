// Every test of a program that links the shell starts on a freshly built game
// state and leaves nothing behind for the next, in whatever order they run.
#include <gtest/gtest.h>

#include <optional>

#include "app/state/GameState.h"

namespace {

class FreshGameStatePerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { scope_.emplace(); }
  void OnTestEnd(const ::testing::TestInfo&) override { scope_.reset(); }

  std::optional<YMB::ScopedGameState> scope_;
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGameStatePerTest);
  return true;
}();

}  // namespace
