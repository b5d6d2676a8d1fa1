// The view in the closed boss room of stage 8: the room is one
// screen between the shutter the player came through and the wall behind
// the boss door, and the view must hold still on it. A view that followed
// the player past the far wall, walked back, would let the player leave
// through the screen's edge, and leaving the room unloads its boss.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "SimFixture.h"
#include "app/scene/SceneId.h"

namespace YMB {
namespace {

constexpr std::uint32_t kLeft = 3u;
constexpr std::uint32_t kJumpRight = (3u << 8) | (3u << 2);
// The boss room's first column is the shutter's, its last the far wall's; a
// player at the far wall stands this far in.
constexpr int kShutterRight = 21 * 32;
constexpr int kAtFarWall = 1186;

// The player's x on a digest line.
int PlayerX(const std::string& line) {
  std::istringstream fields(line);
  long long frame = 0;
  int scene = 0;
  int x = 0;
  fields >> frame >> scene >> x;
  return x;
}

using SimBossRoomViewTest = Testing::SimFixture;

// Started in the boss room, the player waits out the boss's entry and its
// gauge, jumps its way right to the far wall, and walks back.
TEST_F(SimBossRoomViewTest, AWalkToTheFarWallAndBackEndsAtTheShutterWithTheBossThere) {
  // Stage 6's room joins once its map ends in the stop too.
  for (int stage : {8}) {
    SCOPED_TRACE(stage);
    Sim::Options walk = options();
    walk.stage = stage;
    walk.startPoint = "pb";
    walk.buttonsFile = buttons({{0, 600}, {kJumpRight, 12 * 40}, {kLeft, 300}});
    const Sim::Outcome outcome = run(walk);
    ASSERT_EQ(outcome.exitCode, 0) << err.str();
    ASSERT_FALSE(outcome.digests.empty());
    EXPECT_GE(outcome.bossPhase, 50);
    int furthest = 0;
    for (const std::string& line : outcome.digests) furthest = std::max(furthest, PlayerX(line));
    EXPECT_EQ(furthest, kAtFarWall);
    // Back at the shutter, still in the room, and the boss is there.
    const int back = PlayerX(outcome.digests.back());
    EXPECT_GE(back, kShutterRight - 48);
    EXPECT_LT(back, kShutterRight);
    EXPECT_EQ(outcome.lastScene, ToInt(SceneId::MainScene));
    EXPECT_GT(outcome.life, 0);
    EXPECT_EQ(outcome.bossLife, 28);
  }
}

}  // namespace
}  // namespace YMB
