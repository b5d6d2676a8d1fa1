// Trial room 109 played from its buttons file: the second player kind's
// thrown blade clinging to the hanging block and running round it, then,
// when the block crumbles away under it, falling to the floor and running
// along the floor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimFixture.h"
#include "SimWatch.h"
#include "enemy/EnemyTask.h"
#include "player/shot/PlayerShotStatic.h"

namespace YMB {
namespace {

using Testing::LiveTasks;
using Testing::PlayWatching;

constexpr int kCrumbleBlade = 1;
constexpr int kCrumbleBlock = 31090;
constexpr int kBladeFlying = 1;
constexpr int kBladeCrawling = 2;
constexpr int kBladeOnFloor = 1;  // c_org: the surface below
// The block's box and the floor's top, in world pixels.
constexpr int kCrumbleBlockLeft = 13 * 32;
constexpr int kCrumbleBlockRight = kCrumbleBlockLeft + 64;
constexpr int kCrumbleBlockTop = 10 * 32;
constexpr int kCrumbleBlockBottom = kCrumbleBlockTop + 64;
constexpr int kCrumbleFloorY = 13 * 32;

class SimCrumbleRoomTest : public Testing::SimFixture {
 protected:
  Sim::Options crumble() const {
    Sim::Options given = sampleStage(109, "room109-crumble-kind2.txt");
    given.playerKind = 2;
    return given;
  }
};

// Which stretch of the blade's life a frame falls in.
enum class Stretch { BeforeBlock, OnBlock, Falling, OnFloor };

TEST_F(SimCrumbleRoomTest, TheBladeFallsOffTheCrumblingBlockAndRunsAlongTheFloor) {
  Stretch stretch = Stretch::BeforeBlock;
  int blockFrames = 0;
  int blockGoneFrame = -1;
  int frame = 0;
  int onBlockFrames = 0;
  int offTheBlock = 0;
  int fallingFrames = 0;
  int lastY = 0;
  int climbsWhileFalling = 0;
  int floorFrames = 0;
  int offTheFloor = 0;
  std::vector<int> floorXs;
  const Sim::Outcome outcome = PlayWatching(crumble(), err, [&](TaskSystem::Impl& world) {
    ++frame;
    const bool block =
        !LiveTasks<EnemyTask>(world, [](const EnemyTask& e) { return e.c_num == kCrumbleBlock && e.c_life > 0; })
             .empty();
    if (block) ++blockFrames;
    if (!block && blockFrames > 0 && blockGoneFrame < 0) blockGoneFrame = frame;
    const std::vector<PlayerShotStatic*> blades =
        LiveTasks<PlayerShotStatic>(world, [](const PlayerShotStatic& s) { return s.c_num == kCrumbleBlade; });
    if (blades.empty()) return;
    const PlayerShotStatic& blade = *blades.front();
    const Square hit = blade.hitRect();
    // The blade's hit box one pixel grown touches the block's box.
    const bool atBlock = hit.x2 >= kCrumbleBlockLeft - 1 && hit.x1 <= kCrumbleBlockRight + 1 &&
                         hit.y2 >= kCrumbleBlockTop - 1 && hit.y1 <= kCrumbleBlockBottom + 1;
    switch (stretch) {
      case Stretch::BeforeBlock:
        if (blade.c_status == kBladeCrawling) stretch = Stretch::OnBlock;
        break;
      case Stretch::OnBlock:
        if (blade.c_status == kBladeFlying) {
          stretch = Stretch::Falling;
        } else {
          ++onBlockFrames;
          if (!atBlock) ++offTheBlock;
        }
        break;
      case Stretch::Falling:
        if (blade.c_status == kBladeCrawling) {
          stretch = Stretch::OnFloor;
        } else {
          ++fallingFrames;
          if (blade.sprite.y < lastY) ++climbsWhileFalling;
        }
        break;
      case Stretch::OnFloor:
        // Along the floor, until it meets the room's wall and turns up it.
        if (blade.c_org != kBladeOnFloor) break;
        ++floorFrames;
        if (hit.y2 != kCrumbleFloorY) ++offTheFloor;
        floorXs.push_back(blade.sprite.x);
        break;
    }
    if (stretch == Stretch::Falling && fallingFrames == 0) {
      // The frame it let go: the block had just crumbled.
      EXPECT_FALSE(block);
      EXPECT_LE(frame - blockGoneFrame, 1);
    }
    lastY = blade.sprite.y;
  });
  EXPECT_EQ(outcome.missingFiles, std::vector<std::string>{}) << err.str();
  EXPECT_EQ(outcome.loadErrors, std::vector<std::string>{});
  // It ran round the block for a while, never leaving it.
  EXPECT_GT(onBlockFrames, 30);
  EXPECT_EQ(offTheBlock, 0);
  // The block crumbled; the blade fell, only down, onto the floor.
  EXPECT_GT(blockGoneFrame, 0);
  EXPECT_GT(fallingFrames, 3);
  EXPECT_EQ(climbsWhileFalling, 0);
  // And ran along the floor, on it.
  EXPECT_GT(floorFrames, 10);
  EXPECT_EQ(offTheFloor, 0);
  ASSERT_FALSE(floorXs.empty());
  EXPECT_NE(floorXs.front(), floorXs.back());
  EXPECT_EQ(outcome.life, 28);
}

TEST_F(SimCrumbleRoomTest, TheRoomRepeatsFrameByFrameAtEveryDrawInterval) {
  const Sim::Outcome first = runRepeated(crumble());
  ASSERT_EQ(first.exitCode, 0) << err.str();
  EXPECT_EQ(first.endReason, "input");
  EXPECT_NE(out.str().find("block: crumbles away"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace YMB
