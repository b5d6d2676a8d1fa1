// Stage 7 of the sample game: the gimmick room crossed, the capsule ridden
// into the ship room, the ship's guardian shot down, the flying ship ridden
// over the high wall, then on through the clock room into the boss room and
// the boss beaten into the stage clear; a run of it repeats frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "app/scene/SceneId.h"

namespace YMB {
namespace {

using SimGimmicksTest = Testing::SimFixture;

// frame scene player_x player_y life game_mode ...
struct GimmickDigest {
  int scene = 0;
  int playerX = 0;
  int playerY = 0;
  int gameMode = 0;
};

GimmickDigest ReadGimmickDigest(const std::string& line) {
  std::istringstream fields(line);
  long long frame = 0;
  int life = 0;
  GimmickDigest digest;
  fields >> frame >> digest.scene >> digest.playerX >> digest.playerY >> life >> digest.gameMode;
  return digest;
}

constexpr int kRightTransition = 8;
// The boss room's far wall: the last column of the 140-column stage.
constexpr int kFarWallX = 139 * 32;
constexpr int kPlayerHitRight = 62;

TEST_F(SimGimmicksTest, TheShipRideLeadsOnToTheBossAndTheClearRepeatingAtEveryDrawInterval) {
  const Sim::Outcome first = runRepeated(sampleStage(7, "stage7-kind0.txt"));
  ASSERT_EQ(first.exitCode, 0) << err.str();
  EXPECT_EQ(first.endReason, "input");
  ASSERT_GT(first.digests.size(), 3000u);
  // Standing still on the flying ship's deck, the player goes 16 pixels right
  // and up with it every frame.
  int ride = 0;
  int longestRide = 0;
  std::size_t rideEnd = 0;
  GimmickDigest last;
  for (std::size_t k = 0; k < first.digests.size(); ++k) {
    const GimmickDigest digest = ReadGimmickDigest(first.digests[k]);
    ride = digest.playerX - last.playerX == 16 && digest.playerY < last.playerY ? ride + 1 : 0;
    if (ride > longestRide) {
      longestRide = ride;
      rideEnd = k;
    }
    last = digest;
  }
  EXPECT_GE(longestRide, 30) << "the ship carries the player over the high wall";
  // After the ride the view still meets the rooms' scroll stops: walking on,
  // the screen scrolls right into the clock room, then into the boss room.
  int transitionsAfterRide = 0;
  int lastMode = 0;
  for (std::size_t k = rideEnd; k < first.digests.size(); ++k) {
    const GimmickDigest digest = ReadGimmickDigest(first.digests[k]);
    if (digest.scene != ToInt(SceneId::MainScene)) continue;
    if (digest.gameMode == kRightTransition && lastMode != kRightTransition) ++transitionsAfterRide;
    lastMode = digest.gameMode;
    // The boss room ends the stage: no one walks out of the map.
    EXPECT_LE(digest.playerX + kPlayerHitRight, kFarWallX) << first.digests[k];
  }
  EXPECT_EQ(transitionsAfterRide, 2);
  // The boss falls to charged attacks and the stage clears, untouched.
  EXPECT_TRUE(first.bossDefeated);
  EXPECT_TRUE(first.stageCleared);
  EXPECT_EQ(first.life, 28);
  EXPECT_EQ(first.scenesEntered,
            (std::vector<int>{ToInt(SceneId::MainScene), ToInt(SceneId::GetScene), ToInt(SceneId::ClearScene)}));
  EXPECT_EQ(first.lastScene, ToInt(SceneId::ClearScene));
}

}  // namespace
}  // namespace YMB
