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
// The slab's underside, in world pixels: rows 6 and 7 of the map.
constexpr int kSlabBottom = 8 * 32;

TEST_F(SimFrostTrialTest, TheRisingPlatformCarriesItsRiderUpToTheSlab) {
  int risers = 0;
  double lowestRide = -1.0;
  double highestRide = 1e9;
  int highestHitTop = 1 << 20;
  bool riserGone = false;
  const Sim::Outcome outcome = PlayWatching(room("room110-riser-kind0.txt", "p1"), err, [&](TaskSystem::Impl& world) {
    const PlayerRecord& player = State().player.record;
    const std::vector<EnemyStatic*> found =
        LiveTasks<EnemyStatic>(world, [](const EnemyStatic& e) { return e.c_num == kRiser && e.c_life > 0; });
    if (!found.empty()) risers = std::max(risers, static_cast<int>(found.size()));
    riserGone = risers > 0 && found.empty();
    for (const EnemyStatic* riser : found) {
      // Riding: the player's feet on the platform's top.
      const int feet = static_cast<int>(player.y) + player.hitBottom;
      if (feet < riser->sprite.y + riser->c_hit_u || feet > riser->sprite.y + riser->c_hit_d) continue;
      if (lowestRide < 0.0) lowestRide = player.y;
      highestRide = std::min(highestRide, player.y);
      highestHitTop = std::min(highestHitTop, static_cast<int>(player.y) + player.hitTop);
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
  // Its two hundred frames over, it is gone, and the player is unhurt.
  EXPECT_TRUE(riserGone);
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
