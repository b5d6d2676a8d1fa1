/*
 * Checks how the stage's chip layers and shutter doors are stepped and drawn, against a fake stage
 * context and a recording drawing kit. A test sets chips, attributes and scroll in the fake world
 * or the global state, calls StageChips to draw or UpdateShutterCells to step, and compares the
 * recorded kit calls as text. Shutter state, game mode and map attributes change in
 * UpdateShutterCells, and drawing leaves them alone. Recorded calls pile up until clearCalls, so a
 * test that draws twice must clear them or count on the total.
 */
#include "app/stagedraw/StageChips.h"
#include "app/stagedraw/ShutterCells.h"
#include "app/state/GameState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/DrawingFixture.h"
#include "app/stagedraw/FakeStageDrawContext.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Draw::ChipLayer;

constexpr int kSheet = 40;

class StageChipsTest : public Testing::DrawingFixture {
 protected:
  StageChipsTest() {
    // The three pictures get different numbers, so the seventh argument of a recorded draw tells
    // which of them was used.
    world.pictures.chipSheet = kSheet;
    State().graphics.shutter = 41;
    State().graphics.shutterUp = 42;
  }

  std::vector<std::string> draws() const { return kit.callsStartingWith({"KitDrawImagePart", "KitSetBlendMode"}); }

  Testing::FakeStageDrawContext world;
};

// A chip code is row x 10000 + column: 10002 is row 1, column 2, so its source is 64, 32, and map
// cell 2, 3 lands at 64, 96. The code is listed as transparent so that an opaque front cannot be
// the reason the back chip is dropped.
TEST_F(StageChipsTest, AChipEqualInBackAndFrontIsDrawnOnce) {
  world.setChip(ChipLayer::Back, 2, 3, 10002);
  world.setChip(ChipLayer::Front, 2, 3, 10002);
  world.transparentCodes = {10002};
  Draw::StageChips(world, 0, 0, 0);
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(64, 96, 64, 32, 32, 32, 40, 1, 0)"));
}

// Once 20003 is transparent both chips are drawn, the back one first so that the front one lies
// over it.
TEST_F(StageChipsTest, ABackChipIsHiddenByAnOpaqueFrontChipOnly) {
  world.setChip(ChipLayer::Back, 0, 0, 1);
  world.setChip(ChipLayer::Front, 0, 0, 20003);
  Draw::StageChips(world, 0, 0, 0);
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(0, 0, 96, 64, 32, 32, 40, 1, 0)"));
  kit.clearCalls();
  world.transparentCodes = {20003};
  Draw::StageChips(world, 0, 0, 0);
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(0, 0, 32, 0, 32, 32, 40, 1, 0)",
                                   "KitDrawImagePart(0, 0, 96, 64, 32, 32, 40, 1, 0)"));
}

// At 2.0 no blend call is made. At 0.5 the level is 0.5 x 255 = 127.5, cut to 127, and the mode is
// put back to 0, 255 so that later drawing is not blended.
TEST_F(StageChipsTest, TheChipAlphaBlendsOnlyBelowTwo) {
  world.setChip(ChipLayer::Front, 1, 1, 1);
  world.fields.chipAlpha = 2.0f;
  Draw::StageChips(world, 0, 0, 0);
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(32, 32, 32, 0, 32, 32, 40, 1, 0)"));
  kit.clearCalls();
  world.fields.chipAlpha = 0.5f;
  Draw::StageChips(world, 0, 0, 0);
  EXPECT_THAT(draws(), ElementsAre("KitSetBlendMode(1, 127)", "KitDrawImagePart(32, 32, 32, 0, 32, 32, 40, 1, 0)",
                                   "KitSetBlendMode(0, 255)"));
}

TEST_F(StageChipsTest, TheWindowFollowsTheScrollAndTheQuake) {
  // The last row and column of the map, on screen once the camera reaches them.
  world.setChip(ChipLayer::Front, 29, 19, 3);
  Draw::StageChips(world, 0, 0, 0);
  EXPECT_THAT(draws(), IsEmpty());
  State().stage.drawValues.scrollX = -255.7;  // 8 columns, 31 pixels in
  State().stage.drawValues.scrollY = -100;    // 3 rows, 4 pixels in
  Draw::StageChips(world, 0, 2, -1);
  // 32 x 29 + 2 - 255 = 675: outside the window (column 21 is the last drawn).
  EXPECT_THAT(draws(), IsEmpty());
  State().stage.drawValues.scrollX = -320.0;
  State().stage.drawValues.scrollY = -160;
  // Now column 29 lands at 32 x 29 + 2 - 320 = 610 and row 19 at 32 x 19 - 1 - 160 = 447.
  Draw::StageChips(world, 0, 2, -1);
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(610, 447, 96, 0, 32, 32, 40, 1, 0)"));
}

TEST_F(StageChipsTest, NegativeAndOutOfTableCodesAreNotSheetChips) {
  // The table has columns 0 to 3 and rows 0 and 1, so 20001 fails on its row, 10004 on its column,
  // and 10003 is the last code that fits.
  world.tableColumns = 4;
  world.tableRows = 2;
  world.setChip(ChipLayer::Back, 0, 0, -10002);  // an animated cloud: the surface passes draw it
  world.setChip(ChipLayer::Back, 1, 0, 20001);   // below the table
  world.setChip(ChipLayer::Back, 2, 0, 10004);   // right of it
  world.setChip(ChipLayer::Back, 3, 0, 10003);
  Draw::StageChips(world, 0, 0, 0);
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(96, 0, 96, 32, 32, 32, 40, 1, 0)"));
}

TEST_F(StageChipsTest, OverChipsAreThePassOneLayer) {
  world.setChip(ChipLayer::Over, 0, 1, 2);
  world.setChip(ChipLayer::Front, 0, 2, 2);
  Draw::StageChips(world, 1, 0, 0);
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(0, 32, 64, 0, 32, 32, 40, 1, 0)"));
}

// The calls are not cleared in between, so one entry at the end means the last draw alone made it.
// Short scroll is still 1 then, which hides the chips on stage 1 but not on stage 2.
TEST_F(StageChipsTest, PerspectiveLinesAndStageOnesShortScrollHideTheChips) {
  world.setChip(ChipLayer::Front, 0, 0, 1);
  world.fields.perspectiveLines = 1;
  Draw::StageChips(world, 0, 0, 0);
  world.fields.perspectiveLines = 0;
  world.fields.shortScroll = 1;
  Draw::StageChips(world, 0, 0, 0);
  EXPECT_THAT(draws(), IsEmpty());
  State().stage.number = 2;
  Draw::StageChips(world, 0, 0, 0);
  EXPECT_EQ(draws().size(), 1u);
}

// Each step takes 9 pixels off the door: step 3 leaves 127 - 27 = 100, and step 14 leaves 127 -
// 126 = 1, where nothing is drawn any more.
TEST_F(StageChipsTest, AShutterFollowsItsStepWhileThePlayerIsNear) {
  world.setAttribute(3, 2, Draw::kAttributeShutterTop);
  Stage::UpdateShutterCells(world);
  EXPECT_TRUE(State().stage.drawValues.shutter.onScreen);
  Draw::StageChips(world, 0, 0, 0);
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(96, 64, 0, 0, 32, 128, 41, 1, 0)"));
  kit.clearCalls();
  State().stage.drawValues.shutter.timer = 5;
  State().stage.drawValues.shutter.step = 3;  // 127 - 27
  State().player.record.x = 90;
  State().player.record.y = 40;
  State().player.record.width = 20;
  Draw::StageChips(world, 0, 0, 0);
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(96, 64, 0, 0, 32, 100, 41, 1, 0)"));
  kit.clearCalls();
  State().stage.drawValues.shutter.step = 14;
  Draw::StageChips(world, 0, 0, 0);
  EXPECT_THAT(draws(), IsEmpty());
}

TEST_F(StageChipsTest, NoDoorInViewClearsTheMarkAndHiddenChipsHideTheDoors) {
  State().stage.drawValues.shutter.onScreen = true;
  Stage::UpdateShutterCells(world);
  EXPECT_FALSE(State().stage.drawValues.shutter.onScreen);
  world.setAttribute(3, 2, Draw::kAttributeShutterTop);
  world.fields.perspectiveLines = 1;
  Stage::UpdateShutterCells(world);
  EXPECT_FALSE(State().stage.drawValues.shutter.onScreen);
}

// The door is four cells wide and starts in column 27, so it would reach column 30 of a map whose
// last column is 29. In a flat array that cell is 5 x 30 + 30 = 180, the first of row 6.
TEST_F(StageChipsTest, APassageShutterStartsItsPassageAndWritesOnlyInsideTheMap) {
  world.setAttribute(27, 5, Draw::kAttributeShutterTopUp);
  State().stage.drawValues.scrollX = -320.0;
  Stage::UpdateShutterCells(world);
  const auto& shutter = State().stage.drawValues.shutter;
  EXPECT_TRUE(shutter.active);
  EXPECT_EQ(State().stage.gameMode, GameMode::ShutterUp);
  EXPECT_EQ(shutter.timer, 50);
  EXPECT_EQ(shutter.step, 14);
  EXPECT_EQ(world.attribute(28, 5), 4);
  EXPECT_EQ(world.attribute(29, 5), 4);
  EXPECT_EQ(world.attribute(0, 6), 0);  // the cell past the edge is not the next row's first
  State().stage.drawValues.shutter.timer = 88;
  Stage::UpdateShutterCells(world);
  EXPECT_EQ(world.attribute(28, 5), 1);
  Draw::StageChips(world, 0, 0, 0);
  EXPECT_THAT(draws(), ElementsAre("KitDrawImagePart(544, 160, 0, 0, 128, 32, 42, 1, 0)"));
}

// The lock is released before scrolling is switched on, so each of the two must hold the passage
// back by itself.
TEST_F(StageChipsTest, ThePassageDoesNotStartWhileLockedOrScrolling) {
  world.setAttribute(2, 5, Draw::kAttributeShutterTopUp);
  State().player.roomTransitionLock = 1;
  Stage::UpdateShutterCells(world);
  State().player.roomTransitionLock = 0;
  world.scrolling = true;
  Stage::UpdateShutterCells(world);
  EXPECT_FALSE(State().stage.drawValues.shutter.active);
  EXPECT_EQ(State().stage.gameMode, GameMode::Play);
}

// Drawing, on drawn frames or not, changes no game state: the frame step
// owns the shutters.
TEST_F(StageChipsTest, DrawingNeitherStartsAPassageNorWallsAHatch) {
  world.setAttribute(2, 5, Draw::kAttributeShutterTopUp);
  world.setAttribute(4, 6, Draw::kAttributeShutterTop);
  for (const int skipped : {0, 1}) {
    State().shell.frameSkipFlag = skipped;
    Draw::StageChips(world, 0, 0, 0);
    EXPECT_FALSE(State().stage.drawValues.shutter.active);
    EXPECT_FALSE(State().stage.drawValues.shutter.onScreen);
    EXPECT_EQ(State().stage.gameMode, GameMode::Play);
    EXPECT_EQ(world.attribute(3, 5), 0);
  }
  // At timer 88 an update rewrites the cells beside an active door, so a draw that also stepped
  // would show in cell 3, 5.
  State().stage.drawValues.shutter.active = true;
  State().stage.drawValues.shutter.timer = 88;
  Draw::StageChips(world, 0, 0, 0);
  EXPECT_EQ(world.attribute(3, 5), 0);
}

}  // namespace
}  // namespace YMB
