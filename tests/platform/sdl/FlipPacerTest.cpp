// The kit's own wait to 1/60 s where the buffer swap does not wait for the retrace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Kit.h"
#include "platform/sdl/FlipPacer.h"
#include "platform/sdl/SdlKitFixture.h"

namespace YMB {
namespace {

// A clock that moves only when the game works, the swap blocks or the pacer sleeps.
struct FakeDisplay {
  std::int64_t nowUs = 1000000;
  std::vector<std::int64_t> sleeps;
  FlipPacer pacer{[this] { return nowUs; },
                  [this](std::int64_t us) {
                    sleeps.push_back(us);
                    nowUs += us;
                  }};

  // One frame: the game's work, then a swap taking `swapUs`, then the pacer.
  // Returns the time of the flip's end.
  std::int64_t flip(std::int64_t workUs, std::int64_t swapUs) {
    nowUs += workUs + swapUs;
    pacer.afterSwap();
    return nowUs;
  }
};

constexpr std::int64_t kPeriodUs = 1000000 / 60;

TEST(FlipPacerTest, SwapThatReturnsAtOnceIsHeldToSixtyFlipsASecond) {
  struct Case {
    const char* what;
    bool swapIntervalSet;
  } cases[] = {{"swap interval refused", false}, {"swap interval taken but not waited on", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeDisplay display;
    display.pacer.setRetraceWait(true, c.swapIntervalSet);
    // Past the measured flips, 60 flips take one second to within a flip.
    for (int i = 0; i < 2 * FlipPacer::kMeasuredFlips; ++i) display.flip(2000, 0);
    const std::int64_t start = display.nowUs;
    for (int i = 0; i < 60; ++i) display.flip(2000, 0);
    EXPECT_NEAR(static_cast<double>(display.nowUs - start), 1000000.0, 20.0);
    EXPECT_TRUE(display.pacer.pacing());
  }
}

TEST(FlipPacerTest, PacedFramesKeepTheScheduleWhateverTheirWork) {
  FakeDisplay display;
  display.pacer.setRetraceWait(true, false);
  display.flip(0, 0);
  const std::int64_t start = display.nowUs;
  // Uneven work within the period does not change when the flips end.
  const std::int64_t work[] = {1000, 15000, 3000, 9000, 16000, 500};
  std::int64_t end = 0;
  for (std::int64_t us : work) end = display.flip(us, 0);
  EXPECT_EQ(end - start, 100000);  // six sixtieths of a second, exactly
}

TEST(FlipPacerTest, SwapThatWaitsForTheRetraceGetsNoFurtherWait) {
  FakeDisplay display;
  display.pacer.setRetraceWait(true, true);
  for (int i = 0; i < 4 * FlipPacer::kMeasuredFlips; ++i) display.flip(3000, kPeriodUs - 3000);
  EXPECT_TRUE(display.sleeps.empty());
  EXPECT_FALSE(display.pacer.pacing());
}

TEST(FlipPacerTest, MinimisedWindowIsPacedAndRestoredWindowIsNot) {
  FakeDisplay display;
  display.pacer.setRetraceWait(true, true);
  for (int i = 0; i < FlipPacer::kMeasuredFlips; ++i) display.flip(3000, kPeriodUs - 3000);
  EXPECT_FALSE(display.pacer.pacing());
  // Minimised: the swap no longer waits.
  for (int i = 0; i < FlipPacer::kMeasuredFlips + 1; ++i) display.flip(3000, 0);
  EXPECT_TRUE(display.pacer.pacing());
  // Restored: the swap waits for the retrace again, the pacer steps back.
  for (int i = 0; i < 2 * FlipPacer::kMeasuredFlips; ++i) display.flip(3000, kPeriodUs - 3000);
  EXPECT_FALSE(display.pacer.pacing());
}

TEST(FlipPacerTest, RetraceWaitOffNeverWaits) {
  FakeDisplay display;
  display.pacer.setRetraceWait(false, false);
  for (int i = 0; i < 100; ++i) display.flip(1000, 0);
  EXPECT_TRUE(display.sleeps.empty());
}

TEST(FlipPacerTest, StallRestartsTheScheduleInsteadOfRushingFlips) {
  FakeDisplay display;
  display.pacer.setRetraceWait(true, false);
  for (int i = 0; i < 5; ++i) display.flip(1000, 0);
  display.flip(500000, 0);  // a long load
  display.sleeps.clear();
  const std::int64_t start = display.nowUs;
  for (int i = 0; i < 3; ++i) display.flip(1000, 0);
  EXPECT_EQ(display.sleeps.size(), 3u) << "no flip goes out unpaced after the stall";
  EXPECT_GE(display.nowUs - start, 3 * kPeriodUs);
}

// A load, a fast-forward's flips or a seek's (ten or sixty frames' work
// between two flips) is no display's wait: the flips after it keep their
// pace through every window the pacer measures, on a swap that never waits.
TEST(FlipPacerTest, FlipsAfterAStallKeepTheirPaceOverWholeWindows) {
  struct Case {
    const char* what;
    bool swapIntervalSet;
    int stallFlips;
    std::int64_t stallUs;
  } cases[] = {
      {"one load, swap interval refused", false, 1, 500000},
      {"one load, swap interval taken but not waited on", true, 1, 500000},
      {"a seek's flips", true, 20, 60 * 2000},
      {"a slow fast-forward's flips", true, 20, 10 * 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeDisplay display;
    display.pacer.setRetraceWait(true, c.swapIntervalSet);
    for (int i = 0; i < 40; ++i) display.flip(1000, 0);
    ASSERT_TRUE(display.pacer.pacing());
    for (int i = 0; i < c.stallFlips; ++i) display.flip(c.stallUs, 0);
    const std::int64_t start = display.nowUs;
    for (int i = 0; i < 3 * FlipPacer::kMeasuredFlips; ++i) display.flip(1000, 0);
    // Ninety flips at sixty a second: a second and a half, to within a flip.
    EXPECT_NEAR(static_cast<double>(display.nowUs - start), 1500000.0, static_cast<double>(kPeriodUs));
    EXPECT_TRUE(display.pacer.pacing());
  }
}

// The real kit on a display whose swap returns at once (the offscreen driver).
TEST_F(SdlKitTest, FlipsWithTheRetraceWaitOnComeAtMostSixtyASecond) {
  KitSetVSyncWait(1);
  for (int i = 0; i < FlipPacer::kMeasuredFlips; ++i) KitFlip();
  const std::uint32_t start = KitGetTimeMs();
  for (int i = 0; i < 30; ++i) KitFlip();
  EXPECT_GE(KitGetTimeMs() - start, 30u * 1000u / 60u - 2u);
}

// A held flip comes a whole period after the last. The middle of 31
// unheld intervals stays far under it on a machine too busy for a bound on
// their sum, and a held schedule that catches up after a late flip does not
// bring its middle down.
TEST_F(SdlKitTest, FlipsWithTheRetraceWaitOffAreNotHeld) {
  KitSetVSyncWait(0);
  std::vector<std::uint32_t> intervals;
  std::uint32_t last = KitGetTimeMs();
  for (int i = 0; i < 31; ++i) {
    KitFlip();
    const std::uint32_t now = KitGetTimeMs();
    intervals.push_back(now - last);
    last = now;
  }
  std::nth_element(intervals.begin(), intervals.begin() + 15, intervals.end());
  EXPECT_LT(intervals[15], 1000u / 60u / 2u);
}

}  // namespace
}  // namespace YMB
