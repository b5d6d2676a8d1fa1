/*
 * Checks how the player's figure, its trail and its charge glow are chosen and drawn. The plain
 * tests hand PlayerPose a record and a situation and compare the pose it returns. The fixture
 * tests work on the record in State(): a step (AdvancePlayerPose, AdvancePlayerFigure or
 * AdvanceChargeGlow) moves counters or stores the last pose, then PlayerSprite or PlayerEffect
 * draws and leaves those values as they are. Within a frame the step comes before the draw. Kinds
 * 0, 1 and 2 in the comments and test names are PlayerKind First, Second and Third.
 */
#include "app/stagedraw/PlayerFigureStep.h"
#include "app/stagedraw/PlayerPose.h"
#include "app/state/GameState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/DrawingFixture.h"
#include "app/resources/CommonResources.h"
#include "app/stagedraw/FakeStageDrawContext.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Player::MoveState;

struct RowFrame {
  int row;
  int frame;
  bool operator==(const RowFrame&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RowFrame; without it a failed comparison prints raw bytes.
void PrintTo(const RowFrame& pose, std::ostream* out) { *out << "(" << pose.row << ", " << pose.frame << ")"; }

RowFrame Of(const Draw::Pose& pose) { return {pose.row, pose.frame}; }

TEST(PlayerPoseTest, AStandingPlayerBlinksOnNineOfEveryHundredAndTen) {
  PlayerRecord record;
  std::vector<int> blinking;
  // Two rounds of 110 counts run, and storing counter % 110 folds the second onto the first: 9
  // blinking counts a round, 101 to 109, make 18.
  for (int counter = 0; counter < 220; ++counter) {
    record.walkAnime = counter;
    if (Draw::PlayerPose(record, {}).frame == 1) blinking.push_back(counter % 110);
  }
  EXPECT_EQ(blinking.size(), 18u);
  EXPECT_THAT(std::vector<int>(blinking.begin(), blinking.begin() + 9),
              ElementsAre(101, 102, 103, 104, 105, 106, 107, 108, 109));
}

TEST(PlayerPoseTest, WalkingCyclesZeroOneTwoOneEveryEightCounts) {
  PlayerRecord record;
  record.walking = true;
  record.vx = 2.0;
  std::vector<int> frames;
  for (int counter = 0; counter < 64; counter += 8) {
    record.walkAnime = counter;
    const Draw::Pose pose = Draw::PlayerPose(record, {});
    // Count 0 is the standing row. Count 32 is back at frame 0 but stays in row 1, so the row
    // follows the count and not the frame.
    EXPECT_EQ(pose.row, counter == 0 ? 0 : 1);
    frames.push_back(pose.frame);
  }
  EXPECT_THAT(frames, ElementsAre(0, 1, 2, 1, 0, 1, 2, 1));
}

TEST(PlayerPoseTest, TheHitCounterShowsThreeOfEverySix) {
  PlayerRecord record;
  std::vector<bool> drawn;
  for (int counter = 0; counter < 6; ++counter) {
    record.blinkCount = counter;
    drawn.push_back(Draw::PlayerPose(record, {}).drawn);
  }
  EXPECT_THAT(drawn, ElementsAre(true, true, true, false, false, false));
  // Count 4 is in the hidden half for this kind as well, but stored stays true, so its row and
  // frame still become the last pose.
  Draw::PoseSituation kindOne;
  kindOne.kind = PlayerKind::Second;
  record.blinkCount = 4;
  const Draw::Pose hidden = Draw::PlayerPose(record, kindOne);
  EXPECT_FALSE(hidden.drawn);
  EXPECT_TRUE(hidden.stored);  // kind 1 still keeps its pose
}

TEST(PlayerPoseTest, PosesOfKindsZeroAndTwoByState) {
  struct Case {
    const char* what;
    void (*set)(PlayerRecord&);
    PlayerKind kind;
    RowFrame pose;
    int shiftY;
  };
  // With poseOffset 5, a shiftY of 5 or 0 tells whether the pose takes the offset. The ladder
  // frame follows ((walkAnime - 10) / 10) mod 2: for 25 that is 1. Firing with gravity 0.3 puts
  // kind 2 in row 7, and with an actionTimer of 4 in row 8.
  const Case cases[] = {
      {"firing", [](PlayerRecord& r) { r.firing = true; }, PlayerKind::First, {3, 0}, 5},
      {"low firing of kind 2", [](PlayerRecord& r) { r.firing = true, r.gravity = 0.3; }, PlayerKind::Third, {7, 0}, 0},
      {"low jump firing of kind 2", [](PlayerRecord& r) { r.firing = true, r.gravity = 0.3, r.actionTimer = 4; }, PlayerKind::Third,
       {8, 1}, 0},
      {"sliding", [](PlayerRecord& r) { r.moveState = MoveState::Slide, r.vx = 4; }, PlayerKind::First, {3, 2}, 0},
      {"hurt", [](PlayerRecord& r) { r.knockbackCount = 12; }, PlayerKind::First, {5, 2}, 5},
      {"appearing", [](PlayerRecord& r) { r.appearCounter = 9; }, PlayerKind::First, {6, 2}, 0},
      {"frozen with the weapon-2 pose", [](PlayerRecord& r) { r.freezeCounter = 3, r.weapon2Pose = true; }, PlayerKind::First,
       {8, 0}, 0},
      {"ladder", [](PlayerRecord& r) { r.moveState = MoveState::Ladder, r.walkAnime = 25; }, PlayerKind::First, {4, 1}, 5},
      {"special form standing", [](PlayerRecord& r) { r.specialForm = true; }, PlayerKind::First, {9, 0}, 0},
  };
  for (const Case& c : cases) {
    PlayerRecord record;
    record.poseOffset = 5;
    c.set(record);
    Draw::PoseSituation situation;
    situation.kind = c.kind;
    situation.currentWeapon = 2;
    const Draw::Pose pose = Draw::PlayerPose(record, situation);
    EXPECT_EQ(Of(pose), c.pose) << c.what;
    EXPECT_EQ(pose.shiftY, c.shiftY) << c.what;
  }
}

TEST(PlayerPoseTest, KindZeroTakesRowsFromSevenFromItsSecondSheetAndRowsFromHundredFromTheSpecial) {
  PlayerRecord record;
  record.freezeCounter = 1;
  record.weapon2Pose = true;
  Draw::PoseSituation situation;
  situation.currentWeapon = 2;
  Draw::Pose pose = Draw::PlayerPose(record, situation);
  // The second sheet begins with row 7, so row 8 is its row 1. Kind 2 takes the same row from the
  // buffer, where it stays row 8.
  EXPECT_EQ(pose.sheet, Draw::PlayerSheet::Second);
  EXPECT_EQ(pose.sheetRow, 1);
  situation.kind = PlayerKind::Third;
  pose = Draw::PlayerPose(record, situation);
  EXPECT_EQ(pose.sheet, Draw::PlayerSheet::Buffer);
  EXPECT_EQ(pose.sheetRow, 8);
  record = PlayerRecord{};
  // poseKeeping 2 brings back the last row and frame, here 103 and 2, and the pose is not stored
  // again. The situation still holds kind 2, so rows from 100 on come from the special sheet for
  // this kind too: 103 - 100 = 3.
  record.poseKeeping = 2;
  record.lastRow = 103;
  record.lastFrame = 2;
  pose = Draw::PlayerPose(record, situation);
  EXPECT_EQ(pose.sheet, Draw::PlayerSheet::Special);
  EXPECT_EQ(pose.sheetRow, 3);
  EXPECT_FALSE(pose.stored);
}

TEST(PlayerPoseTest, KindOneShiftsByRowAndFrame) {
  struct Case {
    int actionCode;
    int actionTimer;
    bool subPose2;
    RowFrame pose;
    int shiftX, shiftY;
  };
  // The timer and subPose2 matter as well as the code: code 40 gives cell (2, 2) at timer 3 and
  // (4, 2) at 9, and code 50 gives (2, 1) or, with subPose2, (8, 2).
  const Case cases[] = {
      {20, 5, false, {4, 0}, 0, 0},   {30, 5, false, {4, 1}, -8, 0},  {40, 3, false, {2, 2}, -6, 0},
      {40, 9, false, {4, 2}, -7, 0},  {50, 5, true, {8, 2}, 11, 8},   {50, 5, false, {2, 1}, 8, 8},
      {60, 10, false, {3, 2}, -8, 24}, {80, 5, false, {6, 0}, 0, 8},
  };
  for (const Case& c : cases) {
    PlayerRecord record;
    record.poseOffset = 8;
    record.actionCode = c.actionCode;
    record.actionTimer = c.actionTimer;
    record.subPose2 = c.subPose2;
    Draw::PoseSituation situation;
    situation.kind = PlayerKind::Second;
    Draw::Pose pose = Draw::PlayerPose(record, situation);
    EXPECT_EQ(Of(pose), c.pose) << c.actionCode;
    EXPECT_EQ(pose.shiftX, c.shiftX) << c.actionCode;
    EXPECT_EQ(pose.shiftY, c.shiftY) << c.actionCode;
    EXPECT_EQ(pose.sheet, Draw::PlayerSheet::Kind1);
    // Way 1 turns shiftX round and reversed gravity turns shiftY round: for code 30 shiftX goes
    // from -8 to 8. trailShiftX keeps the unmirrored value, here -8.
    record.way = 1;
    record.reversedGravityF = true;
    pose = Draw::PlayerPose(record, situation);
    EXPECT_EQ(pose.shiftX, -c.shiftX) << c.actionCode;
    EXPECT_EQ(pose.shiftY, -c.shiftY) << c.actionCode;
    EXPECT_EQ(pose.trailShiftX, c.shiftX) << c.actionCode;
  }
}

class PlayerDrawTest : public Testing::DrawingFixture {
 protected:
  PlayerDrawTest() {
    State().graphics.playerSheetBuffer = 30;
    State().graphics.smash = 31;
    State().graphics.damageEffect = 32;
    State().player.record.x = 200;
    State().player.record.y = 100;
  }

  std::vector<std::string> draws() const { return kit.callsStartingWith({"KitDrawImagePart"}); }

  // One frame of the figure: the world's pose step, then the player's draw.
  void figureFrame() {
    // The step stores the pose as lastRow and lastFrame; the draw alone would leave them at their
    // old values.
    Draw::AdvancePlayerPose(world, 0, 0);
    Draw::PlayerSprite(world, 0, 0);
  }

  // One frame of the glow: the world's step, then the layer's draw.
  void glowFrame() {
    Draw::AdvanceChargeGlow();
    Draw::PlayerEffect(world);
  }

  Testing::FakeStageDrawContext world;
};

TEST_F(PlayerDrawTest, ThePoseCellIsDrawnAndStored) {
  State().player.record.walkAnime = 105;
  State().player.record.way = 1;
  State().stage.drawValues.scrollX = -50.5;
  // 200 - 50.5 = 149.5 is cut to 149. Count 105 is in the blink, so the source x is 1 * 96 for
  // frame 1, and way 1 sets the last argument, the mirroring.
  figureFrame();
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(149, 100, 96, 0, 96, 96, 30, 1, 1)"));
  EXPECT_EQ(State().player.record.lastFrame, 1);
  EXPECT_EQ(State().player.record.lastRow, 0);
}

TEST_F(PlayerDrawTest, TheLadderTopShowsTheClimbingOutFrame) {
  State().player.record.moveState = MoveState::Ladder;
  // The size gives the centre, 200 + 32 / 2 and 100 + 64 / 2, and cells of 32 pixels make that
  // column 6, row 4.
  State().player.record.width = 32;
  State().player.record.height = 64;
  State().player.record.walkAnime = 10;  // ((10 - 10) / 10) mod 2 = 0 below the top
  // Centre (216, 132): the cell below at row 4 is the ladder, row 3 above it is empty.
  world.setAttribute(6, 4, Draw::kAttributeLadder);
  figureFrame();
  EXPECT_EQ(State().player.record.lastRow, 4);
  EXPECT_EQ(State().player.record.lastFrame, 2);
  // With the cell above filled this is no longer the top, and the counter's own frame, 0, comes
  // back.
  world.setAttribute(6, 3, Draw::kAttributeWall);
  figureFrame();
  EXPECT_EQ(State().player.record.lastFrame, 0);
}

TEST_F(PlayerDrawTest, KindOneRecordsItsTrailInThePoseStepUnlessTheWorldScrolls) {
  State().player.kind = PlayerKind::Second;
  State().player.record.actionTimer = 5;
  State().player.record.actionCode = 30;
  Draw::AdvancePlayerPose(world, 0, 0);
  world.scrolling = true;
  Draw::AdvancePlayerPose(world, 0, 0);
  EXPECT_THAT(world.trails, ElementsAre("-8 0"));
  // The draw records nothing, drawn or not.
  world.scrolling = false;
  for (const int skipped : {0, 1}) {
    State().shell.frameSkipFlag = skipped;
    Draw::PlayerSprite(world, 0, 0);
  }
  EXPECT_THAT(world.trails, ElementsAre("-8 0"));
}

// Player kind 1's action codes 60 and 90 past their first frames: off the
// ground the start pose shows on one frame and marks the action started,
// after which the action's own pose follows; on the ground it shows at once.
TEST_F(PlayerDrawTest, KindOnesActionShowsItsStartOnceThenItsOwnPose) {
  struct Case {
    const char* name;
    int actionCode;
    MoveState state;
    bool subPose2;
    std::vector<std::string> cells;  // source x, y of three frames
  };
  // A cell's source is frame * 96, row * 96: "0, 576" is frame 0 of row 6, the start pose; "96,
  // 576" is frame 1, the action's own; "192, 768" is frame 2 of row 8, the start pose with
  // subPose2 set.
  const Case cases[] = {
      {"airborne", 60, MoveState::Airborne, false, {"0, 576", "96, 576", "96, 576"}},
      {"ladder", 90, MoveState::Ladder, false, {"0, 576", "96, 576", "96, 576"}},
      {"rising, second sub-pose", 90, MoveState::Rising, true, {"192, 768", "96, 576", "96, 576"}},
      {"ground", 60, MoveState::Ground, false, {"96, 576", "96, 576", "96, 576"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State().player.kind = PlayerKind::Second;
    auto& record = State().player.record;
    // The record lives in State() and carries over between cases. With actionStarted still set
    // from the case before, the start pose would not show.
    record.actionStarted = false;
    record.actionStartedThisFrame = false;
    record.actionTimer = 20;
    record.actionCode = c.actionCode;
    record.moveState = c.state;
    record.subPose2 = c.subPose2;
    std::vector<std::string> cells;
    for (int frame = 0; frame < 3; ++frame) {
      kit.clearCalls();
      figureFrame();
      const std::vector<std::string> drawn = draws();
      ASSERT_EQ(drawn.size(), 1u);
      // "KitDrawImagePart(x, y, srcX, srcY, ..."
      const std::string& call = drawn[0];
      // Skips the separators after x and y to reach srcX; end is then the second separator from
      // there. "KitDrawImagePart(200, 100, 0, 576, 96" gives "0, 576".
      std::size_t at = call.find(", ", call.find(", ") + 2) + 2;
      const std::size_t end = call.find(", ", call.find(", ", at) + 2);
      cells.push_back(call.substr(at, end - at));
    }
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(record.actionStarted, c.state != MoveState::Ground);
  }
}

// The story figure draws the record's own cell, whatever the motion says:
// rows from 7 on from kind 0's second sheet, from 100 on from the special
// sheet, kind 1 shifted by its cell, mirrored facing right; nothing while
// the column is below 0 or in the blink's off phase.
TEST_F(PlayerDrawTest, TheStoryFigureDrawsTheRecordsOwnCell) {
  State().graphics.playerBomb = 40;
  State().graphics.playerSpecialSheet = 41;
  State().graphics.playerKind1Sheet = 42;
  struct Case {
    PlayerKind kind;
    int pose, frame, way, blink;
    std::vector<std::string> drawn;
  };
  // Pose 13 of kind 0 is row 13 - 7 = 6 of the second sheet, y 576, while kind 2 takes 13 * 96 =
  // 1248 from the buffer. Pose 106 is row 6 of the special sheet. Kind 1's cell (2, 1) has an x
  // shift of 8, mirrored by way 1: 200 - 8 = 192. Frame -1 and blink count 4 draw nothing.
  const Case cases[] = {
      {PlayerKind::First, 13, 2, 0, 0, {"KitDrawImagePart(200, 100, 192, 576, 96, 96, 40, 1, 0)"}},
      {PlayerKind::First, 3, 0, 1, 0, {"KitDrawImagePart(200, 100, 0, 288, 96, 96, 30, 1, 1)"}},
      {PlayerKind::Third, 13, 1, 0, 0, {"KitDrawImagePart(200, 100, 96, 1248, 96, 96, 30, 1, 0)"}},
      {PlayerKind::First, 106, 1, 0, 0, {"KitDrawImagePart(200, 100, 96, 576, 96, 96, 41, 1, 0)"}},
      {PlayerKind::Second, 2, 1, 1, 0, {"KitDrawImagePart(192, 108, 96, 192, 96, 96, 42, 1, 1)"}},
      {PlayerKind::First, 13, -1, 0, 0, {}},
      {PlayerKind::First, 13, 1, 0, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pose) + " " + std::to_string(c.frame));
    kit.clearCalls();
    State().player.kind = c.kind;
    auto& record = State().player.record;
    record.pose = c.pose;
    record.frame = c.frame;
    record.way = c.way;
    record.blinkCount = c.blink;
    record.walking = true;  // the motion would pick another cell
    record.walkAnime = 8;
    Draw::DemoPlayerFigure(world, 0, 0);
    EXPECT_EQ(draws(), c.drawn);
  }
}

TEST_F(PlayerDrawTest, TheGlowHasThreeLevelsEveryFourCountsAndLoopsBackAt505) {
  State().player.kind = PlayerKind::Second;
  std::vector<std::string> cells;
  // The level is ((count - 81) / 4) mod 3 + 6: count 84 gives 6, 88 gives 7, 92 gives 8 and 96
  // gives 6 again. The source x is level * 96, so 576, 672, 768, 576.
  for (int counter = 81; counter < 97; ++counter) {
    kit.clearCalls();
    State().player.record.chargeCount = counter;
    glowFrame();
    for (const std::string& call : draws()) cells.push_back(call);
  }
  // Drawn on every fourth count (5 - draw interval 1); levels 6, 7, 8 for kind 1.
  EXPECT_THAT(cells, ElementsAre("KitDrawImagePart(198, 116, 576, 192, 96, 96, 31, 1, 0)",
                                 "KitDrawImagePart(198, 116, 672, 192, 96, 96, 31, 1, 0)",
                                 "KitDrawImagePart(198, 116, 768, 192, 96, 96, 31, 1, 0)",
                                 "KitDrawImagePart(198, 116, 576, 192, 96, 96, 31, 1, 0)"));
  // The loop back takes off 200. That is a multiple of 4, so drawing on every fourth count goes on
  // in the same rhythm.
  State().player.record.chargeCount = 505;
  glowFrame();
  EXPECT_EQ(State().player.record.chargeCount, 305);
}

TEST_F(PlayerDrawTest, AWeaponOutsideTheTableCountsAsNoWeapon) {
  State().player.currentWeapon = 40;
  // The 3 is 84 - 81. Level 0 + 3 + 6 = 9 puts the source x at 9 * 96 = 864.
  State().player.record.chargeCount = 84;  // level (3 / 4) mod 3 + 3 + 6
  glowFrame();
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(198, 116, 864, 192, 96, 96, 31, 1, 0)"));
}

TEST_F(PlayerDrawTest, TheGlowStaysOffInClearAndShutterModes) {
  // 84 is a count on which the glow is drawn in the tests above, so the empty list is due to the
  // modes. The count has to stay as well.
  State().player.record.chargeCount = 84;
  for (GameMode mode : {GameMode::StageClear, GameMode::ShutterPassage, GameMode::ShutterUp, GameMode::EntryFall}) {
    State().stage.gameMode = mode;
    glowFrame();
  }
  EXPECT_THAT(draws(), IsEmpty());
  EXPECT_EQ(State().player.record.chargeCount, 84);
}

TEST_F(PlayerDrawTest, TheChargeCounterMovesTheSameOnFramesNotDrawn) {
  State().shell.frameSkipFlag = 1;
  // 600 is well past 505 and still drops by 200, so the loop back does not wait for exactly 505.
  State().player.record.chargeCount = 600;
  glowFrame();
  EXPECT_EQ(State().player.record.chargeCount, 400);
  EXPECT_THAT(draws(), IsEmpty());
}

TEST_F(PlayerDrawTest, DrawingAloneMovesNoCounter) {
  auto& record = State().player.record;
  // These are values the steps would act on: damageCount runs the blink, landingTrigger sets the
  // timer, and 506 would fall to 306.
  record.damageCount = 40;
  record.landingTrigger = 1;
  record.actionTimer = -3;
  record.chargeCount = 506;  // past the loop back, on a charge-loop sound count
  record.walkAnime = 105;    // a blinking pose, not the one stored
  record.lastRow = 7;
  record.lastFrame = 2;
  for (int frame = 0; frame < 4; ++frame) {
    Draw::PlayerSprite(world, 0, 0);
    Draw::PlayerEffect(world);
  }
  EXPECT_EQ(record.blinkCount, 0);
  EXPECT_EQ(record.actionTimer, -3);
  EXPECT_EQ(record.chargeCount, 506);
  EXPECT_EQ(record.lastRow, 7);
  EXPECT_EQ(record.lastFrame, 2);
  EXPECT_THAT(kit.callsStartingWith({"KitPlaySound"}), IsEmpty());
}

// The draw works the pose out again after the step stored it as the last one:
// the last pose feeds the pose only as itself, so both come out alike.
TEST_F(PlayerDrawTest, ThePoseStoredByTheStepIsThePoseTheDrawShows) {
  struct Case {
    const char* name;
    PlayerKind kind;
    void (*setUp)(PlayerRecord&, Draw::PoseSituation&);
  };
  const Case cases[] = {
      {"standing", PlayerKind::First, [](PlayerRecord& r, Draw::PoseSituation&) { r.walkAnime = 105; }},
      {"row kept from before", PlayerKind::First,
       [](PlayerRecord& r, Draw::PoseSituation&) { r.moveState = MoveState::Airborne; }},
      {"kept and hurt", PlayerKind::Third,
       [](PlayerRecord& r, Draw::PoseSituation&) {
         r.poseKeeping = 2;
         r.damageCount = 10;
       }},
      {"life out", PlayerKind::First,
       [](PlayerRecord&, Draw::PoseSituation& s) { s.gameMode = GameMode::LifeOut; }},
      {"kind 1 acting", PlayerKind::Second,
       [](PlayerRecord& r, Draw::PoseSituation&) {
         r.actionTimer = 5;
         r.actionCode = 40;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerRecord record;
    record.lastRow = 3;
    record.lastFrame = 1;
    Draw::PoseSituation situation;
    situation.kind = c.kind;
    c.setUp(record, situation);
    const Draw::Pose first = Draw::PlayerPose(record, situation);
    // Stands in for the step: the pose becomes the last one only if it says stored. A pose held by
    // poseKeeping, for example, leaves lastRow and lastFrame alone.
    if (first.stored) {
      record.lastRow = first.row;
      record.lastFrame = first.frame;
    }
    const Draw::Pose again = Draw::PlayerPose(record, situation);
    EXPECT_EQ(Of(again), Of(first));
    EXPECT_EQ(again.shiftX, first.shiftX);
    EXPECT_EQ(again.shiftY, first.shiftY);
    EXPECT_EQ(again.drawn, first.drawn);
    EXPECT_EQ(again.sheet, first.sheet);
  }
}

TEST_F(PlayerDrawTest, TheFigureStepBlinksAndSetsTheLandingTimer) {
  struct Case {
    PlayerKind kind;
    int blinkBefore;
    int landingTrigger;
    int blinkAfter;
    int actionTimer;
  };
  // Kinds 0 and 2 leave the timer alone in the blink's off phase; kind 1 does not.
  const Case cases[] = {
      {PlayerKind::First, 0, 1, 1, 18},
      {PlayerKind::First, 2, 1, 3, 0},
      {PlayerKind::Second, 2, 1, 3, 18},
      {PlayerKind::Third, 5, 0, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blinkBefore);
    State().player.kind = c.kind;
    auto& record = State().player.record;
    // damageCount makes the blink count run. The hidden half is judged after the count moves: 2
    // becomes 3, and the timer of kind 0 stays 0 although 2 itself is a shown count. In the last
    // case the count goes on from 5 to 6 without wrapping.
    record.damageCount = 10;
    record.blinkCount = c.blinkBefore;
    record.landingTrigger = c.landingTrigger;
    // Reset for each case, because an 18 from an earlier one would stay in State().
    record.actionTimer = 0;
    Draw::AdvancePlayerFigure();
    EXPECT_EQ(record.blinkCount, c.blinkAfter);
    EXPECT_EQ(record.actionTimer, c.actionTimer);
  }
}

TEST_F(PlayerDrawTest, AHiddenFigureKeepsItsCounters) {
  auto& record = State().player.record;
  record.hidden = true;
  // Both values move a counter on a visible figure, as in the test above, so the zeros below come
  // from hidden.
  record.damageCount = 10;
  record.landingTrigger = 1;
  Draw::AdvancePlayerFigure();
  EXPECT_EQ(record.blinkCount, 0);
  EXPECT_EQ(record.actionTimer, 0);
}

}  // namespace
}  // namespace YMB
