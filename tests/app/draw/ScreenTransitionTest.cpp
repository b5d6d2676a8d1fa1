/*
 * Exercises full-screen transitions, which hold control in a loop of modal frames until the effect
 * ends or the scene aborts it. A ModalScene counts those frames, can abort at a chosen one and
 * says whether an ending is playing, while the kit records what was drawn. ScreenTransition
 * captures the screen first and then draws from that capture; FadeCapturedScreen relies on a
 * capture made earlier. The result is 0 for a completed effect and 1 for an aborted one.
 */
#include "app/draw/ScreenTransition.h"
#include "app/state/GameState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../DrawingFixture.h"
#include "../ModalScene.h"
#include "app/input/InputButtons.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Testing::ModalScene;

class ScreenTransitionTest : public Testing::DrawingFixture {
 protected:
  // Four different handles show in the calls which picture was drawn. The buttons start free
  // because a held cancel can shorten a fade and change the frame counts.
  ScreenTransitionTest() {
    State().graphics.capturedScreen = 70;
    State().graphics.extraWorkScreen = 71;
    State().graphics.whitePicture = 72;
    State().graphics.fadePanel = 73;
    State().input.buttons.fill(Input::KEY_FREE);
  }
  ModalScene scene{kit};
};

TEST_F(ScreenTransitionTest, FadeToBlackStepCountsFollowSinglePrecisionSteps) {
  // Exact arithmetic would give 100 / speed + 1 steps, that is 101, 21, 11 and 2. At speeds 5 and
  // 10 rounding loses the last step, so a change of number type could alter how long a fade lasts.
  for (const auto& [speed, steps] : {std::pair{1, 101}, {5, 20}, {10, 10}, {100, 2}}) {
    ModalScene counting(kit);
    EXPECT_EQ(Draw::ScreenTransition(Draw::kFadeToBlack, counting, speed), 0);
    EXPECT_EQ(counting.modalFrames, steps + 1) << "speed " << speed;  // and the closing frame
  }
}

TEST_F(ScreenTransitionTest, FadeToBlackAtFullSpeedEndsOnTheClearedScreen) {
  // At speed 100 there are two steps, full brightness and then black. Brightness goes back to 255
  // before the closing frame, so that later drawing is not dark.
  Draw::ScreenTransition(Draw::kFadeToBlack, scene, 100);
  EXPECT_THAT(calls(), ElementsAre("KitCaptureScreen(0, 0, 640, 480, 70)", "KitClearScreen()",
                                   "KitSetBright(255, 255, 255)", "KitDrawImagePart(0, 0, 0, 0, 640, 480, 70, 0, 0)",
                                   "KitDebugOutput(\"modal frame\")", "KitClearScreen()", "KitSetBright(0, 0, 0)",
                                   "KitDrawImagePart(0, 0, 0, 0, 640, 480, 70, 0, 0)",
                                   "KitDebugOutput(\"modal frame\")", "KitSetBright(255, 255, 255)",
                                   "KitClearScreen()", "KitDebugOutput(\"modal frame\")"));
}

TEST_F(ScreenTransitionTest, HoldingCancelInAnEndingHurriesTheFade) {
  scene.ending = true;
  // Both conditions are needed: the button held and an ending playing. Together they cut the fade
  // from 20 steps to 5.
  State().input.buttons[Input::kCancel] = Input::KEY_HOLD;
  Draw::ScreenTransition(Draw::kFadeToBlack, scene, 5);
  EXPECT_EQ(scene.modalFrames, 5 + 1);

  ModalScene outsideEnding(kit);
  Draw::ScreenTransition(Draw::kFadeToBlack, outsideEnding, 5);
  EXPECT_EQ(outsideEnding.modalFrames, 20 + 1);

  ModalScene withMusic(kit);
  withMusic.ending = true;
  // The button is still held and the scene is an ending, yet the fade with music keeps its full 20
  // steps.
  Draw::ScreenTransition(Draw::kFadeToBlackWithMusic, withMusic, 5);
  EXPECT_EQ(withMusic.modalFrames, 20 + 1);
}

TEST_F(ScreenTransitionTest, AnAbortEndsTheEffectAtOnce) {
  scene.abortAtFrame = 3;
  EXPECT_EQ(Draw::ScreenTransition(Draw::kFadeFromBlack, scene, 5), 1);
  // The aborting frame counts, and no further one runs, not even a closing frame.
  EXPECT_EQ(scene.modalFrames, 3);
  // Brightness is restored on the abort path too, or whatever is drawn next would stay dimmed.
  EXPECT_EQ(calls().back(), "KitSetBright(255, 255, 255)");

  ModalScene shrinking(kit);
  shrinking.abortAtFrame = 2;
  kit.clearCalls();
  EXPECT_EQ(Draw::ScreenTransition(Draw::kShrinkToCentre, shrinking, 10), 1);
  EXPECT_EQ(calls().back(), "KitDebugOutput(\"modal frame\")");

  ModalScene closing(kit);
  closing.abortAtFrame = 2;  // the closing frame of a one-step fade
  // Speed 200 leaves a single step, so frame 2 is the closing one. An abort there must still be
  // reported as 1.
  EXPECT_EQ(Draw::ScreenTransition(Draw::kFadeToBlack, closing, 200), 1);
}

// The modal frames expected from one transition type at one speed, written as steps + 1 where a
// closing frame follows.
struct StepCase {
  int type;
  int speed;
  int modalFrames;
};

TEST_F(ScreenTransitionTest, EveryTypeRunsItsStepsAndItsClosingFrame) {
  // Effects that take the picture away end with an extra frame; those that bring it in do not, nor
  // do the bands. Three bands at speed 10 need 640 / 10 = 64 steps, and type 9 matches no effect,
  // so it runs none.
  const StepCase cases[] = {
      {Draw::kNoiseOut, 100, 10 + 1}, {Draw::kNoiseIn, 100, 10},     {Draw::kScanLinesOut, 40, 10 + 1},
      {Draw::kScanLinesIn, 40, 10},   {Draw::kShrinkToCentre, 10, 8 + 1}, {Draw::kOpenFromCentre, 10, 8},
      {Draw::kThreeBands, 10, 64},    {Draw::kFadeToWhite, 10, 10 + 1},   {Draw::kFadeFromWhite, 10, 10},
      {9, 10, 0},
  };
  for (const StepCase& c : cases) {
    ModalScene counting(kit);
    EXPECT_EQ(Draw::ScreenTransition(c.type, counting, c.speed), 0) << "type " << c.type;
    EXPECT_EQ(counting.modalFrames, c.modalFrames) << "type " << c.type;
  }
}

TEST_F(ScreenTransitionTest, UnknownTypesOnlyCapture) {
  EXPECT_EQ(Draw::ScreenTransition(9, scene, 5), 0);
  EXPECT_THAT(calls(), ElementsAre("KitCaptureScreen(0, 0, 640, 480, 70)"));
}

TEST_F(ScreenTransitionTest, ThreeBandsLeaveTheSeamRowsEmpty) {
  // Speed 320 crosses the 640 columns in two steps, the first with width 0. The bands cover rows 0
  // to 184, 186 to 298 and 300 to 479, so rows 185 and 299 are never drawn. The middle band enters
  // from the right, the others from the left.
  Draw::ScreenTransition(Draw::kThreeBands, scene, 320);
  EXPECT_THAT(kit.callsStartingWith({"KitDrawImagePart("}),
              ElementsAre("KitDrawImagePart(0, 0, 640, 0, 0, 185, 70, 1, 0)",
                          "KitDrawImagePart(640, 186, 0, 186, 0, 113, 70, 1, 0)",
                          "KitDrawImagePart(0, 300, 640, 300, 0, 180, 70, 1, 0)",
                          "KitDrawImagePart(0, 0, 320, 0, 320, 185, 70, 1, 0)",
                          "KitDrawImagePart(320, 186, 0, 186, 320, 113, 70, 1, 0)",
                          "KitDrawImagePart(0, 300, 320, 300, 320, 180, 70, 1, 0)"));
}

TEST_F(ScreenTransitionTest, ScanLinesOutDrawNothingInTheFirstStep) {
  // Aborting at frame 1 cuts the recording off after the first step.
  scene.abortAtFrame = 1;
  Draw::ScreenTransition(Draw::kScanLinesOut, scene, 10);
  EXPECT_THAT(calls(), ElementsAre("KitCaptureScreen(0, 0, 640, 480, 70)", "KitClearScreen()",
                                   "KitDebugOutput(\"modal frame\")"));
}

TEST_F(ScreenTransitionTest, FramesThatAreNotDrawnStillRunTheirModalFrames) {
  State().shell.frameSkipFlag = 1;
  Draw::ScreenTransition(Draw::kFadeToWhite, scene, 10);
  EXPECT_EQ(scene.modalFrames, 11);
  EXPECT_EQ(kit.countOf("KitDebugOutput"), 11);
  // All 11 calls are the modal frames themselves: a skipped frame draws nothing, but the effect
  // takes just as many frames.
  EXPECT_EQ(calls().size(), 11u);
}

TEST_F(ScreenTransitionTest, TheConfigFadeRunsElevenStepsToTheExtraScreen) {
  Draw::FadeCapturedScreen(scene);
  EXPECT_EQ(scene.modalFrames, 11);
  EXPECT_THAT(kit.callsStartingWith({"KitSetBlendMode"}).back(), "KitSetBlendMode(0, 255)");
  // The odd entries carry the falling level. Index 1 is the first of the 11 steps at 255 and index
  // 21 the last at 5, a drop of 250 over ten steps.
  const auto blends = kit.callsStartingWith({"KitSetBlendMode(1"});
  EXPECT_EQ(blends[1], "KitSetBlendMode(1, 255)");
  EXPECT_EQ(blends[21], "KitSetBlendMode(1, 5)");
  // The captured screen is used as it stands, so it has to be filled before this call.
  EXPECT_EQ(kit.callsStartingWith({"KitCaptureScreen"}).size(), 0u);
  // The texture filter is switched on for the fade and off again after it, so it does not leak
  // into other drawing.
  EXPECT_EQ(kit.callsStartingWith({"KitSetTextureFilter"}),
            (std::vector<std::string>{"KitSetTextureFilter(1)", "KitSetTextureFilter(0)"}));
}

TEST_F(ScreenTransitionTest, TheGameoverPanelFadesInAndOut) {
  EXPECT_EQ(Draw::GameoverTransition(scene, 0), 0);
  EXPECT_EQ(scene.modalFrames, 21);
  const auto levels = kit.callsStartingWith({"KitSetBlendMode(1"});
  EXPECT_EQ(levels[1], "KitSetBlendMode(1, 0)");
  EXPECT_EQ(levels.back(), "KitSetBlendMode(1, 255)");
  EXPECT_THAT(kit.callsStartingWith({"KitDrawImageStretched"})[0], "KitDrawImageStretched(0, 0, 313, 480, 73, 1)");

  ModalScene out(kit);
  kit.clearCalls();
  // Direction 1 runs the same 21 frames with the level falling to 0, and its last partial draw is
  // the captured screen without the panel.
  EXPECT_EQ(Draw::GameoverTransition(out, 1), 0);
  EXPECT_EQ(out.modalFrames, 21);
  EXPECT_EQ(kit.callsStartingWith({"KitSetBlendMode(1"}).back(), "KitSetBlendMode(1, 0)");
  EXPECT_EQ(kit.callsStartingWith({"KitDrawImagePart"}).back(), "KitDrawImagePart(0, 0, 0, 0, 640, 480, 70, 0, 0)");

  ModalScene other(kit);
  kit.clearCalls();
  // A direction other than 0 or 1 still captures the screen but runs no frames.
  EXPECT_EQ(Draw::GameoverTransition(other, 2), 0);
  EXPECT_THAT(calls(), ElementsAre("KitCaptureScreen(0, 0, 640, 480, 70)"));
}

}  // namespace
}  // namespace YMB
