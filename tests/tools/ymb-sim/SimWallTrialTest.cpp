// Trial room 93 played from its buttons files: moving walls pressing a
// player who stands still against the rock. The press squeezes the player
// onto its top, hurt, carries it over the pit and sinks with it onto the
// needles; the block that reads as outside the map squeezes the player out
// past itself, unhurt.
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

constexpr int kWallRoom = 93;
constexpr int kPress = 39300;
constexpr int kOutsideBlock = 39310;
// The pillar's right side in each room, and the press room's pit.
constexpr int kPressPillarRight = 5 * 32;
constexpr int kOutsidePillarRight = 45 * 32;
constexpr int kPitLeft = 15 * 32;
constexpr int kPitRight = 19 * 32;
constexpr int kNeedleTop = 14 * 32;

class SimWallTrialTest : public Testing::SimFixture {
 protected:
  Sim::Options room(const std::string& file, const std::string& point) const {
    Sim::Options given = sampleStage(kWallRoom, file);
    given.startPoint = point;
    given.playerKind = 0;
    return given;
  }
};

// The wall of `kind` and the player on one frame.
struct Look {
  bool seen = false;
  Square wall{};
  Square player{};
  int life = 0;
};

Look LookAt(TaskSystem::Impl& world, int kind) {
  Look look;
  const std::vector<EnemyTask*> found = LiveTasks<EnemyTask>(world, [&](const EnemyTask& e) { return e.c_num == kind; });
  if (found.empty() || State().stage.gameMode != GameMode::Play) return look;
  look.seen = true;
  look.wall = found.front()->hitRect();
  look.player = PlayerGeometry::HitRect(State().player.record);
  look.life = State().player.record.life;
  return look;
}

TEST_F(SimWallTrialTest, ThePressSqueezesThePlayerOntoItsTopAndSinksItOntoTheNeedles) {
  int pushedLeftFrames = 0;
  Look squeezed;     // the first frame the player was hurt
  int riddenRight = 0;  // frames the player rode the press to the right
  Look lastAlive;
  Look died;
  Look previous;
  const Sim::Outcome outcome = PlayWatching(room("room93-press-kind0.txt", "p1"), err, [&](TaskSystem::Impl& world) {
    const Look now = LookAt(world, kPress);
    if (now.seen && previous.seen && died.life == 0 && !died.seen) {
      if (now.life == 28 && now.player.x1 < previous.player.x1 && now.wall.x1 < previous.wall.x1 &&
          now.player.x2 <= now.wall.x1 + 2)
        ++pushedLeftFrames;
      if (!squeezed.seen && now.life < 28) squeezed = now;
      if (squeezed.seen && now.life > 0 && now.player.y2 == now.wall.y1 && now.wall.x1 > previous.wall.x1 &&
          now.player.x1 > previous.player.x1)
        ++riddenRight;
      if (now.life > 0) lastAlive = now;
      if (now.life <= 0) died = now;
    }
    previous = now;
  });
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  // Pushed along the floor to the pillar, never into it.
  EXPECT_GT(pushedLeftFrames, 40);
  ASSERT_TRUE(squeezed.seen);
  EXPECT_EQ(squeezed.life, 24);
  EXPECT_GE(squeezed.player.x1, kPressPillarRight);
  EXPECT_EQ(squeezed.player.y2, squeezed.wall.y1);  // set on the press's top
  EXPECT_GT(riddenRight, 300);
  // It sank with the press into the pit, onto the needles at its foot.
  ASSERT_TRUE(died.seen);
  EXPECT_GE(died.player.x1, kPitLeft);
  EXPECT_LE(died.player.x2, kPitRight);
  EXPECT_GT(died.player.y2, kNeedleTop);
  EXPECT_EQ(lastAlive.player.y2, lastAlive.wall.y1);
  EXPECT_EQ(outcome.lives, 1);
}

TEST_F(SimWallTrialTest, TheOutsideBlockSqueezesThePlayerOutPastItselfUnhurt) {
  int pushedLeftFrames = 0;
  Look before;  // the last frame the player stood left of the block
  Look after;   // the first frame it stood past it
  int pushedHomeFrames = 0;
  int lowestLife = 28;
  Look previous;
  const Sim::Outcome outcome =
      PlayWatching(room("room93-outside-kind0.txt", "p2"), err, [&](TaskSystem::Impl& world) {
        const Look now = LookAt(world, kOutsideBlock);
        if (now.seen && previous.seen) {
          lowestLife = std::min(lowestLife, now.life);
          const bool left = now.player.x2 <= now.wall.x1 + 2;
          if (left && now.player.x1 < previous.player.x1 && now.wall.x1 < previous.wall.x1) ++pushedLeftFrames;
          if (left) before = now;
          if (!after.seen && now.player.x1 >= now.wall.x2) after = now;
          if (after.seen && now.player.x1 > previous.player.x1 && now.wall.x1 > previous.wall.x1) ++pushedHomeFrames;
        }
        previous = now;
      });
  ASSERT_EQ(outcome.exitCode, 0) << err.str();
  EXPECT_GT(pushedLeftFrames, 40);
  // Pressed against the pillar until the gap was narrower than the player,
  // then out past the block in one frame.
  EXPECT_GE(before.player.x1, kOutsidePillarRight);
  ASSERT_TRUE(after.seen);
  EXPECT_LT(after.wall.x1 - kOutsidePillarRight, before.player.x2 - before.player.x1);
  EXPECT_EQ(after.player.y2, before.player.y2);
  EXPECT_GT(pushedHomeFrames, 40);
  EXPECT_EQ(lowestLife, 28);
  EXPECT_EQ(outcome.lives, 2);
}

TEST_F(SimWallTrialTest, TheRoomsRepeatFrameByFrameAtEveryDrawInterval) {
  for (const auto& [file, point] : {std::pair{"room93-press-kind0.txt", "p1"}, std::pair{"room93-outside-kind0.txt", "p2"}}) {
    SCOPED_TRACE(file);
    const Sim::Outcome outcome = runRepeated(room(file, point));
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    EXPECT_EQ(outcome.endReason, "input");
  }
}

}  // namespace
}  // namespace YMB
