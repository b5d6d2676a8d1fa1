#pragma once
// Holds the kit's flips to 60 a second while the retrace wait is on. Where the
// buffer swap waits for the retrace itself nothing is added; where it returns
// at once (no swap interval, a virtual display, some compositors, a minimised
// window) the pacer sleeps to the next 1/60 s. Which case holds is measured
// over every window of flips, so it follows a window being minimised and
// restored; an interval of more than a period and a half between two flips
// (a load, a fast-forward, a seek) is no swap's wait and is not measured.
//
// Time and sleep come in from outside so a test can run the clock.

#include <cstdint>
#include <functional>

namespace YMB {

class FlipPacer {
 public:
  using Clock = std::function<std::int64_t()>;        // microseconds
  using Sleep = std::function<void(std::int64_t)>;    // microseconds

  // The game's screen mode asks 60 Hz; a faster display is held to it too.
  static constexpr std::int64_t kFramesPerSecond = 60;
  // Intervals measured before the pacer decides again whether the swap waits.
  static constexpr int kMeasuredFlips = 30;

  FlipPacer(Clock clock, Sleep sleep);

  // `wanted`: the kit's retrace wait; `swapIntervalSet`: whether the display
  // took the swap interval at all. Without it the pacer waits from the first
  // flip; with it the first flips are measured.
  void setRetraceWait(bool wanted, bool swapIntervalSet);

  // Called right after each swap of the buffers; may sleep.
  void afterSwap();

  bool pacing() const { return retraceWait_ && pacing_; }

 private:
  std::int64_t deadlineFor(std::int64_t frame) const;

  Clock clock_;
  Sleep sleep_;
  bool retraceWait_ = false;
  bool pacing_ = false;
  // Schedule of paced flips: frame n is due at anchor + n / 60 s, so the
  // 1/60 s that no whole number of microseconds is does not drift.
  std::int64_t anchorUs_ = 0;
  std::int64_t frame_ = 0;
  bool scheduled_ = false;
  // Time the game and the swap took between two flips, the pacer's own
  // sleep left out: what the flips would come at unpaced.
  std::int64_t lastReturnUs_ = 0;
  bool haveLastReturn_ = false;
  std::int64_t measuredUs_ = 0;
  int measuredFlips_ = 0;
};

}  // namespace YMB
