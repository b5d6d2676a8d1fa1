// Pacing, draw skipping and fps measurement, on the recording kit's clock.
#include "ShellFixture.h"
#include "app/state/GameState.h"

namespace YMB::Testing {
namespace {

class FrameTimingTest : public ShellFixture {
 protected:
  // One frame as the scene base runs it: timing at the start, the end of the
  // frame after the (empty) scene draw.
  void runFrame() {
    System::UpdateFrameTiming();
    Draw::EndFrame();
  }

  // Returns the clock after each frame that flipped. A skipped frame adds no entry, so the list
  // can be shorter than the frame count, and time spent inside the flip is included.
  std::vector<std::uint32_t> flipTimes(int frames) {
    std::vector<std::uint32_t> times;
    for (int i = 0; i < frames; ++i) {
      const std::size_t flips = static_cast<std::size_t>(kit.countOf("KitFlip"));
      runFrame();
      if (static_cast<std::size_t>(kit.countOf("KitFlip")) > flips) times.push_back(kit.timeMs());
    }
    return times;
  }
};

// Steps of 16, 17 and 17 ms add up to 50 ms for three frames, which is exactly 60 frames a second
// in whole milliseconds. SetTimer puts the first deadline at 1000 + 16 = 1016, so the first wait
// is 15 ms, one short of it.
TEST_F(FrameTimingTest, TimerPacingSpacesFramesSixteenSeventeenSeventeen) {
  kit.setTimeMs(1000);
  State().shell.frameTiming.vsyncPacing = 0;
  System::SetTimer(System::kFrameDeadlineSlot, System::kNormalFramePeriod);
  const auto times = flipTimes(7);
  ASSERT_EQ(times.size(), 7u);
  const std::vector<std::uint32_t> expected = {1016, 1032, 1049, 1066, 1082, 1099, 1116};
  EXPECT_EQ(times, expected);
  // Sleeps through the kit to a millisecond before the deadline, then spins.
  EXPECT_EQ(kit.callsStartingWith({"KitWaitMs"}).at(0), "KitWaitMs(15)");
}

// Each deadline is counted from the one before, not from the end of the flip. Otherwise the 5 ms
// would add up: the second flip would end at 1021 + 16 + 5 = 1042 instead of 1037.
TEST_F(FrameTimingTest, TimerPacingKeepsTheCycleWhenTheFlipTakesTime) {
  kit.setTimeMs(1000);
  kit.setDurationMs("KitFlip", 5);
  State().shell.frameTiming.vsyncPacing = 0;
  System::SetTimer(System::kFrameDeadlineSlot, System::kNormalFramePeriod);
  const auto times = flipTimes(7);
  // Each flip ends 5 ms after its deadline; the deadlines keep 16, 17, 17.
  const std::vector<std::uint32_t> expected = {1021, 1037, 1054, 1071, 1087, 1104, 1121};
  EXPECT_EQ(times, expected);
}

// The next deadline was 1032, but the clock already stands at 1216. Catching up step by step would
// give a run of frames with no wait between them. The steps after the restart are 17 and 17, so
// the cycle goes on from its place.
TEST_F(FrameTimingTest, FrameFallenACycleBehindStartsTheDeadlinesAgain) {
  kit.setTimeMs(1000);
  State().shell.frameTiming.vsyncPacing = 0;
  System::SetTimer(System::kFrameDeadlineSlot, System::kNormalFramePeriod);
  runFrame();                // flips at 1016
  kit.advanceTimeMs(200);    // a long load inside the next frame
  const auto times = flipTimes(3);
  // No burst of unwaited frames: the first goes at once, the rest are paced from it.
  EXPECT_EQ(times, (std::vector<std::uint32_t>{1216, 1233, 1250}));
}

// The deadline, 0xFFFFFFF0 + 16, wraps to 0. A plain "now >= deadline" would call it passed and
// flip at once, so the comparison has to work on the wrapped difference.
TEST_F(FrameTimingTest, PacingSurvivesTheMillisecondTimerWrapping) {
  kit.setTimeMs(0xFFFFFFF0u);
  State().shell.frameTiming.vsyncPacing = 0;
  System::SetTimer(System::kFrameDeadlineSlot, 16);
  const auto times = flipTimes(2);
  EXPECT_EQ(times, (std::vector<std::uint32_t>{0u, 16u}));
}

// With vsyncPacing at 1 the flip is left to keep the pace, so the timer's wait must not be added
// to it.
TEST_F(FrameTimingTest, RetracePacingAtEveryFrameNeverWaits) {
  State().shell.frameTiming.vsyncPacing = 1;
  flipTimes(5);
  EXPECT_EQ(kit.countOf("KitWaitMs"), 0);
  EXPECT_EQ(kit.countOf("KitFlip"), 5);
}

// Setting 2 means an interval of 3: frames one and four are drawn, the two after each are skipped.
// The last frame run leaves the skip flag at 1, so the change back to setting 0 must clear it at
// once, without waiting for another frame.
TEST_F(FrameTimingTest, DrawIntervalThreeDrawsOnlyEveryThirdFrame) {
  State().shell.settings.drawFrequency = 2;
  System::SetDrawFrequency();
  State().shell.frameTiming.vsyncPacing = 1;
  std::vector<int> skipped;
  for (int i = 0; i < 6; ++i) {
    runFrame();
    skipped.push_back(State().shell.frameSkipFlag);
  }
  EXPECT_EQ(skipped, (std::vector<int>{0, 1, 1, 0, 1, 1}));
  EXPECT_EQ(kit.countOf("KitFlip"), 2);

  State().shell.settings.drawFrequency = 0;
  System::SetDrawFrequency();
  EXPECT_EQ(State().shell.frameSkipFlag, 0);
  EXPECT_EQ(State().shell.frameTiming.drawInterval, 1);
}

// A frame period of 0 is fast forward: 30 frames give 3 flips. With the seek flag also set, 120
// frames give 2. The calls are cleared in between so the first three flips are not counted again.
TEST_F(FrameTimingTest, FastForwardFlipsEveryTenthFrameAndSeekingEverySixtieth) {
  State().shell.frameTiming.framePeriod = 0;
  State().shell.frameTiming.vsyncPacing = 0;
  flipTimes(30);
  EXPECT_EQ(kit.countOf("KitFlip"), 3);
  EXPECT_EQ(kit.countOf("KitWaitMs"), 0);

  kit.clearCalls();
  State().replay.seekFlag = 1;
  flipTimes(120);
  EXPECT_EQ(kit.countOf("KitFlip"), 2);
}

// The first call opens the period at 5000 without counting as a frame. The loop adds 119 and the
// call at 7000 is the 120th, so 120 frames over 2 seconds give 60.
TEST_F(FrameTimingTest, HundredTwentyFramesInTwoSecondsMeasureSixty) {
  kit.setTimeMs(5000);
  System::MeasureFps();  // the first measurement starts the period
  for (int frame = 1; frame < 120; ++frame) {
    kit.advanceTimeMs(16);
    System::MeasureFps();
  }
  kit.setTimeMs(7000);
  System::MeasureFps();
  EXPECT_FLOAT_EQ(State().shell.frameTiming.measuredFps, 60.0f);
}

TEST_F(FrameTimingTest, FrameCountIsCappedWithoutMeasurement) {
  kit.setTimeMs(10);
  // Puts the next measurement far beyond the clock, so nothing resets the count while it climbs to
  // its cap.
  State().shell.frameTiming.nextFpsTime = 1u << 30;
  for (int i = 0; i < 100005; ++i) System::MeasureFps();
  EXPECT_EQ(State().shell.frameTiming.fpsFrameCount, 100000);
}

// Slot 10 is the last one and holds the clock plus the delay, 100 + 5 = 105. Waiting on the
// refused slot 11 must return at once, leaving the clock at 100.
TEST_F(FrameTimingTest, TimerSlotsAboveTenAreRefused) {
  kit.setTimeMs(100);
  EXPECT_EQ(System::SetTimer(10, 5), 1);
  EXPECT_EQ(State().shell.frameTiming.timerSlots[10], 105u);
  EXPECT_EQ(System::SetTimer(11, 5), 0);
  System::WaitForDeadline(11);
  EXPECT_EQ(kit.timeMs(), 100u);
}

// A mode change asked for during playback is held until playback has ended. Applying it also
// brings the frame period back from 0 to 16, and -1 then marks that nothing is pending.
TEST_F(FrameTimingTest, PendingPacingModeIsAppliedOutsidePlayback) {
  State().shell.frameTiming.pendingPacingMode = System::kVSyncPacing;
  State().shell.frameTiming.pacingMode = System::kTimerPacing;
  State().shell.frameTiming.framePeriod = 0;
  State().replay.mode = Replay::kPlayback;
  System::ApplyPendingPacingMode();
  EXPECT_EQ(State().shell.frameTiming.pacingMode, System::kTimerPacing);

  State().replay.mode = Replay::kPlaybackEnded;
  System::ApplyPendingPacingMode();
  EXPECT_EQ(State().shell.frameTiming.pacingMode, System::kVSyncPacing);
  EXPECT_EQ(State().shell.frameTiming.pendingPacingMode, -1);
  EXPECT_EQ(State().shell.frameTiming.framePeriod, 16);
}

TEST_F(FrameTimingTest, ShortWaitDrawsAgainAndWaitsFortyMilliseconds) {
  State().shell.frameSkipFlag = 1;
  System::ShortWait();
  EXPECT_EQ(State().shell.frameSkipFlag, 0);
  EXPECT_EQ(kit.callsStartingWith({"KitWaitMs"}), (std::vector<std::string>{"KitWaitMs(40)"}));
}

// The first call just sets the starting point; the second finds 250 ms gone by and stores 0.25.
TEST_F(FrameTimingTest, SecondsSinceThePreviousFrameFollowTheClock) {
  kit.setTimeMs(1000);
  System::UpdateFrameTiming();
  kit.advanceTimeMs(250);
  System::UpdateFrameTiming();
  EXPECT_FLOAT_EQ(State().shell.frameTiming.secondsSincePreviousFrame, 0.25f);
}

}  // namespace
}  // namespace YMB::Testing
