// Trial room 107 played from its buttons file: the refill that drops into
// the pool and splashes, and the icemaker's stones, which freeze in mid-air
// in their own ice, harmless while frozen, and fly on when they thaw. A
// stone keeps no script instance: its ice holds all the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "SimWatch.h"
#include "effect/ParticleStatic.h"
#include "enemy/EnemyTask.h"
#include "enemy/shot/EnemyShotTask.h"
#include "player/item/ItemTask.h"

namespace YMB {
namespace {

using Testing::LiveTasks;
using Testing::PlayWatching;

constexpr int kPoolRefill = 130;
constexpr int kPoolSplash = 35;
constexpr int kPoolSplashDrops = 50;
constexpr int kPoolStone = 31071;
constexpr int kPoolIceBlock = 39010;
constexpr int kPoolStoneAttack = 2;
constexpr double kPoolWaterGravity = 0.23;
// The pool's surface and its floor, in world pixels.
constexpr int kPoolSurfaceY = 9 * 32;
constexpr int kPoolFloorY = 13 * 32;

class SimPoolRoomTest : public Testing::SimFixture {
 protected:
  Sim::Options pool() const {
    Sim::Options given = sampleStage(107, "room107-pool-kind0.txt");
    given.playerKind = 0;
    return given;
  }
};

TEST_F(SimPoolRoomTest, TheRefillSplashesAsItDropsIntoThePool) {
  int highestBottom = 1 << 20;
  int restingBottom = -1;
  int framesBeforeWater = 0;
  int splashDropsAtEntry = -1;
  int splashNearSurface = 0;
  const Sim::Outcome outcome = PlayWatching(pool(), err, [&](TaskSystem::Impl& world) {
    const std::vector<ItemTask*> refills =
        LiveTasks<ItemTask>(world, [](const ItemTask& item) { return item.c_num == kPoolRefill; });
    if (refills.empty()) return;
    const ItemTask& refill = *refills.front();
    const int bottom = refill.sprite.y + refill.c_hit_d;
    highestBottom = std::min(highestBottom, bottom);
    if (refill.c_gravity != kPoolWaterGravity) {
      ++framesBeforeWater;
      return;
    }
    restingBottom = bottom;
    if (splashDropsAtEntry >= 0) return;
    // The frame it met the water: the splash, from the refill, at the surface.
    const std::vector<ParticleStatic*> drops = LiveTasks<ParticleStatic>(world, [&](const ParticleStatic& p) {
      return p.c_num == kPoolSplash && ITask::getParent(p) == &refill;
    });
    splashDropsAtEntry = static_cast<int>(drops.size());
    for (const ParticleStatic* drop : drops)
      if (std::abs(drop->sprite.y + drop->sprite.sizeY / 2 - kPoolSurfaceY) <= 48) ++splashNearSurface;
  });
  EXPECT_EQ(outcome.missingFiles, std::vector<std::string>{}) << err.str();
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  // It hung over the pool, fell for some frames and met the water there.
  EXPECT_LT(highestBottom, kPoolSurfaceY);
  EXPECT_GT(framesBeforeWater, 5);
  EXPECT_EQ(splashDropsAtEntry, kPoolSplashDrops);
  EXPECT_GT(splashNearSurface, kPoolSplashDrops / 2);
  // Slowed by the water, it sank to the pool's floor.
  EXPECT_EQ(restingBottom, kPoolFloorY);
  EXPECT_EQ(outcome.life, 28);
}

TEST_F(SimPoolRoomTest, AStoneFreezesInItsIceHarmlessAndFliesOnWhenItThaws) {
  const EnemyShotTask* watched = nullptr;
  // The first stone itself: a later stone may be made where it lay in
  // memory once it is gone, and must not be taken for it.
  std::weak_ptr<ITask> watchedTask;
  int lastX = 0;
  int frozenFrames = 0;
  int movesWhileFrozen = 0;
  int framesWithoutIce = 0;
  int framesWithAnInstance = 0;
  int harmfulWhileFrozen = 0;
  int thawedFrames = 0;
  int movesAfterThaw = 0;
  int harmlessAfterThaw = 0;
  int iceAfterThaw = 0;
  const Sim::Outcome outcome = PlayWatching(pool(), err, [&](TaskSystem::Impl& world) {
    const std::vector<EnemyShotTask*> stones =
        LiveTasks<EnemyShotTask>(world, [](const EnemyShotTask& s) { return s.c_num == kPoolStone; });
    if (watched == nullptr && !stones.empty()) {
      watched = stones.front();
      watchedTask = watched->self();
    }
    if (watched == nullptr || watchedTask.expired() || std::find(stones.begin(), stones.end(), watched) == stones.end())
      return;
    const EnemyShotTask& stone = *watched;
    const std::vector<EnemyTask*> ice = LiveTasks<EnemyTask>(world, [&](const EnemyTask& e) {
      return e.c_num == kPoolIceBlock && ITask::getParent(e) == &stone;
    });
    if (!stone.scriptValue.is_null()) ++framesWithAnInstance;
    if (stone.c_frozen) {
      if (frozenFrames > 0 && stone.sprite.x != lastX) ++movesWhileFrozen;
      if (ice.empty()) ++framesWithoutIce;
      if (stone.c_attack != 0 || !stone.c_StrongF) ++harmfulWhileFrozen;
      ++frozenFrames;
    } else if (frozenFrames > 0) {
      if (thawedFrames > 0 && stone.sprite.x < lastX) ++movesAfterThaw;
      if (stone.c_attack != kPoolStoneAttack || stone.c_StrongF) ++harmlessAfterThaw;
      if (thawedFrames > 1 && !ice.empty()) ++iceAfterThaw;
      ++thawedFrames;
    }
    lastX = stone.sprite.x;
  });
  EXPECT_EQ(outcome.missingFiles, std::vector<std::string>{}) << err.str();
  // The block's picture was loaded with the room: no line names a task made
  // without its pictures.
  EXPECT_EQ(err.str().find("noteTaskMadeInPlay"), std::string::npos) << err.str();
  ASSERT_NE(watched, nullptr) << "no stone was thrown";
  // The stone keeps no script instance, as most scripts: its block asks the
  // freeze itself, not the stone's script value.
  EXPECT_EQ(framesWithAnInstance, 0);
  // A second and a half in the ice, still, with the block over it; its
  // hurt taken away meanwhile.
  EXPECT_NEAR(frozenFrames, 90, 2);
  EXPECT_EQ(movesWhileFrozen, 0);
  EXPECT_EQ(framesWithoutIce, 0);
  EXPECT_EQ(harmfulWhileFrozen, 0);
  // Thawed, it has its hurt back and flies on; the block is gone.
  EXPECT_GT(thawedFrames, 30);
  EXPECT_GE(movesAfterThaw, thawedFrames - 2);
  EXPECT_EQ(harmlessAfterThaw, 0);
  EXPECT_EQ(iceAfterThaw, 0);
  // Over the player's head all the way.
  EXPECT_EQ(outcome.life, 28);
}

TEST_F(SimPoolRoomTest, TheRoomRepeatsFrameByFrameAtEveryDrawInterval) {
  const Sim::Outcome first = runRepeated(pool());
  ASSERT_EQ(first.exitCode, 0) << err.str();
  EXPECT_EQ(first.endReason, "input");
  for (const char* line : {"icemaker: throws stone 1", "stone 1: freezes at x=", "stone 1: thaws at x=",
                           "stone 1: leaves the view", "icemaker: throws stone 2"})
    EXPECT_NE(out.str().find(line), std::string::npos) << line << "\n" << out.str();
}

}  // namespace
}  // namespace YMB
