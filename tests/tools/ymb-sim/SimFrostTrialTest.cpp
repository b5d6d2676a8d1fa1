// Trial room 110 played from its buttons files: weapon 9's rising platform
// carrying the player up to the low hall's slab, and the frost beast bitten
// by its own ice while it stands frozen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimFixture.h"
#include "SimWatch.h"
#include "app/state/GameState.h"
#include "enemy/EnemyStatic.h"
#include "enemy/EnemyTask.h"

namespace YMB {
namespace {

using Testing::LiveTasks;
using Testing::PlayWatching;

class SimFrostTrialTest : public Testing::SimFixture {
 protected:
  Sim::Options room(const char* file, const char* point) const {
    Sim::Options given = sampleStage(110, file);
    given.startPoint = point;
    given.playerKind = 0;
    return given;
  }
};

constexpr int kRiser = 3900;
constexpr int kFrostBeast = 40500;
// The frames the platform rises when nothing stops it.
constexpr int kRiserFrames = 200;
// The slab's underside, in world pixels: rows 6 and 7 of the map.
constexpr int kSlabBottom = 8 * 32;
// The low hall's floor: row 13.
constexpr int kHallFloor = 13 * 32;

TEST_F(SimFrostTrialTest, TheRisingPlatformCarriesItsRiderUpToTheSlabAndBreaksOffThere) {
  // What the watch saw of the platform and its rider on a frame.
  struct Look {
    int count = -1;  // the platform's frames risen
    int top = 0;     // its hit box's top and bottom
    int bottom = 0;
    int feet = 0;  // the player's hit box's bottom and top
    int head = 0;
  };
  int risers = 0;
  double lowestRide = -1.0;
  double highestRide = 1e9;
  int highestHitTop = 1 << 20;
  bool riserGone = false;
  bool fellThrough = false;
  Look last;  // the platform's last living frame
  Look after;  // the last frame of the run
  bool landedAfter = true;
  const Sim::Outcome outcome = PlayWatching(room("room110-riser-kind0.txt", "p1"), err, [&](TaskSystem::Impl& world) {
    const PlayerRecord& player = State().player.record;
    const int feet = static_cast<int>(player.y) + player.hitBottom;
    const int head = static_cast<int>(player.y) + player.hitTop;
    const std::vector<EnemyStatic*> found =
        LiveTasks<EnemyStatic>(world, [](const EnemyStatic& e) { return e.c_num == kRiser && e.c_life > 0; });
    if (!found.empty()) risers = std::max(risers, static_cast<int>(found.size()));
    riserGone = risers > 0 && found.empty();
    if (riserGone) {
      after = {.feet = feet, .head = head};
      // Once the platform is gone the player stands on the floor.
      landedAfter = player.moveState == Player::MoveState::Ground;
    }
    for (const EnemyStatic* riser : found) {
      const int top = riser->sprite.y + riser->c_hit_u;
      const int bottom = riser->sprite.y + riser->c_hit_d;
      last = {riser->c_count, top, bottom, feet, head};
      // Once ridden, a rider under the platform's bottom fell through it.
      if (lowestRide >= 0.0 && feet > bottom) fellThrough = true;
      // Riding: the player's feet on the platform's top.
      if (feet < top || feet > bottom) continue;
      if (lowestRide < 0.0) lowestRide = player.y;
      highestRide = std::min(highestRide, player.y);
      highestHitTop = std::min(highestHitTop, head);
    }
  });
  EXPECT_EQ(outcome.missingFiles, std::vector<std::string>{}) << err.str();
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  EXPECT_EQ(risers, 1);
  ASSERT_GE(lowestRide, 0.0) << "the player never rode the platform";
  // It rose half a pixel a frame under its rider, up to the slab, whose
  // underside stopped the rider's head: never inside the rock.
  EXPECT_GE(lowestRide - highestRide, 40.0);
  EXPECT_EQ(highestHitTop, kSlabBottom);
  // The slab pressed the rider and the platform broke off there, well short
  // of its two hundred frames, its rider still on it, head under the rock.
  EXPECT_TRUE(riserGone);
  EXPECT_FALSE(fellThrough) << "the platform rose on past its rider";
  EXPECT_LT(last.count, kRiserFrames);
  EXPECT_EQ(last.head, kSlabBottom);
  EXPECT_GE(last.feet, last.top);
  EXPECT_LE(last.feet, last.top + 1) << "the rider is not on the platform's top as it breaks off";
  // It dropped back to the floor, unhurt.
  EXPECT_TRUE(landedAfter);
  EXPECT_EQ(after.feet, kHallFloor);
  EXPECT_EQ(outcome.life, 28);
}

TEST_F(SimFrostTrialTest, TheFrostBitesTheBeastWhileItIsFrozen) {
  int lastLife = -1;
  int frostBites = 0;
  int shotsTaken = 0;
  bool gone = false;
  const Sim::Outcome outcome = PlayWatching(room("room110-frost-kind0.txt", "p2"), err, [&](TaskSystem::Impl& world) {
    const std::vector<EnemyTask*> found =
        LiveTasks<EnemyTask>(world, [](const EnemyTask& e) { return e.c_num == kFrostBeast && e.c_life > 0; });
    gone = lastLife >= 0 && found.empty();
    for (const EnemyTask* beast : found) {
      if (lastLife >= 0 && beast->c_life < lastLife) {
        // Frozen, no shot can touch it: what it lost, the ice took, two
        // points a time.
        if (beast->c_frozen) {
          EXPECT_EQ(lastLife - beast->c_life, 2);
          ++frostBites;
        } else {
          ++shotsTaken;
        }
      }
      lastLife = beast->c_life;
    }
  });
  EXPECT_EQ(outcome.missingFiles, std::vector<std::string>{}) << err.str();
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  // Its ice block's picture was loaded with the room (its header names it).
  EXPECT_EQ(err.str().find("noteTaskMadeInPlay"), std::string::npos) << err.str();
  // Twelve points of life: three shots froze it, the ice took the rest.
  EXPECT_EQ(shotsTaken, 3);
  EXPECT_GE(frostBites, 4);
  EXPECT_TRUE(gone);
  EXPECT_EQ(outcome.life, 28);
}

TEST_F(SimFrostTrialTest, TheRoomsRepeatFrameByFrameAtEveryDrawInterval) {
  for (const auto& [file, point] : {std::pair{"room110-riser-kind0.txt", "p1"}, {"room110-frost-kind0.txt", "p2"}}) {
    const Sim::Outcome first = runRepeated(room(file, point));
    ASSERT_EQ(first.exitCode, 0) << err.str();
    EXPECT_EQ(first.endReason, "input") << file;
  }
  // The beast tells each freeze and thaw.
  for (const char* line : {"frost beast: hit at life 11, freezes over", "frost beast: thaws at life 7",
                           "frost beast: hit at life 1, freezes over"})
    EXPECT_NE(out.str().find(line), std::string::npos) << out.str();
}

}  // namespace
}  // namespace YMB
