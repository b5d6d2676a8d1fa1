// Trial room 100 played from its buttons files: the effect stand shows every
// built-in effect no stage shows and what watches its life goes when it is
// beaten; the long hall's map events align the view, its hatch's passage
// runs and its blinking block appears with its sound; the ladder room's
// ladder is caught and climbed and its pit takes a life.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "SimFixture.h"
#include "SimWatch.h"
#include "app/state/GameState.h"
#include "effect/ParticleStatic.h"
#include "enemy/EnemyTask.h"
#include "world/StageData.h"

namespace YMB {
namespace {

using Testing::LiveTasks;
using Testing::PlayWatching;

class SimEffectTrialTest : public Testing::SimFixture {};

constexpr int kStand = 39910;
constexpr int kBlock = 900101;

TEST_F(SimEffectTrialTest, TheStandShowsEveryEffectAndWhatWatchesItsLifeGoesWithIt) {
  std::set<int> seen;
  int twinRings = 0;
  int largestShadow = 0;
  int lastFrameOfStand = -1;
  int frame = 0;
  // Live particles of each kind, frame by frame once the stand has left.
  std::map<int, int> hangingAfterLeaving;
  const Sim::Outcome outcome =
      PlayWatching(sampleStage(100, "room100-effects-kind0.txt"), err, [&](TaskSystem::Impl& world) {
        ++frame;
        // Beaten, a placed enemy holds its cell, unseen, while the view stays.
        if (!LiveTasks<EnemyTask>(world, [](const EnemyTask& e) { return e.c_num == kStand && e.c_life > 0; }).empty())
          lastFrameOfStand = frame;
        for (ParticleStatic* p : LiveTasks<ParticleStatic>(world)) {
          seen.insert(p->c_num);
          if (p->c_num == 33) largestShadow = std::max(largestShadow, p->sprite.sizeX);
          // A ring whose owner is another ring: the twin a ring fires while its owner lives.
          const bool ring = p->c_num == 51 || p->c_num == 52;
          if (ring && dynamic_cast<ParticleStatic*>(ITask::getParent(*p)) != nullptr) ++twinRings;
          if (lastFrameOfStand >= 0 && frame > lastFrameOfStand + 1) ++hangingAfterLeaving[p->c_num];
        }
      });
  EXPECT_EQ(outcome.missingFiles, std::vector<std::string>{}) << err.str();
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  EXPECT_EQ(outcome.life, 28);
  // The final boss's ball, shards, circles, column, flash, pieces, rings
  // (300 and 301 become 51 and 52), debris and blood; the glass and the fade
  // over the screen, the shadow, the warp columns and their bats; the aura,
  // the star, feathers, glitter, puffs, a flash, fragments, the owner's ring
  // of light; ice sparkles, bats, ghosts and fog.
  for (int kind : {41, 42, 43, 44, 45, 46, 51, 52, 200, 201, 202, 39, 40, 33, 602, 603, 600, 601, 14, 504, 29, 72, 83,
                   403, 38, 610, 505, 106, 109, 110, 103})
    EXPECT_EQ(seen.count(kind), 1u) << "no particle of kind " << kind;
  EXPECT_GT(twinRings, 0) << "a ring fired while its owner lived turns a twin";
  // The shadow grows to the size its parameter gives, then shrinks away.
  EXPECT_EQ(largestShadow, 120);
  ASSERT_GE(lastFrameOfStand, 0);
  EXPECT_LT(lastFrameOfStand, frame - 100) << "the stand leaves before the file ends";
  // What watches the stand's life ends when it is beaten: the ball, the
  // star over its head and the blood. The glass, the fade, the column and
  // the pieces wait for the task itself to go, and a beaten enemy the map
  // placed holds its cell, unseen, while the view stays on it.
  for (int kind : {41, 504, 202}) EXPECT_EQ(hangingAfterLeaving[kind], 0) << kind;
  for (int kind : {39, 40, 44, 46}) EXPECT_GT(hangingAfterLeaving[kind], 0) << kind;
}

TEST_F(SimEffectTrialTest, TheRoomsRepeatAtEveryDrawInterval) {
  for (const auto& [file, point] : {std::pair{"room100-effects-kind0.txt", "p1"},
                                    std::pair{"room100-hall-kind0.txt", "p2"},
                                    std::pair{"room100-ladder-kind0.txt", "p3"}}) {
    Sim::Options given = sampleStage(100, file);
    given.startPoint = point;
    const Sim::Outcome outcome = runRepeated(given);
    EXPECT_EQ(outcome.endReason, "input") << file << err.str();
  }
}

TEST_F(SimEffectTrialTest, TheHallsEventsAlignTheViewItsHatchRunsItsPassageAndItsBlockAppears) {
  Sim::Options given = sampleStage(100, "room100-hall-kind0.txt");
  given.startPoint = "p2";
  int passageFrames = 0;
  int lowestViewBeforeAlign = 0;
  int viewAfter = -1;
  bool playedAfterPassage = false;
  int blockShown = 0;
  const Sim::Outcome outcome = PlayWatching(given, err, [&](TaskSystem::Impl& world) {
    for (const EnemyTask* block : LiveTasks<EnemyTask>(world, [](const EnemyTask& e) { return e.c_num == kBlock; }))
      blockShown += block->sprite.notDraw == 0;
    const GameState& state = State();
    if (state.stage.gameMode == GameMode::ShutterUp) ++passageFrames;
    else if (passageFrames > 0 && state.stage.gameMode == GameMode::Play) playedAfterPassage = true;
    if (!playedAfterPassage) lowestViewBeforeAlign = std::min(lowestViewBeforeAlign, state.stage.drawValues.scrollY);
    viewAfter = state.stage.drawValues.scrollY;
  });
  EXPECT_EQ(outcome.missingFiles, std::vector<std::string>{}) << err.str();
  // The blinking block appeared in view and stayed; its sound is in the
  // sample (a missing one would be named above).
  EXPECT_GT(blockShown, 100);
  // The hatch came into view: the passage held the player, then play went on.
  EXPECT_GT(passageFrames, 20);
  EXPECT_TRUE(playedAfterPassage);
  // The view stood below the map's top until the align event raised it there.
  EXPECT_LT(lowestViewBeforeAlign, 0);
  EXPECT_EQ(viewAfter, 0);
}

TEST_F(SimEffectTrialTest, TheLadderIsClimbedOntoTheLedgeAndThePitTakesALife) {
  Sim::Options given = sampleStage(100, "room100-ladder-kind0.txt");
  given.startPoint = "p3";
  bool climbed = false;
  double startY = -1.0;
  double highestY = 1e9;
  int lowestLife = 28;
  int livesBefore = -1;
  int livesAfter = -1;
  bool playedAgain = false;
  const Sim::Outcome outcome = PlayWatching(given, err, [&](TaskSystem::Impl&) {
    const GameState& state = State();
    const PlayerRecord& record = state.player.record;
    if (livesBefore < 0) livesBefore = state.player.lives;
    climbed = climbed || record.moveState == Player::MoveState::Ladder;
    lowestLife = std::min(lowestLife, record.life);
    // Before the fall, in play (the entry drops the player in from above).
    if (state.stage.gameMode == GameMode::Play && lowestLife > 0) {
      if (startY < 0.0) startY = record.y;
      highestY = std::min(highestY, record.y);
    }
    if (lowestLife < 1 && state.stage.gameMode == GameMode::Play && record.life == 28) playedAgain = true;
    livesAfter = state.player.lives;
  });
  EXPECT_EQ(outcome.missingFiles, std::vector<std::string>{}) << err.str();
  EXPECT_TRUE(climbed);
  // Out at the top it stands on the ledge, six rows over the floor.
  ASSERT_GT(startY, 0.0);
  EXPECT_LE(highestY, startY - 6 * 32);
  // The pit took the life, and the room started again with one life less.
  EXPECT_EQ(lowestLife, 0);
  EXPECT_TRUE(playedAgain);
  EXPECT_EQ(livesAfter, livesBefore - 1);
}

}  // namespace
}  // namespace YMB
