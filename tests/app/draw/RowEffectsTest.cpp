/*
 * Exercises effects that redraw a picture row by row: scan lines, horizontal noise and a sine
 * fold. The tests parse the recorded draw calls back into coordinates, and check ranges instead of
 * exact values where random numbers are involved.
 */
#include "app/draw/RowEffects.h"
#include "app/state/GameState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "../DrawingFixture.h"
#include "app/Random.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RowEffectsTest : public Testing::DrawingFixture {
 protected:
  // ScanLines takes no picture argument but reads this handle from the state, so it must be set
  // first; it appears as 50 in the calls.
  RowEffectsTest() { State().graphics.capturedScreen = 50; }
};

TEST_F(RowEffectsTest, ScanLinesDrawEveryNthRowOfTheCapturedScreen) {
  Draw::ScanLines(0);
  EXPECT_THAT(calls(), IsEmpty());
  // Row 0 is left out and drawing stops at the screen's 480 rows, so a step of 150 gives 150, 300
  // and 450.
  Draw::ScanLines(150);
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(0, 150, 0, 150, 640, 1, 50, 1, 0)",
                                   "KitDrawImagePart(0, 300, 0, 300, 640, 1, 50, 1, 0)",
                                   "KitDrawImagePart(0, 450, 0, 450, 640, 1, 50, 1, 0)"));
}

TEST_F(RowEffectsTest, NegativeScanLinesAreOneToNRowsApart) {
  Draw::ScanLines(-3);
  int previous = 0;
  for (const std::string& call : calls()) {
    int x, y;
    ASSERT_EQ(std::sscanf(call.c_str(), "KitDrawImagePart(%d, %d", &x, &y), 2);
    EXPECT_GE(y - previous, 1);
    EXPECT_LE(y - previous, 3);
    previous = y;
  }
  EXPECT_GE(calls().size(), 160u);
}

TEST_F(RowEffectsTest, NoiseWithoutAmplitudeIsThePlainRectangle) {
  // The last argument is the source row to stop at, not a height: from row 10 to row 20 makes 10
  // rows.
  Draw::NoiseRows(30, 10, 0, 5, 0, 9, 640, 20);
  EXPECT_THAT(calls(), ElementsAre("KitDrawImagePart(5, 30, 0, 10, 640, 10, 9, 1, 0)"));
}

TEST_F(RowEffectsTest, NoiseShiftsEachRowWithinTheAmplitude) {
  Draw::NoiseRows(30, 10, 0, 100, 8, 9, 640, 20);
  ASSERT_EQ(calls().size(), 10u);
  for (int i = 0; i < 10; ++i) {
    int x, y, sourceX, sourceY, width, height;
    ASSERT_EQ(std::sscanf(calls()[i].c_str(), "KitDrawImagePart(%d, %d, %d, %d, %d, %d", &x, &y, &sourceX, &sourceY,
                          &width, &height),
              6);
    // An amplitude of 8 around x 100 allows shifts from -8 to 7.
    EXPECT_GE(x, 92);
    EXPECT_LT(x, 108);
    EXPECT_EQ(y, 30 + i);
    EXPECT_EQ(sourceY, 10 + i);
    EXPECT_EQ(height, 1);
  }
}

TEST_F(RowEffectsTest, NoiseDrawsOneRandomNumberPerRowEvenWhenNothingIsDrawn) {
  System::SeedRand(77);
  // Twelve rows must use up twelve numbers, so the next one is the thirteenth. If skipped frames
  // drew fewer, other users of the generator would see a different sequence depending on frame
  // skipping.
  for (int i = 0; i < 12; ++i) System::Rand();
  const int thirteenth = System::Rand();
  System::SeedRand(77);
  State().shell.frameSkipFlag = 1;
  Draw::NoiseRows(0, 0, 0, 0, 4, 9, 640, 12);
  EXPECT_THAT(calls(), IsEmpty());
  EXPECT_EQ(System::Rand(), thirteenth);
}

TEST_F(RowEffectsTest, TheScreenFoldStretchesRowsOnlyWhileTheSineRises) {
  Draw::WaveScreen(0.0, 9);
  ASSERT_FALSE(calls().empty());
  // Row 0 sits at the middle: rows 0 and 1 of the source fill the top half.
  EXPECT_EQ(calls()[0], "KitDrawImagePartStretched(0, 0, 640, 241, 0, 0, 640, 2, 9, 1)");
  int lowest = 0;
  for (const std::string& call : calls()) {
    int x1, y1, x2, y2;
    ASSERT_EQ(std::sscanf(call.c_str(), "KitDrawImagePartStretched(%d, %d, %d, %d", &x1, &y1, &x2, &y2), 4);
    // A strip must have some height; an empty or flipped one would mean a falling stretch of the
    // sine was drawn.
    EXPECT_LT(y1, y2);
    lowest = std::max(lowest, y2);
  }
  EXPECT_EQ(lowest, 480);
  EXPECT_LT(calls().size(), 480u);
}

}  // namespace
}  // namespace YMB
