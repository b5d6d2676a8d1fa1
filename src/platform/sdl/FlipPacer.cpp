#include "platform/sdl/FlipPacer.h"

#include <utility>

namespace YMB {
namespace {

constexpr std::int64_t kMicrosecondsPerSecond = 1000000;

}  // namespace

FlipPacer::FlipPacer(Clock clock, Sleep sleep) : clock_(std::move(clock)), sleep_(std::move(sleep)) {}

void FlipPacer::setRetraceWait(bool wanted, bool swapIntervalSet) {
  retraceWait_ = wanted;
  pacing_ = !swapIntervalSet;
  scheduled_ = false;
  haveLastReturn_ = false;
  measuredUs_ = 0;
  measuredFlips_ = 0;
}

std::int64_t FlipPacer::deadlineFor(std::int64_t frame) const {
  return anchorUs_ + frame * kMicrosecondsPerSecond / kFramesPerSecond;
}

void FlipPacer::afterSwap() {
  if (!retraceWait_) return;
  std::int64_t now = clock_();
  const std::int64_t period = kMicrosecondsPerSecond / kFramesPerSecond;
  // A swap that waits ends a period after the last one when the frame's work
  // fits in a period; a longer interval (a load, a fast-forward's or a seek's
  // many frames, a slow frame) says nothing of the swap and would read as a
  // wait, so it is left out of the measure.
  const std::int64_t interval = now - lastReturnUs_;
  if (haveLastReturn_ && interval * 2 <= period * 3) {
    measuredUs_ += interval;
    if (++measuredFlips_ == kMeasuredFlips) {
      // Flips clearly faster than the frame period: the swap does not wait.
      // The margin keeps a display a little above 60 Hz from being paced twice.
      const bool wasPacing = pacing_;
      pacing_ = measuredUs_ * 10 < period * 9 * kMeasuredFlips;
      if (pacing_ && !wasPacing) scheduled_ = false;
      measuredUs_ = 0;
      measuredFlips_ = 0;
    }
  }
  if (pacing_) {
    if (!scheduled_) {
      anchorUs_ = now;
      frame_ = 0;
      scheduled_ = true;
    }
    ++frame_;
    // More than a frame behind (a long load, a stall): start the schedule
    // again rather than rushing flips out to catch up.
    if (now - deadlineFor(frame_) > period) {
      anchorUs_ = now;
      frame_ = 0;
    } else if (deadlineFor(frame_) > now) {
      sleep_(deadlineFor(frame_) - now);
      now = clock_();
    }
  }
  lastReturnUs_ = now;
  haveLastReturn_ = true;
}

}  // namespace YMB
