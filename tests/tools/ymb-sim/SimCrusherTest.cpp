// Stage 2's crusher played from its buttons file: a player standing on the
// block's top under the crusher is crushed when it slams, as a player sees
// it: the crusher comes down onto the player, who stays on the block (not
// pushed into it) and loses the life there; the stage starts again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimFixture.h"
#include "SimWatch.h"
#include "app/state/GameMode.h"
#include "app/state/GameState.h"
#include "enemy/EnemyTask.h"
#include "player/PlayerGeometry.h"

namespace YMB {
namespace {

using Testing::LiveTasks;
using Testing::PlayWatching;

class SimCrusherTest : public Testing::SimFixture {
 protected:
  Sim::Options crushRun() const {
    Sim::Options given = sampleStage(2, "stage2-crush-kind0.txt");
    given.startPoint = "p3";
    given.playerKind = 0;
    return given;
  }
};

constexpr int kCrusher = 32700;

TEST_F(SimCrusherTest, APlayerStandingUnderTheCrusherIsCrushedWhereItStands) {
  struct Look {
    long long frame = -1;
    Square crusher{};
    Square player{};
    int life = 0;
  };
  Look beforeSlam;  // the last frame the crusher hung still over the living player
  Look crushed;     // the frame the player's life ran out
  int lowestCrusherBottom = 0;
  bool sawStand = false;
  long long frame = 0;
  const Sim::Outcome outcome = PlayWatching(crushRun(), err, [&](TaskSystem::Impl& world) {
    ++frame;
    const PlayerRecord& player = State().player.record;
    const std::vector<EnemyTask*> found =
        LiveTasks<EnemyTask>(world, [](const EnemyTask& e) { return e.c_num == kCrusher; });
    if (found.empty()) return;
    const Look look{frame, found.front()->hitRect(), PlayerGeometry::HitRect(player), player.life};
    if (crushed.frame < 0 && look.life > 0) {
      // Standing under it: the player's box lies within the crusher's columns.
      if (look.player.x1 >= look.crusher.x1 && look.player.x2 <= look.crusher.x2 &&
          State().stage.gameMode == GameMode::Play)
        sawStand = true;
      if (found.front()->c_vy == 0.0) beforeSlam = look;
      lowestCrusherBottom = std::max(lowestCrusherBottom, look.crusher.y2);
    }
    if (crushed.frame < 0 && look.life <= 0) crushed = look;
  });
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_TRUE(sawStand);
  ASSERT_GE(crushed.frame, 0) << "the crusher slammed through the player";
  // The crusher came down from above the player's head onto it; the player
  // was not pushed down into the block but crushed standing on it.
  EXPECT_LE(beforeSlam.crusher.y2, beforeSlam.player.y1);
  EXPECT_GT(crushed.crusher.y2, crushed.player.y1);
  EXPECT_EQ(crushed.player.y2, beforeSlam.player.y2);
  // The stage starts again with a life fewer, the player whole.
  EXPECT_EQ(outcome.lives, 1);
  EXPECT_EQ(outcome.life, 28);
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
}

TEST_F(SimCrusherTest, TheCrushRepeatsFrameByFrameAtEveryDrawInterval) {
  const Sim::Outcome outcome = runRepeated(crushRun());
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_EQ(outcome.endReason, "input");
}

}  // namespace
}  // namespace YMB
