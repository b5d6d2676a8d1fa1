/*
 * Checks the four shimmer phases and the menu cursor drawn from them. The phases live in the
 * graphics state: each cursor draw turns them into blend strengths for four layered pictures and
 * then moves them on, so a test's result depends on the draws made before it. Expected values are
 * recorded kit calls and the phases left behind.
 */
#include "app/draw/Cursor.h"
#include "app/state/GameState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../DrawingFixture.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;

class CursorTest : public Testing::DrawingFixture {};

TEST_F(CursorTest, PhasesBounceBetweenZeroAndOne) {
  // A step of 1000 is far beyond the 0 to 1 range, so the phases must stop at the ends. The two
  // directions turn at different times: phase 1 already points down after this call, while phase 3
  // reaches 0 and points up only after the next one.
  Draw::AdvanceShimmer(1000);
  EXPECT_FLOAT_EQ(State().graphics.shimmer.phase[1], 1.0f);
  EXPECT_EQ(State().graphics.shimmer.direction[1], -1);
  EXPECT_FLOAT_EQ(State().graphics.shimmer.phase[3], 0.0f);
  EXPECT_EQ(State().graphics.shimmer.direction[3], -1);
  Draw::AdvanceShimmer(1000);
  EXPECT_FLOAT_EQ(State().graphics.shimmer.phase[1], 0.0f);
  EXPECT_FLOAT_EQ(State().graphics.shimmer.phase[3], 0.0f);
  EXPECT_EQ(State().graphics.shimmer.direction[3], 1);
  Draw::ResetShimmer();
  EXPECT_FLOAT_EQ(State().graphics.shimmer.phase[2], 0.5f);
  EXPECT_EQ(State().graphics.shimmer.direction[2], -1);
}

TEST_F(CursorTest, DisabledMenuTextIsGrey) {
  EXPECT_EQ(Draw::MenuTextColor(false), KitMakeColor(255, 255, 255));
  EXPECT_EQ(Draw::MenuTextColor(true), KitMakeColor(127, 127, 127));
  State().player.kind = PlayerKind::Third;
  EXPECT_EQ(Draw::MenuTextColor(true), KitMakeColor(88, 88, 88));
}

TEST_F(CursorTest, TheCursorBarLayersItsFourPicturesByPhase) {
  State().graphics.menuSelected = {21, 22, 23, 24};
  State().graphics.menuNormal = {31, 32, 33, 34};
  // Height 20 at y 100 and width 200 at x 50 give the corners (50, 100) and (250, 120). Strengths
  // 0, 63, 63 and 127 fit phases 0, 0.5, 0.5 and 1 at half of 255, cut to whole numbers.
  Draw::CursorBar(20, 100, 50, 200, ALPHA_ADD);
  EXPECT_THAT(calls(), ElementsAre("KitSetTextureFilter(1)", "KitSetBlendMode(2, 0)",
                                   "KitDrawImageStretched(50, 100, 250, 120, 21, 1)", "KitSetBlendMode(2, 63)",
                                   "KitDrawImageStretched(50, 100, 250, 120, 22, 1)", "KitSetBlendMode(2, 63)",
                                   "KitDrawImageStretched(50, 100, 250, 120, 23, 1)", "KitSetBlendMode(2, 127)",
                                   "KitDrawImageStretched(50, 100, 250, 120, 24, 1)", "KitSetTextureFilter(0)",
                                   "KitSetBlendMode(0, 255)"));
  // The first layer was drawn at strength 0, so the phases advance after the drawing, not before
  // it.
  EXPECT_FLOAT_EQ(State().graphics.shimmer.phase[0], 0.008f);
  kit.clearCalls();
  Draw::CursorBar(20, 100, 50, 200, ALPHA_NORMAL);
  // ALPHA_NORMAL takes the pictures from menuNormal, ALPHA_ADD from menuSelected.
  EXPECT_EQ(kit.callsStartingWith({"KitDrawImageStretched"})[0], "KitDrawImageStretched(50, 100, 250, 120, 31, 1)");
}

TEST_F(CursorTest, TheCursorBoxAddsItsCellsOverTheWholeScreen) {
  State().graphics.cursorBox = 40;
  Draw::CursorBox(0.5f);
  EXPECT_THAT(kit.callsStartingWith({"KitSetBlendMode", "KitDrawImagePartStretched"}),
              ElementsAre("KitSetBlendMode(2, 0)", "KitDrawImagePartStretched(0, 0, 640, 480, 0, 0, 32, 32, 40, 1)",
                          "KitSetBlendMode(2, 50)", "KitDrawImagePartStretched(0, 0, 640, 480, 32, 0, 32, 32, 40, 1)",
                          "KitSetBlendMode(2, 50)", "KitDrawImagePartStretched(0, 0, 640, 480, 0, 32, 32, 32, 40, 1)",
                          "KitSetBlendMode(2, 100)",
                          "KitDrawImagePartStretched(0, 0, 640, 480, 32, 32, 32, 32, 40, 1)",
                          "KitSetBlendMode(0, 255)"));
  // One box moves the phase by 0.016, twice the step of the bar.
  EXPECT_FLOAT_EQ(State().graphics.shimmer.phase[0], 0.016f);
}

}  // namespace
}  // namespace YMB
