// Stage 1's start room: a life lost on the needle under the coin. The
// restart clears what play made and keeps what the map placed: the coin over
// the needle is the same coin after the restart, its own frame count going
// on, not one placed anew.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "SimFixture.h"
#include "app/state/GameState.h"
#include "world/ITask.h"
#include "world/TaskSystemImpl.h"

namespace YMB {
namespace {

using SimNeedleRestartTest = Testing::SimFixture;

constexpr char kNeedleButtons[] = "stage1-needle-kind0.txt";
constexpr int kCoinItem = 160;

struct CoinWatch {
  int livesLost = 0;
  int coinsBeforeDeath = 0;
  int coinsAfterRestart = -1;
  long long ageBeforeDeath = -1;  // the coin's frame count on the last frame of play
  long long ageAfterRestart = -1;  // and on the restart's first frame
};

CoinWatch WatchTheCoin(const Sim::Options& given, std::string& messages) {
  CoinWatch watch;
  std::ostringstream err;
  Sim::Session session(given, err);
  messages = err.str();
  if (!session.ok()) return watch;
  GameMode mode = GameMode::Play;
  bool died = false;
  while (!session.inputRanOut() && session.step()) {
    TaskSystem::Impl* world = session.world();
    if (world == nullptr) continue;
    int coins = 0;
    long long age = -1;
    world->forEachTask(
        [&](ITask& task) {
          if (task.isDead() || task.c_num != kCoinItem) return;
          ++coins;
          age = task.c_count;
        },
        nullptr);
    const GameMode now = State().stage.gameMode;
    if (now == GameMode::Play && !died) {
      watch.coinsBeforeDeath = coins;
      watch.ageBeforeDeath = age;
    }
    if (now == GameMode::LifeOut && mode != GameMode::LifeOut) {
      died = true;
      ++watch.livesLost;
    }
    if (died && now == GameMode::Ready && mode == GameMode::LifeOut) {
      watch.coinsAfterRestart = coins;
      watch.ageAfterRestart = age;
    }
    mode = now;
  }
  return watch;
}

TEST_F(SimNeedleRestartTest, TheCoinTheMapPlacedStaysThroughTheRestart) {
  const Sim::Outcome walked = runRepeated(sampleStage(1, kNeedleButtons));
  ASSERT_EQ(walked.exitCode, 0) << err.str();
  EXPECT_EQ(walked.endReason, "input");
  EXPECT_EQ(walked.loadErrors, std::vector<std::string>{});
  EXPECT_EQ(walked.lives, 1);
  EXPECT_EQ(walked.life, 28);

  std::string messages;
  const CoinWatch watch = WatchTheCoin(sampleStage(1, kNeedleButtons), messages);
  EXPECT_EQ(watch.livesLost, 1) << messages;
  EXPECT_EQ(watch.coinsBeforeDeath, 1);
  EXPECT_EQ(watch.coinsAfterRestart, 1);
  // The same coin: it counted on through the death sequence.
  EXPECT_GT(watch.ageAfterRestart, watch.ageBeforeDeath);
}

}  // namespace
}  // namespace YMB
