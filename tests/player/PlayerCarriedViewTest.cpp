// The view while a set piece carries the player: the vertical follow held,
// and a locked screen moved by the automatic scroll speeds until a stop.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "player/PlayerRoutines.h"
#include "world/StageData.h"

namespace YMB {
namespace {

class PlayerCarriedViewTest : public Testing::PlayerFixture {
 protected:
  Stage::DrawValues& view() { return State().stage.drawValues; }
};

TEST_F(PlayerCarriedViewTest, AHeldVerticalFollowLeavesTheViewWhereItIs) {
  makePlayer(0, 200, 300);
  StageData& stage = world.stageData();
  stage.setVerticalSection(true);
  for (const bool held : {false, true}) {
    view().scrollY = 0;
    record().y = 300;
    stage.verticalFollowHeldF = held;
    Player::ScrollFollowDown(world, 310);
    EXPECT_EQ(record().y, 310);
    EXPECT_EQ(view().scrollY, held ? 0 : -10) << (held ? "held" : "free");
  }
}

TEST_F(PlayerCarriedViewTest, ALockedScreenScrollsByTheAutomaticSpeedsUntilAStop) {
  PlayerTask* player = makePlayer(0, 200, 100);
  ASSERT_NE(player, nullptr);
  StageData& stage = world.stageData();
  stage.screenLock = true;
  stage.autoScrollX = 16;
  Player::UpdateScreenLock(world, *player);
  EXPECT_EQ(view().scrollX, -16.0);
  Player::UpdateScreenLock(world, *player);
  EXPECT_EQ(view().scrollX, -32.0);
  // A scroll stop in the column beyond the leading edge, above the view.
  view().scrollY = -80;
  setCell(21, 1, 101);
  Player::UpdateScreenLock(world, *player);
  EXPECT_EQ(stage.autoScrollX, 0);
  EXPECT_EQ(static_cast<int>(view().scrollX) % 32, 0) << "aligned to the grid";
  stage.screenLock = false;
  stage.autoScrollX = 16;
  const double before = view().scrollX;
  record().x = 200 - view().scrollX;
  Player::UpdateScreenLock(world, *player);
  EXPECT_EQ(view().scrollX, before) << "an unlocked screen follows the player alone";
}

}  // namespace
}  // namespace YMB
