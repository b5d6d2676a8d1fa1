// Trial room 111 played from its buttons file: weapon 10's flying sled
// carrying its rider into the slab that hangs from the ceiling, low enough to
// stop the rider but not the sled.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "SimWatch.h"
#include "app/state/GameState.h"
#include "enemy/EnemyStatic.h"
#include "enemy/EnemyWalking.h"
#include "player/PlayerGeometry.h"

namespace YMB {
namespace {

using Testing::LiveTasks;
using Testing::PlayWatching;

class SimSledTrialTest : public Testing::SimFixture {
 protected:
  Sim::Options room() const {
    Sim::Options given = sampleStage(111, "room111-sled-kind0.txt");
    given.playerKind = 0;
    return given;
  }
};

constexpr int kSled = 3910;
// The slab's left face and right side, in world pixels: columns 16 and 17.
constexpr int kSlabFace = 16 * 32;
constexpr int kSlabRight = 18 * 32;
// The floor: row 13.
constexpr int kFloor = 13 * 32;
// The sled's top speed: what one frame's carry moves its rider at most.
constexpr int kTopCarry = 6;

TEST_F(SimSledTrialTest, TheSledBreaksOffWhereTheSlabStopsItsRider) {
  // What the watch saw of the sled and its rider on a frame.
  struct Look {
    Square sled;    // the sled's hit box
    Square player;  // the player's
    bool riding = false;
  };
  int sleds = 0;
  int rideFrames = 0;
  bool sledGone = false;
  Look last;  // the sled's last living frame
  Square after{};  // the player on the run's last frame
  bool landedAfter = false;
  const Sim::Outcome outcome = PlayWatching(room(), err, [&](TaskSystem::Impl& world) {
    const PlayerRecord& player = State().player.record;
    const Square box = PlayerGeometry::HitRect(player);
    const std::vector<EnemyStatic*> found =
        LiveTasks<EnemyStatic>(world, [](const EnemyStatic& e) { return e.c_num == kSled && e.c_life > 0; });
    if (!found.empty()) sleds = std::max(sleds, static_cast<int>(found.size()));
    sledGone = sleds > 0 && found.empty();
    if (sledGone) {
      after = box;
      landedAfter = player.moveState == Player::MoveState::Ground;
    }
    for (const EnemyStatic* sled : found) {
      const Square hit = Enemy::MirroredHitBox(*sled);
      const Square on{sled->sprite.x + hit.x1, sled->sprite.y + hit.y1, sled->sprite.x + hit.x2,
                      sled->sprite.y + hit.y2};
      // Riding: the player's feet on the sled's top while it flies.
      const bool riding = box.x1 < on.x2 && on.x1 < box.x2 && box.y2 == on.y1;
      if (riding && sled->c_status == 2) ++rideFrames;
      last = {on, box, riding};
    }
  });
  EXPECT_EQ(outcome.missingFiles, std::vector<std::string>{}) << err.str();
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  EXPECT_EQ(sleds, 1);
  // The sled carried the player a good way before the slab.
  EXPECT_GE(rideFrames, 20);
  // The slab stopped the rider short of its face and the sled broke off
  // there, its rider still on it: it did not fly on under the slab without
  // it to the room's far wall.
  EXPECT_TRUE(sledGone);
  EXPECT_TRUE(last.riding) << "the rider was off the sled before it broke off";
  EXPECT_LE(last.player.x2, kSlabFace);
  EXPECT_GT(last.player.x2, kSlabFace - kTopCarry);
  EXPECT_LT(last.sled.x1, kSlabFace) << "the sled left its rider at the slab";
  EXPECT_LE(last.sled.x2, kSlabRight);
  // The rider dropped to the floor in front of the slab, unhurt.
  EXPECT_TRUE(landedAfter);
  EXPECT_EQ(after.y2, kFloor);
  EXPECT_EQ(after.x2, last.player.x2);
  EXPECT_EQ(outcome.life, 28);
}

TEST_F(SimSledTrialTest, TheRoomRepeatsFrameByFrameAtEveryDrawInterval) {
  const Sim::Outcome first = runRepeated(room());
  ASSERT_EQ(first.exitCode, 0) << err.str();
  EXPECT_EQ(first.endReason, "input");
}

}  // namespace
}  // namespace YMB
