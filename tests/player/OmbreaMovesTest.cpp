// Character 1's dash, wall cling and wall kick over whole world frames.
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "PlayerFixture.h"
#include "player/weapon/WeaponRecords.h"

namespace YMB {
namespace {

using Testing::PlayerFixture;
using Player::MoveState;

// In these tests the left weapon-change button starts a dash, and the right one, held through a
// double tap, keeps the tap from dashing.
constexpr int kL = Input::kWeaponChangeL;
constexpr int kR = Input::kWeaponChangeR;

class OmbreaMovesTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    fillRow(kFloorRow, 0, kWidth - 1, Const::WALL);
    Weapons::ResetForNewGame(PlayerKind::Second);
  }

  // The idle frame lets the new player run once on the floor, and the discarded takeShots() marks
  // whatever shots already exist as seen, so a test's own call reports only what it fired.
  void start(double x = 200, double y = kStandY) {
    makePlayer(1, x, y);
    frame();
    takeShots();
  }

  // Back on the floor at rest, the double-tap window run out, for the next
  // case of a table.
  void settle() {
    // Eighty idle frames let a jump or dash from the last case run out. Only x is put back by
    // hand; y is left to the landing, and the facing stays as the last case left it.
    for (int i = 0; i < 80; ++i) frame();
    record().x = 200;
    takeShots();
  }

  // Returns the c_num of each player shot that no earlier call has reported, in the order the
  // world visits them. A shot that is gone before the call is never listed.
  std::vector<int> takeShots() {
    std::vector<int> kinds;
    world.forEachTask(
        [&](ITask& task) {
          if (!task.isPlayerShot() || seen_.count(&task) != 0) return;
          seen_.insert(&task);
          // Holding the task keeps its address taken. Without this a later shot could be allocated
          // where a dead one lay, and seen_ would hide it as already counted.
          kept_.push_back(task.self().lock());
          kinds.push_back(task.c_num);
        },
        nullptr);
    return kinds;
  }

  // The x steps of `frames` frames with the buttons held.
  std::vector<int> xSteps(std::initializer_list<int> held, int frames) {
    std::vector<int> steps;
    for (int i = 0; i < frames; ++i) {
      const double before = record().x;
      frame(held);
      steps.push_back(static_cast<int>(std::lround(record().x - before)));
    }
    return steps;
  }

  // A wall column to the right of the player, rows 0..kFloorRow-1.
  void wallAt(int column) {
    for (int row = 0; row < kFloorRow; ++row) setCell(column, row, Const::WALL);
  }

  // Jumps from the floor with RIGHT held until the player clings to the wall.
  int jumpIntoWall() {
    // The cling flag is tested before each frame, so the loop stops on the very frame that begins
    // the cling. JUMP and RIGHT are still held then.
    for (int i = 0; i < 60 && !record().wallClingF; ++i) frame({Input::kJump, Input::kRight});
    return record().wallClingF ? 1 : 0;
  }

 private:
  std::set<const ITask*> seen_;
  std::vector<std::shared_ptr<ITask>> kept_;
};

TEST_F(OmbreaMovesTest, TheDashButtonDashesSevenPixelsForThirtyOneFramesWithItsAfterImages) {
  start();
  // No direction is held with the dash button here, so the facing has to be set for the dash to go
  // right.
  record().way = 1;
  frame({kL});
  EXPECT_EQ(record().moveState, MoveState::Slide);
  EXPECT_TRUE(record().dashF);
  EXPECT_EQ(takeShots(), (std::vector<int>{197, 196, 195}));
  // Released at once, the dash runs on while RIGHT is held: 31 frames of 7.
  int moving = 1;
  // The count starts at 1 for the frame that began the dash, so 30 more moving frames are needed.
  // 31 frames of 7 pixels make 217, taking x from 200 to 417. A frame without movement, such as
  // the one that ends the dash, is not counted.
  for (int i = 0; i < 100 && record().moveState == MoveState::Slide; ++i) {
    const double before = record().x;
    frame({Input::kRight});
    if (record().x != before) {
      EXPECT_EQ(record().x - before, 7.0);
      ++moving;
    }
  }
  EXPECT_EQ(moving, 31);
  EXPECT_FALSE(record().dashF);
}

TEST_F(OmbreaMovesTest, HoldingTheDashButtonCarriesTheDashTwiceAsLong) {
  start();
  record().way = 1;
  int frames = 0;
  do {
    frame({kL});
    ++frames;
  } while (record().moveState == MoveState::Slide && frames < 200);
  // The count includes the frame on which the dash ends. Two dashes of 31 frames would be 62,
  // which lies inside the accepted range of 51 to 66.
  EXPECT_GT(frames, 50);
  EXPECT_LE(frames, 66);
}

TEST_F(OmbreaMovesTest, LettingGoOfEveryButtonEndsTheDash) {
  start();
  record().way = 1;
  frame({kL});
  frame();
  EXPECT_EQ(record().moveState, MoveState::Ground);
  EXPECT_FALSE(record().dashF);
}

TEST_F(OmbreaMovesTest, ADoubleTapWithinFifteenFramesDashesAndWeaponChangeRCancels) {
  struct Case {
    int gap;
    bool holdR;
    bool dashes;
  };
  start();
  for (const Case c : {Case{5, false, true}, Case{14, false, true}, Case{16, false, false}, Case{5, true, false}}) {
    SCOPED_TRACE(c.gap);
    settle();
    frame({Input::kRight});
    // The second press comes gap frames after the first: a gap of 5 is the press, four frames
    // without RIGHT, then the press again. RIGHT has to be let go in between, or the fixture would
    // report it as held and not as pushed.
    for (int i = 1; i < c.gap; ++i) frame(c.holdR ? std::initializer_list<int>{kR} : std::initializer_list<int>{});
    if (c.holdR) frame({Input::kRight, kR});
    else frame({Input::kRight});
    EXPECT_EQ(record().moveState == MoveState::Slide, c.dashes);
  }
}

TEST_F(OmbreaMovesTest, DashAndJumpInOneFrameJumpsWithoutDashSpeed) {
  start();
  frame({kL, Input::kJump});
  EXPECT_EQ(record().moveState, MoveState::Rising);
  EXPECT_FALSE(record().dashF);
  EXPECT_TRUE(takeShots().empty());
}

// The dash button is released on the second frame and RIGHT alone carries the dash, so the speed
// kept in the air does not depend on the button.
TEST_F(OmbreaMovesTest, JumpingOutOfADashKeepsDashSpeedInTheAir) {
  start();
  record().way = 1;
  frame({kL, Input::kRight});
  frame({Input::kRight});
  frame({Input::kRight, Input::kJump});
  EXPECT_EQ(record().moveState, MoveState::Rising);
  EXPECT_TRUE(record().dashF);
  EXPECT_EQ(xSteps({Input::kRight, Input::kJump}, 3), (std::vector<int>{7, 7, 7}));
}

TEST_F(OmbreaMovesTest, AnAirDashStartsOnlyInTheFirstThreeAirborneFrames) {
  start();
  for (int delay : {1, 3, 4}) {
    SCOPED_TRACE(delay);
    settle();
    frame({Input::kJump});
    // A delay of 1 skips this loop and presses dash on the frame right after take-off. A delay of
    // 3 puts two held frames in between and still dashes; 4 is one frame too late.
    for (int i = 1; i < delay; ++i) frame({Input::kJump});
    frame({Input::kJump, kL});
    EXPECT_EQ(record().dashF, delay <= 3);
  }
}

TEST_F(OmbreaMovesTest, TheClingHoldsFiveFramesThenSlidesDownFourPixels) {
  start(200);
  wallAt(9);  // its left edge at x 288: the hit box's right edge meets it at x 226
  ASSERT_EQ(jumpIntoWall(), 1);
  std::vector<int> drops;
  for (int i = 0; i < 8; ++i) {
    const double before = record().y;
    frame({Input::kRight});
    drops.push_back(static_cast<int>(std::lround(record().y - before)));
  }
  // The frame that began the cling was spent inside jumpIntoWall, so the five still frames are
  // counted after it. The slide follows at 4 pixels a frame.
  EXPECT_EQ(drops, (std::vector<int>{0, 0, 0, 0, 0, 4, 4, 4}));
  frame();
  EXPECT_FALSE(record().wallClingF);
}

TEST_F(OmbreaMovesTest, AWallKickJumpsAwayFromTheWallForEightFrames) {
  start(200);
  wallAt(9);
  ASSERT_EQ(jumpIntoWall(), 1);
  // JUMP was held all the way into the wall. This frame without it lets the button go, so the next
  // frame reads a fresh push; otherwise it would only count as held.
  frame({Input::kRight});
  frame({Input::kRight, Input::kJump});
  EXPECT_EQ(record().moveState, MoveState::Rising);
  EXPECT_FALSE(record().wallClingF);
  // The kick's own frame is not among the nine steps. RIGHT is held throughout, yet it moves the
  // player back towards the wall only on the ninth, at the normal 3 pixels.
  EXPECT_EQ(xSteps({Input::kRight, Input::kJump}, 9), (std::vector<int>{-2, -2, -2, -2, -2, -2, -2, -2, 3}));
}

TEST_F(OmbreaMovesTest, ADashingKickPushesFourPixelsAndItsAfterImagesEndInTheAir) {
  start(200);
  wallAt(9);
  ASSERT_EQ(jumpIntoWall(), 1);
  takeShots();
  frame({Input::kRight});
  frame({Input::kRight, Input::kJump, kL});
  EXPECT_TRUE(record().dashF);
  // An after-image ends whenever the player rises or falls, so the kick's
  // are gone within the frame that fired them.
  EXPECT_TRUE(takeShots().empty());
  EXPECT_EQ(xSteps({Input::kRight, Input::kJump}, 2), (std::vector<int>{-4, -4}));
}

TEST_F(OmbreaMovesTest, NoClingWhileTheBossEnters) {
  start(200);
  wallAt(9);
  State().enemy.bossBattleStep = 10;
  // The jump is the same one that clings in the tests above, so the helper runs through its 60
  // frames and returns 0 only because of the boss step.
  EXPECT_EQ(jumpIntoWall(), 0);
}

TEST_F(OmbreaMovesTest, LandingEndsTheDash) {
  start();
  record().way = 1;
  frame({kL, Input::kRight});
  frame({Input::kRight, Input::kJump});
  ASSERT_TRUE(record().dashF);
  for (int i = 0; i < 60 && record().moveState != MoveState::Ground; ++i) frame({Input::kRight});
  EXPECT_EQ(record().moveState, MoveState::Ground);
  EXPECT_FALSE(record().dashF);
}

}  // namespace
}  // namespace YMB
