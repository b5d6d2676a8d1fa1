/*
 * Exercises the text and bars laid over a finished frame: frame rate, seek bar, playback time,
 * fast-forward marks, hotkey confirmations, a warning and a notice. StatusOverlay takes no
 * arguments, so each test sets fields in State() and compares the recorded calls. The call also
 * counts the message timers down, so calling it twice is not the same as calling it once.
 */
#include "app/draw/StatusOverlay.h"
#include "app/state/GameState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../DrawingFixture.h"
#include "app/Settings.h"
#include "app/draw/OnScreenMessages.h"
#include "app/replay/ReplayPlayback.h"

namespace YMB {
namespace {

using ::testing::ElementsAre;

// Two distinct font handles, so the font used can be told from each text call.
constexpr int kEdged18 = 81;
constexpr int kFont14 = 82;

class StatusOverlayTest : public Testing::DrawingFixture {
 protected:
  // Clears whatever would put something on the overlay, so a test sees just what it switches on.
  // timeDisplay is the exception: it stays 1, as playback hides its figures at 0.
  StatusOverlayTest() {
    State().shell.settings = System::Settings{};
    State().shell.hotkeyMessages = System::HotkeyMessageCounters{};
    State().shell.warning = System::OnScreenText{};
    State().shell.notice = System::OnScreenText{};
    State().replay.mode = Replay::kNone;
    State().replay.frameCounter = 0;
    State().replay.totalFrames = 0;
    State().replay.elapsedMs = 0;
    State().replay.totalTimeMs = 0;
    State().replay.timeDisplay = 1;
    State().graphics.fontEdged18 = kEdged18;
    State().graphics.font14 = kFont14;
    State().graphics.seekBar = 90;
  }
};

TEST_F(StatusOverlayTest, AQuietFrameOnlyResetsTheBlendMode) {
  // The blend mode is reset even when nothing is shown, so the overlay does not inherit the mode
  // of the drawing before it.
  Draw::StatusOverlay();
  EXPECT_THAT(calls(), ElementsAre("KitSetBlendMode(0, 255)"));
}

TEST_F(StatusOverlayTest, TheFrameRateShowsTopLeftWhenAskedFor) {
  State().shell.settings.fpsDisplay = 1;
  State().shell.frameTiming.measuredFps = 59.5f;
  Draw::StatusOverlay();
  EXPECT_THAT(calls(), ElementsAre("KitSetBlendMode(0, 255)", "KitDrawTextWithFont(2, 2, \"59.5 fps\", 16777215, 81, 0)"));
}

TEST_F(StatusOverlayTest, TheSeekBarShowsWhileEverythingElseIsSkipped) {
  State().replay.seekFlag = 1;
  // Frame 500 of 1000 fills the bar halfway, 107 pixels after truncation. The times read minutes,
  // seconds and hundredths: 61230 ms is 1 min 1.23 s, shown as 01'01'23, and 3599990 ms is
  // 59'59'99.
  State().replay.frameCounter = 500;
  State().replay.totalFrames = 1000;
  State().replay.elapsedMs = 61230;
  State().replay.totalTimeMs = 3599990;
  Draw::StatusOverlay();
  EXPECT_THAT(calls(), ElementsAre("KitSetBlendMode(0, 255)", "KitSetBright(255, 255, 255)",
                                   "KitDrawImagePart(210, 230, 0, 0, 219, 18, 90, 1, 0)",
                                   "KitDrawImagePart(212, 232, 0, 18, 107, 32, 90, 1, 0)",
                                   "KitDrawTextWithFont(210, 214, \"Die Zeit vergeht schnell.\", 16777215, 82, 0)",
                                   "KitDrawTextWithFont(296, 250, \"01'01'23 / 59'59'99\", 16777215, 82, 0)"));
  kit.clearCalls();
  // The fill width is a share of the total, so a total of 0 must not reach the division.
  State().replay.totalFrames = 0;  // a replay without frames shows an empty bar
  Draw::StatusOverlay();
  EXPECT_EQ(calls()[3], "KitDrawImagePart(212, 232, 0, 18, 0, 32, 90, 1, 0)");
}

TEST_F(StatusOverlayTest, PlaybackShowsItsRecordedRateAndTimeUnlessHidden) {
  State().replay.mode = Replay::kPlayback;
  State().replay.recordedFps = 60.0f;
  State().replay.elapsedMs = 1500;
  Draw::StatusOverlay();
  EXPECT_THAT(calls(), ElementsAre("KitSetBlendMode(0, 255)",
                                   "KitDrawTextWithFont(524, 420, \"60.0 fps\", 16777180, 81, 0)",
                                   "KitDrawTextWithFont(524, 444, \"00'01'50\", 16777215, 81, 0)"));
  kit.clearCalls();
  // This one setting hides both the recorded rate and the time; the blend reset is all that
  // remains.
  State().replay.timeDisplay = 0;
  Draw::StatusOverlay();
  EXPECT_EQ(calls().size(), 1u);
}

TEST_F(StatusOverlayTest, FastForwardMarksSweepAndTrail) {
  // A frame period of 0 is what brings up the marks.
  State().shell.frameTiming.framePeriod = 0;
  // The marks move with the kit's clock, so the time is fixed to get known positions.
  kit.setTimeMs(800);
  Draw::StatusOverlay();
  // The lead mark at 536 is opaque and the three behind it fade by quarters of 255: 191, 127 and
  // 63. They stand 10 pixels apart, and the trail wraps from 526 round to 604.
  EXPECT_THAT(kit.callsStartingWith({"KitSetBlendMode", "KitDrawTextWithFont"}),
              ElementsAre("KitSetBlendMode(0, 255)", "KitSetBlendMode(0, 255)",
                          "KitDrawTextWithFont(536, 462, \">\", 14483420, 81, 0)", "KitSetBlendMode(1, 191)",
                          "KitDrawTextWithFont(526, 462, \">\", 14483420, 81, 0)", "KitSetBlendMode(1, 127)",
                          "KitDrawTextWithFont(604, 462, \">\", 14483420, 81, 0)", "KitSetBlendMode(1, 63)",
                          "KitDrawTextWithFont(594, 462, \">\", 14483420, 81, 0)", "KitSetBlendMode(0, 255)"));
}

TEST_F(StatusOverlayTest, HotkeyConfirmationsCountTowardZero) {
  // The sign carries the message and the size the time left: 60 shows OFF, -60 shows ON, and both
  // move one step towards 0 per call.
  State().shell.hotkeyMessages.backgroundRun = 60;
  State().shell.hotkeyMessages.windowResize = -60;
  State().shell.hotkeyMessages.drawFrequency = 60;
  State().shell.hotkeyMessages.musicVolume = 1;
  // The stored value is one less than the divisor shown, so 1 reads 1/2.
  State().shell.settings.drawFrequency = 1;
  State().shell.settings.musicVolume = 0.5f;
  Draw::StatusOverlay();
  EXPECT_THAT(calls(), ElementsAre("KitSetBlendMode(0, 255)", "KitDrawTextWithFont(460, 2, \"BgRun OFF\", 16777215, 81, 0)",
                                   "KitDrawTextWithFont(460, 2, \"SizeChange ON\", 16777215, 81, 0)",
                                   "KitDrawTextWithFont(500, 2, \"\x95\x60\x89\xe6\x95\x70\x93\x78:1/2\", 16777215, 81, 0)",
                                   "KitDrawTextWithFont(460, 20, \"Music Vol: 50\x81\x93\", 16777215, 81, 0)"));
  EXPECT_EQ(State().shell.hotkeyMessages.backgroundRun, 59);
  EXPECT_EQ(State().shell.hotkeyMessages.windowResize, -59);
  EXPECT_EQ(State().shell.hotkeyMessages.drawFrequency, 59);
  // A counter of 1 still shows its message in this call and only then reaches 0.
  EXPECT_EQ(State().shell.hotkeyMessages.musicVolume, 0);
}

TEST_F(StatusOverlayTest, WarningAndNoticeShowForTheirFrames) {
  // The percent sign must come out unchanged, which shows that the text is not treated as a format
  // string.
  State().shell.warning = {"50% done", 2};
  State().shell.notice = {"saved", 1};
  Draw::StatusOverlay();
  EXPECT_THAT(calls(), ElementsAre("KitSetBlendMode(0, 255)", "KitSetDefaultFont(null, 14, 4, 3)",
                                   "KitDrawText(2, 462, \"50% done\", 16777215)",
                                   "KitDrawTextWithFont(2, 22, \"saved\", 16777215, 81, 0)"));
  kit.clearCalls();
  // After the first call the warning has one frame left and the notice none, so two more calls
  // draw the warning once and the notice not at all.
  Draw::StatusOverlay();
  Draw::StatusOverlay();
  EXPECT_EQ(kit.countOf("KitDrawText"), 1);
  EXPECT_EQ(kit.countOf("KitDrawTextWithFont"), 0);
  // The count stops at 0 and does not run below it on the extra call.
  EXPECT_EQ(State().shell.warning.frames, 0);
}

}  // namespace
}  // namespace YMB
