/*
 * Checks how strips and tiles are cut into kit calls. A looping strip is drawn as two parts that
 * meet where the picture wraps, and tiled columns and rows are drawn as whole cells followed by
 * one cut cell. Cells far outside the screen are left out, but the range starts a cell early and
 * may end past the edge. Expected calls are compared in order, so both the cuts and the sequence
 * count.
 */
#include "app/draw/DrawTiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "../DrawingFixture.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DrawTilesTest : public Testing::DrawingFixture {};

TEST_F(DrawTilesTest, LoopedStripWrapsAnyOffsetIntoTheStrip) {
  // The strip is 64 wide and these offsets, 10, 74, -54 and -630, all leave 10 when wrapped into
  // 0..63. Columns 10..63 come first at x 100, then columns 0..9 at 100 + 54 = 154.
  for (int offset : {10, 10 + 64, 10 - 64, 10 - 640}) {
    kit.clearCalls();
    Draw::LoopedRectGraph(offset, 0, 8, 64, 24, 100, 50, 3, 1, 0, 0);
    EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(100, 50, 10, 8, 54, 16, 3, 1, 0)",
                                     "KitDrawImagePart(154, 50, 0, 8, 10, 16, 3, 1, 0)"))
        << "offset " << offset;
  }
}

// Source column c lands at x + (c + scroll / rate) mod width; the offset
// keeps the scroll's sign, so either way the strip is drawn in two parts.
TEST_F(DrawTilesTest, BackdropStripWrapsByTheScrollOverTheRate) {
  struct Case {
    int scroll, rate;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      // offset 10: columns 630..640 at x, 0..630 at x + 10
      {10, 1, "KitDrawImagePart(5, 7, 630, 100, 10, 380, 3, 1, 0)", "KitDrawImagePart(15, 7, 0, 100, 630, 380, 3, 1, 0)"},
      // 25 / 2 = 12 truncated; 650 wraps to 10; rate 0 counts as 1
      {25, 2, "KitDrawImagePart(5, 7, 628, 100, 12, 380, 3, 1, 0)", "KitDrawImagePart(17, 7, 0, 100, 628, 380, 3, 1, 0)"},
      {650, 0, "KitDrawImagePart(5, 7, 630, 100, 10, 380, 3, 1, 0)", "KitDrawImagePart(15, 7, 0, 100, 630, 380, 3, 1, 0)"},
      // offset -10: columns 10..640 at x, 0..10 at x + 630
      {-10, 1, "KitDrawImagePart(5, 7, 10, 100, 630, 380, 3, 1, 0)", "KitDrawImagePart(635, 7, 0, 100, 10, 380, 3, 1, 0)"},
      {-25, 2, "KitDrawImagePart(5, 7, 12, 100, 628, 380, 3, 1, 0)", "KitDrawImagePart(633, 7, 0, 100, 12, 380, 3, 1, 0)"},
  };
  for (const Case& c : cases) {
    kit.clearCalls();
    // The height in the expected calls is what remains of the screen below the source top: 480 -
    // 100 = 380.
    Draw::DrawWrapScrollX(3, 640, 100, c.scroll, c.rate, 1, 5, 7);
    EXPECT_THAT(calls(), ElementsAre(c.first, c.second)) << "scroll " << c.scroll << " rate " << c.rate;
  }
}

TEST_F(DrawTilesTest, BackdropStripTakesNoOverflowFromTheLowestScroll) {
  // The exact quotient is 2147483648, one more than an int can hold, so the division needs a wider
  // type. It leaves 128 when divided by 640, an offset other than zero, hence two parts.
  Draw::DrawWrapScrollX(3, 640, 0, INT_MIN, -1, 1, 0, 0);
  EXPECT_EQ(calls().size(), 2u);
}

TEST_F(DrawTilesTest, ColumnsStartOneCellLeftOfTheFirstVisibleOne) {
  // first = trunc(100 / 32 - 1) = 2, so drawing starts at -100 + 64 = -36, a cell that ends at -4
  // and is still off screen. The cut cell ends at 92 + 8 = 100, exactly 200 from the start.
  Draw::TileColumns(0, 0, 200, 32, 16, -100, 10, 4, 0, 0);
  // last = min(740 / 32, 200 / 32 - 1) = 5.25: cells 2..5 whole, then 8 columns of cell 6.
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(-36, 10, 0, 0, 32, 16, 4, 1, 0)",
                                   "KitDrawImagePart(-4, 10, 0, 0, 32, 16, 4, 1, 0)",
                                   "KitDrawImagePart(28, 10, 0, 0, 32, 16, 4, 1, 0)",
                                   "KitDrawImagePart(60, 10, 0, 0, 32, 16, 4, 1, 0)",
                                   "KitDrawImagePart(92, 10, 0, 0, 8, 16, 4, 1, 0)"));
}

TEST_F(DrawTilesTest, ColumnsStopAtTheScreenEdge) {
  // The source top comes before the source left in the arguments, so 5, 7 appears as 7, 5 in the
  // calls.
  Draw::TileColumns(5, 7, 10000, 100, 16, 480, 0, 4, 1, 0);
  // (640 - 480) / 100 = 1.6: cells 0 and 1, then 60 columns.
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(480, 0, 7, 5, 100, 16, 4, 1, 1)",
                                   "KitDrawImagePart(580, 0, 7, 5, 100, 16, 4, 1, 1)",
                                   "KitDrawImagePart(680, 0, 7, 5, 60, 16, 4, 1, 1)"));
}

TEST_F(DrawTilesTest, UpsideDownColumnsUseTheStretchedForm) {
  // A length of exactly two cells leaves no remainder, so no empty third call is made. Both flips
  // are on, which swaps left with right and top with bottom.
  Draw::TileColumns(0, 0, 64, 32, 16, 0, 10, 4, 1, 1);
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePartStretched(32, 26, 0, 10, 0, 0, 32, 16, 4, 1)",
                                   "KitDrawImagePartStretched(64, 26, 32, 10, 0, 0, 32, 16, 4, 1)"));
}

TEST_F(DrawTilesTest, RowsRepeatDownwards) {
  // The last row would be 0.65 * 200 = 130 high on paper, but 3.65 has no exact binary form and
  // the result is cut to 129.
  Draw::TileRows(0, 16, 1000, 32, 200, 5, -250, 4, 0, 0);
  // first = trunc(250 / 200 - 1) = 0; last = min(730 / 200, 1000 / 200 - 1) = 3.65.
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(5, -250, 16, 0, 32, 200, 4, 1, 0)",
                                   "KitDrawImagePart(5, -50, 16, 0, 32, 200, 4, 1, 0)",
                                   "KitDrawImagePart(5, 150, 16, 0, 32, 200, 4, 1, 0)",
                                   "KitDrawImagePart(5, 350, 16, 0, 32, 200, 4, 1, 0)",
                                   "KitDrawImagePart(5, 550, 16, 0, 32, 129, 4, 1, 0)"));
}

TEST_F(DrawTilesTest, SizesBelowOneDrawNothing) {
  // Left and right are both 10, so the width is 0. The cell size is a divisor in these routines,
  // so zero has to be turned away before the arithmetic.
  Draw::LoopedRectGraph(5, 10, 0, 10, 32, 0, 0, 1, 1, 0, 0);
  Draw::TileColumns(0, 0, 640, 0, 32, 0, 0, 1, 0, 0);
  Draw::TileColumns(0, 0, 640, -4, 32, 0, 0, 1, 0, 0);
  Draw::TileRows(0, 0, 480, 32, 0, 0, 0, 1, 0, 0);
  EXPECT_THAT(calls(), IsEmpty());
}

}  // namespace
}  // namespace YMB
