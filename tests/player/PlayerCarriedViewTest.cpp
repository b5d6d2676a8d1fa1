// The view while a set piece carries the player: the vertical follow held,
// and a locked screen moved by the automatic scroll speeds until a stop.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerFixture.h"
#include "app/input/InputButtons.h"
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

// The opening played in a stage: while its director lives the view and the
// player stay where it puts them, left of the map's edge included.
class PlayerDirectedViewTest : public Testing::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    fillRow(kFloorRow, 0, kWidth - 1, 1);
  }
  // A stand-in for the director, owned by the world alone.
  ITask& direct() {
    auto director = add("director", 22);
    world.stageData().viewDirector = director;
    return *director;
  }
  void endDirection(ITask& director) {
    director.kill(world);
    world.container().sweep();
  }
  Stage::DrawValues& view() { return State().stage.drawValues; }
};

TEST_F(PlayerDirectedViewTest, TheViewStaysBeyondTheMapsEdgeWhileDirected) {
  makePlayer(0, 200, kStandY);
  ITask& director = direct();
  view().scrollX = 100.0;
  for (int frame = 0; frame < 5; ++frame) this->frame();
  EXPECT_EQ(view().scrollX, 100.0);
  ASSERT_TRUE(world.stageData().viewDirected());
  // Once the director is gone the stage's bounds hold again.
  endDirection(director);
  EXPECT_FALSE(world.stageData().viewDirected());
  this->frame();
  EXPECT_LE(view().scrollX, 0.0);
}

TEST_F(PlayerDirectedViewTest, APlayerOffTheDirectedViewStartsNoTransition) {
  makePlayer(0, -96, kStandY);
  direct();
  view().scrollX = -300.0;
  for (int frame = 0; frame < 5; ++frame) {
    this->frame();
    EXPECT_EQ(State().stage.gameMode, GameMode::Play) << "frame " << frame;
  }
  EXPECT_EQ(record().x, -96.0) << "a posed player stands where its director put it";
  EXPECT_EQ(view().scrollX, -300.0);
}

// The director's puppet moves a posed player; its own buttons, gravity and
// steps do not, and the view does not follow it.
TEST_F(PlayerDirectedViewTest, APosedPlayerTakesNoStepOfItsOwn) {
  struct Case {
    bool directed;
    bool walks;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    makePlayer(0, 400, kStandY);
    view().scrollX = -100.0;
    ITask* director = c.directed ? &direct() : nullptr;
    for (int frame = 0; frame < 30; ++frame) this->frame({Input::kRight});
    EXPECT_EQ(record().x > 400.0, c.walks) << "directed " << c.directed;
    EXPECT_EQ(view().scrollX < -100.0, c.walks) << "directed " << c.directed;
    if (director != nullptr) endDirection(*director);
  }
}

TEST_F(PlayerDirectedViewTest, APosedPlayerMovesOnlyByTheSpeedItsPuppetApplies) {
  makePlayer(0, 400, kStandY - 64);
  direct();
  record().moveState = Player::MoveState::Airborne;
  for (int frame = 0; frame < 10; ++frame) {
    // The puppet's part: a speed, applied once.
    record().vx = -1.0;
    record().x += record().vx;
    this->frame({Input::kJump});
    EXPECT_EQ(record().x, 399.0 - frame) << "frame " << frame;
    EXPECT_EQ(record().y, kStandY - 64) << "no fall, no jump: frame " << frame;
  }
}

TEST_F(PlayerDirectedViewTest, ADirectedViewIsKeptWithinAFewScreensOfTheMap) {
  makePlayer(0, 100, kStandY);
  direct();
  for (const double scroll : {1.0e12, -1.0e12}) {
    view().scrollX = scroll;
    Player::ClampToStage(world);
    EXPECT_LT(std::abs(view().scrollX), 10000.0) << scroll;
  }
}

}  // namespace
}  // namespace YMB
