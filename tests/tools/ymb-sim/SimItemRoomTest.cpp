// Trial room 92, the item room: the special item played through. Taken, it
// holds the player while its music plays, warps the player out and starts
// the stage again, with no life lost (the extra life of the row taken), at
// the checkpoint the player took at the start: the restart drops the player
// at the checkpoint's place. (A stage past 9 started on its own owns every
// weapon already, weapon 11 among them.)
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "SimFixture.h"
#include "app/state/GameState.h"
#include "world/TaskSystemImpl.h"

namespace YMB {
namespace {

using SimItemRoomTest = Testing::SimFixture;

constexpr char kItemRoomButtons[] = "stage92-kind0.txt";

struct SpecialItemWatch {
  int restarts = 0;
  double lowestY = 1e9;  // the highest the held player rose before the restart
  int restartX = -1;  // where the restart's READY leaves the player
  int livesAtEnd = -1;
};

SpecialItemWatch WatchTheSpecialItem(const Sim::Options& given, std::string& messages) {
  SpecialItemWatch watch;
  std::ostringstream err;
  Sim::Session session(given, err);
  messages = err.str();
  if (!session.ok()) return watch;
  GameMode mode = GameMode::Ready;
  while (!session.inputRanOut() && session.step()) {
    if (session.world() == nullptr) continue;
    const GameState& state = State();
    const GameMode now = state.stage.gameMode;
    if (now == GameMode::Ready && mode != GameMode::Ready) ++watch.restarts;
    if (watch.restarts == 0) {
      // The sequence holds the player's controls.
      if (now == GameMode::Play && state.player.record.controlStop == 1)
        watch.lowestY = std::min(watch.lowestY, state.player.record.y);
    }
    if (watch.restarts == 1 && now == GameMode::Play && mode == GameMode::Ready)
      watch.restartX = static_cast<int>(state.player.record.x);
    watch.livesAtEnd = state.player.lives;
    mode = now;
  }
  return watch;
}

TEST_F(SimItemRoomTest, TheSpecialItemWarpsThePlayerOutAndRestartsAtTheCheckpoint) {
  const Sim::Outcome walked = runRepeated(sampleStage(92, kItemRoomButtons));
  ASSERT_EQ(walked.exitCode, 0) << err.str();
  EXPECT_EQ(walked.endReason, "input");
  EXPECT_EQ(walked.loadErrors, std::vector<std::string>{});

  std::string messages;
  const SpecialItemWatch watch = WatchTheSpecialItem(sampleStage(92, kItemRoomButtons), messages);
  EXPECT_EQ(watch.restarts, 1) << messages;
  // Warped up from the floor before the stage started again.
  EXPECT_LT(watch.lowestY, 150.0);
  // The checkpoint's place, not the map's start (208).
  EXPECT_EQ(watch.restartX, 224);
  EXPECT_EQ(watch.livesAtEnd, 3);
}

}  // namespace
}  // namespace YMB
