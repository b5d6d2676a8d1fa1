// Whole world frames over a small map: walking, jumping, the slide, the
// ladder, fractional speeds, time speeds and hazards, checked frame by frame
// against values worked out from the movement constants.
#include <cmath>
#include <limits>
#include <vector>

#include "PlayerFixture.h"
#include "effect/ParticleTask.h"
#include "world/effects/StageEffects.h"

namespace YMB {
namespace {

using Testing::PlayerFixture;
using Player::MoveState;

class PlayerMovementTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    fillRow(kFloorRow, 0, kWidth - 1, Const::WALL);
  }

  // Vertical steps are taken as before minus after, so rising counts as positive although y grows
  // downwards. Each step is rounded by itself to a whole pixel.
  std::vector<int> stepsOf(std::initializer_list<int> held, int frames, bool horizontal) {
    std::vector<int> steps;
    for (int i = 0; i < frames; ++i) {
      const double before = horizontal ? record().x : record().y;
      frame(held);
      steps.push_back(static_cast<int>(std::lround(horizontal ? record().x - before : before - record().y)));
    }
    return steps;
  }
};

TEST_F(PlayerMovementTest, WalkingRightFromRestMovesZeroOneZeroZeroThenThree) {
  makePlayer(0, 200, kStandY);
  // Four frames of starting up move a single pixel in all, then the walk runs at its full 3. After
  // six frames the player is 7 pixels on.
  EXPECT_EQ(stepsOf({Input::kRight}, 6, true), (std::vector<int>{0, 1, 0, 0, 3, 3}));
  EXPECT_EQ(record().way, 1);
  EXPECT_EQ(record().y, kStandY);
  EXPECT_EQ(record().moveState, MoveState::Ground);
}

TEST_F(PlayerMovementTest, AHeldJumpRisesAtTakeOffSpeedThenLosesGravityEachFrame) {
  makePlayer(0, 200, kStandY);
  // Seven frames lose only 4 pixels of speed, less than one a frame, so some whole-pixel steps
  // repeat, as 10 and 8 do here.
  EXPECT_EQ(stepsOf({Input::kJump}, 7, false), (std::vector<int>{12, 11, 10, 10, 9, 8, 8}));
  EXPECT_EQ(record().moveState, MoveState::Rising);
  EXPECT_TRUE(record().inJumpF);
}

TEST_F(PlayerMovementTest, AJumpReleasedOnItsFirstRisingFrameStopsTheAscent) {
  makePlayer(0, 200, kStandY);
  frame({Input::kJump});
  EXPECT_EQ(record().vy, -12.0);
  // Letting go of JUMP sets the upward speed to 0 at once instead of leaving it to gravity, which
  // is what makes a short tap a low jump.
  frame();
  EXPECT_EQ(record().vy, 0.0);
  EXPECT_EQ(record().moveState, MoveState::Airborne);
  // It falls back and lands.
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(record().moveState, MoveState::Ground);
  EXPECT_EQ(record().y, kStandY);
}

TEST_F(PlayerMovementTest, ACharacterZeroSlideLastsTwentyOneFramesAtSixPixels) {
  makePlayer(0, 200, kStandY);
  record().way = 1;
  frame({Input::kDown, Input::kJump});
  EXPECT_EQ(record().moveState, MoveState::Slide);
  EXPECT_EQ(record().hitTop, 66);
  // The frame that started the slide has already moved 6 pixels, so both counts begin with it. 21
  // frames of 6 make 126 and take x from 200 to 326.
  int moved = 6;
  int frames = 1;
  ASSERT_EQ(record().x, 206);
  while (record().moveState == MoveState::Slide && frames < 40) {
    const double before = record().x;
    frame({Input::kDown});
    // The frame that ends the slide may not move the player, and it must not be counted as one of
    // the 21.
    if (record().x != before) {
      EXPECT_EQ(record().x - before, 6.0);
      ++frames;
      moved += 6;
    }
  }
  EXPECT_EQ(frames, 21);
  EXPECT_EQ(moved, 126);
  EXPECT_EQ(record().moveState, MoveState::Ground);
  // The top of the hit box is back at 50. It was 66 during the slide, 16 pixels lower, which is
  // what lets a slide pass under a low ceiling.
  EXPECT_EQ(record().hitTop, 50);
}

TEST_F(PlayerMovementTest, ASlideRunsOnUnderALowCeilingUntilTheStandingBoxIsFree) {
  makePlayer(0, 200, kStandY);
  record().way = 1;
  // A tunnel under row 8 from column 9 to 15 (pixels 288..511): the slide box
  // fits under it, the standing box does not.
  fillRow(kFloorRow - 2, 9, 15, Const::WALL);
  // The ceiling's lower edge is at y 288. With y 225 the standing box begins at 275 and would be
  // inside it, while the slide box begins at 291 and passes beneath.
  frame({Input::kDown, Input::kJump});
  int frames = 0;
  while (record().moveState == MoveState::Slide && frames < 200) {
    frame({Input::kDown});
    ++frames;
  }
  EXPECT_GT(frames, 21);
  EXPECT_EQ(record().moveState, MoveState::Ground);
  // Standing is possible where it ended.
  EXPECT_GE(record().x + 34, 16 * 32 - 1);
}

TEST_F(PlayerMovementTest, UnderACeilingTheSlideIsHeldAndItsSecondCounterCountsEveryFrame) {
  makePlayer(0, 200, kStandY);
  record().way = 1;
  fillRow(kFloorRow - 2, 9, 15, Const::WALL);
  frame({Input::kDown, Input::kJump});
  ASSERT_EQ(record().moveState, MoveState::Slide);
  EXPECT_FALSE(record().slideHoldF);
  // The second counter is still 0 after the starting frame, so it equals the number of frames run
  // by the loop below.
  EXPECT_EQ(record().slideCount2, 0);
  int frames = 0;
  int heldFrames = 0;
  bool countsApart = false;
  while (record().moveState == MoveState::Slide && frames < 200) {
    frame({Input::kDown});
    ++frames;
    // Leaves before the checks on the frame that ends the slide, since the counters are compared
    // only while it runs.
    if (record().moveState != MoveState::Slide) break;
    EXPECT_EQ(record().slideCount2, frames);
    heldFrames += record().slideHoldF ? 1 : 0;
    countsApart = countsApart || record().slideCount != record().slideCount2;
  }
  EXPECT_GT(heldFrames, 0) << "the ceiling holds the slide";
  EXPECT_TRUE(countsApart) << "the ceiling moves the slide counter, not the second one";
  EXPECT_GT(frames, 21);
}

TEST_F(PlayerMovementTest, ASpeedOfOneAndAHalfMovesTwoOnEvenFramesAndOneOnOdd) {
  PlayerTask* player = makePlayer(0, 200, kStandY);
  frame();
  for (int worldFrame : {10, 11, 12, 13}) {
    // The frame number is set by hand because its parity decides how half a pixel is rounded.
    // MoveStep is called directly, so no button or friction changes the speed first.
    world.stageData().worldFrame = worldFrame;
    record().vx = 1.5;
    const double before = record().x;
    Player::MoveStep(world, *player);
    EXPECT_EQ(record().x - before, worldFrame % 2 == 0 ? 2.0 : 1.0) << worldFrame;
  }
}

TEST_F(PlayerMovementTest, ALadderCatchSnapsToTheNearestColumn) {
  // x snaps to the nearest multiple of 32. From 47 the centre is 95, in column 2, and x 32 puts it
  // at that column's middle, 80. From 49 the centre is 97, in column 3, and x becomes 64.
  for (const auto& [x, snapped] : std::vector<std::pair<double, double>>{{47, 32}, {49, 64}}) {
    makePlayer(0, x, kStandY);
    for (int column = 1; column <= 3; ++column) {
      for (int row = 4; row < kFloorRow - 1; ++row) setCell(column, row, Const::LADDER);
      setCell(column, kFloorRow - 1, Const::LADDER_TOP);  // at the hit box's centre
    }
    frame({Input::kUp});
    EXPECT_EQ(record().moveState, MoveState::Ladder) << x;
    EXPECT_EQ(record().x, snapped) << x;
    world.killAllTasks();
    world.container().sweep();
  }
}

TEST_F(PlayerMovementTest, NoClimbingWhileAShotMotionOrASlashRuns) {
  struct Case {
    int character;
    int shotMotion;
    int slashTimer;
    bool climbs;
  };
  // Character 0 is stopped by a shot motion, character 1 by a slash timer on either side of zero.
  for (const Case& c : {Case{0, 0, 0, true}, Case{0, 5, 0, false}, Case{1, 0, 0, true}, Case{1, 0, 10, false},
                        Case{1, 0, -10, false}}) {
    makePlayer(c.character, 64, kStandY);
    for (int column = 1; column <= 3; ++column) {
      for (int row = 4; row < kFloorRow - 1; ++row) setCell(column, row, Const::LADDER);
      setCell(column, kFloorRow - 1, Const::LADDER_TOP);
    }
    frame({Input::kUp});
    ASSERT_EQ(record().moveState, MoveState::Ladder) << c.character;
    // The ladder is caught first and the motions are set afterwards, so each row tests climbing
    // and not the catch. The idle frame also makes the next UP a fresh push.
    frame();
    record().shotMotion = c.shotMotion;
    record().slashTimer = c.slashTimer;
    const double before = record().y;
    frame({Input::kUp});
    EXPECT_EQ(record().y < before, c.climbs) << c.character << " " << c.shotMotion << " " << c.slashTimer;
    world.killAllTasks();
    world.container().sweep();
  }
}

TEST_F(PlayerMovementTest, SlowTimeStepsOnEvenFramesOnlyAndFastTimeTwice) {
  makePlayer(0, 200, kStandY);
  // Six frames are enough to pass the slow start of the walk, so the differences below come from
  // the time state alone.
  for (int i = 0; i < 6; ++i) frame({Input::kRight});  // full speed 3
  record().timeState = 1;
  std::vector<int> slow;
  for (int i = 0; i < 4; ++i) {
    const double before = record().x;
    frame({Input::kRight});
    slow.push_back(static_cast<int>(record().x - before));
    // The parity is read after the frame has run. Slow time takes the full step of 3 on even
    // frames and none on odd ones, instead of halving each step.
    EXPECT_EQ(slow.back(), world.stageData().worldFrame % 2 == 0 ? 3 : 0);
  }
  record().timeState = 2;
  const double before = record().x;
  frame({Input::kRight});
  // Two steps of 3 within one frame.
  EXPECT_EQ(record().x - before, 6.0);
}

TEST_F(PlayerMovementTest, LandingOnANeedleInBootModeSurvivesButTouchingOneSidewaysKills) {
  // Starts 64 pixels, two cells, above the standing height, so the needles are met by falling onto
  // them.
  makePlayer(0, 200, kStandY - 64);
  fillRow(kFloorRow, 0, kWidth - 1, Const::NEEDLE);
  record().moveState = MoveState::Airborne;
  record().bootModeF = true;
  for (int i = 0; i < 30; ++i) {
    frame();
    ASSERT_EQ(record().life, 28) << i << " y " << record().y << " vy " << record().vy << " state "
                                 << static_cast<int>(record().moveState);
  }

  // The same record goes on with boot mode still set, so the death that follows shows that it does
  // not cover contact from the side.
  fillRow(kFloorRow, 0, kWidth - 1, Const::WALL);
  record().y = kStandY;
  record().moveState = MoveState::Ground;
  // The needle column begins at x 384 and the box's right edge starts near 262. At 3 pixels a
  // frame the 122 between them take about 41 frames, well inside the limit of 120.
  for (int row = 0; row < kFloorRow; ++row) setCell(12, row, Const::NEEDLE);
  for (int i = 0; i < 120 && record().life > 0; ++i) frame({Input::kRight});
  EXPECT_EQ(record().life, 0) << record().x << " " << record().y << " " << static_cast<int>(record().moveState);
}

TEST_F(PlayerMovementTest, AFallThroughAPitBelowTheScreenKillsOrMarksTheProtectedPlayer) {
  for (int protectedFlag : {0, 1}) {
    makePlayer(0, 200, kStandY);
    // The pit covers x 160 to 319, wider than the player's box at x 200, and goes down to the last
    // map row, so nothing catches the fall.
    fillRow(kFloorRow, 5, 9, Const::FALL_P);
    fillRow(kFloorRow + 1, 5, 9, Const::FALL_P);
    fillRow(kFloorRow + 2, 5, 9, Const::FALL_P);
    fillRow(kFloorRow + 3, 5, 9, Const::FALL_P);
    fillRow(kFloorRow + 4, 5, 9, Const::FALL_P);
    record().noDamage = protectedFlag;
    for (int i = 0; i < 60; ++i) frame();
    if (protectedFlag) {
      // Protection is not used up by the fall: the life stays at 28 and the flag moves from 1 to 2
      // to record it.
      EXPECT_EQ(record().noDamage, 2);
      EXPECT_EQ(record().life, 28);
    } else {
      EXPECT_LT(record().life, 1);
    }
    EXPECT_NE(State().stage.gameMode, GameMode::TransitionDown);  // a pit starts no downward transition
    world.killAllTasks();
    world.container().sweep();
  }
}

// A landing on ice throws its ten-particle bursts while the landing count
// runs, not on every frame the player stands there.
TEST_F(PlayerMovementTest, ALandingOnIceThrowsItsBurstOnTwoFramesInARowThenStops) {
  fillRow(kFloorRow, 0, kWidth - 1, Const::ICE);
  makePlayer(0, 200, kStandY - 40);
  record().moveState = MoveState::Airborne;
  // The burst's particles live longer than the test looks: frames on which
  // their number grows are frames that threw one.
  std::vector<int> burstFrames;
  int before = 0;
  for (int i = 0; i < 100; ++i) {
    frame();
    // The fixture's frame only runs the world step. The stage effects, which carry the landing
    // count on, have to be called here after each one, or the burst would not end as it should.
    Stage::UpdateEffects(world);
    int live = 0;
    world.forEachTask(
        [&](ITask& task) {
          const auto* ice = dynamic_cast<ParticleTask*>(&task);
          live += ice != nullptr && !task.isDead() && task.c_num == 19 && ice->c_param >= 10;
        },
        nullptr);
    // Only growth counts, so particles that stay alive on later frames are not taken for a new
    // burst.
    if (live > before) burstFrames.push_back(i);
    before = live;
  }
  // The landing frame's own count is taken on by the stage effects before
  // the next floor test, so the ice sees it at 2 and 3.
  ASSERT_EQ(burstFrames.size(), 2u);
  EXPECT_EQ(burstFrames[1], burstFrames[0] + 1);
  EXPECT_EQ(record().landingCount, 0);
}

TEST_F(PlayerMovementTest, TheSameButtonsTwiceGiveBitIdenticalRecords) {
  const std::vector<std::vector<int>> script = {
      {Input::kRight}, {Input::kRight}, {Input::kRight, Input::kJump}, {Input::kRight, Input::kJump},
      {Input::kJump},  {},              {Input::kLeft},                {Input::kDown, Input::kJump},
      {Input::kDown},  {Input::kDown},  {},                            {Input::kRight}};
  std::vector<std::vector<double>> runs[2];
  for (auto& run : runs) {
    makePlayer(0, 200, kStandY);
    // Steps depend on the parity of the world frame, so both runs have to start from the same
    // number.
    world.stageData().worldFrame = 0;
    for (int repeat = 0; repeat < 4; ++repeat) {
      for (const auto& held : script) {
        frame(held);
        run.push_back({record().x, record().y, record().vx, record().vy, static_cast<double>(record().moveState),
                       static_cast<double>(record().walkSteps), static_cast<double>(record().slideCount)});
      }
    }
    world.killAllTasks();
    world.container().sweep();
  }
  // The values are compared exactly, without tolerance. Each run records 48 frames, four passes
  // over the twelve script entries, so a small difference early on has time to show.
  EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(PlayerMovementTest, NonFiniteAndHugeScriptValuesNeitherHangNorBreakTheFrame) {
  makePlayer(0, 200, kStandY);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> values = {nan, inf, -inf, 1e9, -1e9};
  for (int i = 0; i < 100; ++i) {
    // Five values against two alternating buttons give ten pairings, each met ten times in 100
    // frames.
    const double value = values[static_cast<std::size_t>(i) % values.size()];
    record().vx = value;
    record().vy = value;
    Player::PushHorizontal(world, value, 0, 1, 0);
    Player::PushVertical(world, value, value);
    Player::StepHorizontal(world, 0, value, value);
    frame(i % 2 ? std::initializer_list<int>{Input::kRight} : std::initializer_list<int>{Input::kJump});
    // The speeds are overwritten on each pass but the position is not. A NaN that once got into x
    // or y would stay there through every later sum, so checking each frame shows which value let
    // it in.
    EXPECT_TRUE(std::isfinite(record().x));
    EXPECT_TRUE(std::isfinite(record().y));
  }
}

}  // namespace
}  // namespace YMB
