// Trial stage 91 of the sample game, the movement room: its gravity cells
// played through real frames. The cell on the floor turns the player upside
// down where it stands; it falls up to the ceiling and stands there, walks to
// the cell under the ceiling that turns it back, and falls to the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "SimFixture.h"
#include "app/state/GameState.h"
#include "world/ITask.h"
#include "world/TaskSystemImpl.h"

namespace YMB {
namespace {

using SimMovementRoomTest = Testing::SimFixture;

constexpr char kMovementButtons[] = "stage91-kind0.txt";
constexpr int kCeilingBottom = 64;  // the ceiling is two cells deep
constexpr int kMovementFloorTop = 416;      // the floor's first row, 13
constexpr int kTouchParticle = 19;
constexpr int kUpsideDownTouchParticle = 53;

// The player's hit box as every reader of it sees it: the record keeps the
// upright pose, mirrored vertically under reversed gravity.
int BoxTop(const PlayerRecord& record) {
  const int y = static_cast<int>(record.y);
  return y + (record.reversedGravityF ? record.height - record.hitBottom : record.hitTop);
}
int BoxBottom(const PlayerRecord& record) {
  const int y = static_cast<int>(record.y);
  return y + (record.reversedGravityF ? record.height - record.hitTop : record.hitBottom);
}

struct Flip {
  int frame = -1;
  double x = 0.0;
  int boxTop = 0;
  int boxBottom = 0;
  int boxTopBefore = 0;
  int boxBottomBefore = 0;
};

struct Walk {
  Flip over;
  Flip back;
  double furthestRightUpsideDown = -1.0;
  bool stoodOnTheCeiling = false;
  int particlesMade[2] = {0, 0};  // upright, upside down
  PlayerRecord last;
};

int CountKind(TaskSystem::Impl& world, int kind) {
  int count = 0;
  world.forEachTask([&](ITask& task) { count += !task.isDead() && task.c_num == kind; }, nullptr);
  return count;
}

Walk WalkThroughTheGravityCells(const Sim::Options& given, std::string& messages) {
  Walk walk;
  std::ostringstream err;
  Sim::Session session(given, err);
  messages = err.str();
  if (!session.ok()) return walk;
  bool reversed = false;
  int top = 0;
  int bottom = 0;
  int frame = 0;
  int touches[2] = {0, 0};
  while (!session.inputRanOut() && session.step()) {
    TaskSystem::Impl* world = session.world();
    if (world == nullptr) continue;
    ++frame;
    const PlayerRecord& record = State().player.record;
    if (record.reversedGravityF != reversed) {
      Flip& flip = record.reversedGravityF ? walk.over : walk.back;
      flip = {frame, record.x, BoxTop(record), BoxBottom(record), top, bottom};
      reversed = record.reversedGravityF;
    }
    if (reversed) {
      walk.furthestRightUpsideDown = std::max(walk.furthestRightUpsideDown, record.x);
      if (record.moveState == Player::MoveState::Ground && BoxTop(record) == kCeilingBottom) walk.stoodOnTheCeiling = true;
    }
    const int upright = CountKind(*world, kTouchParticle);
    const int upsideDown = CountKind(*world, kUpsideDownTouchParticle);
    walk.particlesMade[0] += std::max(0, upright - touches[0]);
    walk.particlesMade[1] += std::max(0, upsideDown - touches[1]);
    touches[0] = upright;
    touches[1] = upsideDown;
    top = BoxTop(record);
    bottom = BoxBottom(record);
    walk.last = record;
  }
  return walk;
}

TEST_F(SimMovementRoomTest, TheGravityCellsTurnThePlayerOverWhereItStandsAndBackTheSameAtEveryDrawInterval) {
  const Sim::Outcome walked = runRepeated(sampleStage(91, kMovementButtons));
  ASSERT_EQ(walked.exitCode, 0) << err.str();
  EXPECT_EQ(walked.endReason, "input");
  EXPECT_EQ(walked.loadErrors, std::vector<std::string>{});
  EXPECT_EQ(walked.life, 28);

  std::string messages;
  const Walk walk = WalkThroughTheGravityCells(sampleStage(91, kMovementButtons), messages);
  ASSERT_GT(walk.over.frame, 0) << messages;
  ASSERT_GT(walk.back.frame, walk.over.frame);
  // Turned over on the floor, the player's box stays where it stood (the
  // pose turns round it), and the player falls up from there, not sideways:
  // a box turned twice stood inside the floor and was swept right a cell a
  // frame through the room.
  EXPECT_EQ(walk.over.boxTop, walk.over.boxTopBefore);
  EXPECT_EQ(walk.over.boxBottom, walk.over.boxBottomBefore);
  EXPECT_EQ(walk.over.boxBottom, kMovementFloorTop);
  EXPECT_TRUE(walk.stoodOnTheCeiling);
  // It walked under the ceiling to the cell beside the tunnel's block, no
  // further, and turned back there, the box again where it was.
  EXPECT_LE(walk.furthestRightUpsideDown, 11 * 32 - 62);
  EXPECT_GT(walk.back.x, walk.over.x + 100);
  EXPECT_EQ(walk.back.boxTop, walk.back.boxTopBefore);
  EXPECT_EQ(walk.back.boxTop, kCeilingBottom);
  // The cells stir the dust at the player's feet, ten particles a frame:
  // upside down as it turns over, upright as it walks onto the cells.
  EXPECT_GE(walk.particlesMade[1], 10);
  EXPECT_GE(walk.particlesMade[0], 10);
  // It ends upright on the floor, untouched.
  EXPECT_FALSE(walk.last.reversedGravityF);
  EXPECT_EQ(walk.last.moveState, Player::MoveState::Ground);
  EXPECT_EQ(BoxBottom(walk.last), kMovementFloorTop);
  EXPECT_EQ(walk.last.life, 28);
}

}  // namespace
}  // namespace YMB
