/*
 * Paces the frame loop and decides which frames are drawn, with its working values in
 * State().shell.frameTiming. UpdateFrameTiming sets frameSkipFlag for the frame, IsFrameDrawn and
 * EndFrame read it, and EndFrame waits, flips and then chains the next deadline in timer slot 1.
 * SetDrawFrequency must have turned the setting into drawInterval before skipping takes effect.
 * Deadlines are compared only as wrapped differences, so the millisecond counter may roll over
 * while the game runs.
 */
#include "app/FrameTiming.h"

#include "app/Settings.h"
#include "app/draw/StatusOverlay.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::System {
namespace {

constexpr int kFpsFrameCountLimit = 100000;
constexpr std::uint32_t kFpsMeasurePeriodMs = 2000;
// Fast-forward shows every 10th frame, seeking every 60th.
constexpr int kFastForwardFlipLimit = 9;
constexpr int kSeekFlipLimit = 59;
// Three frames of 16, 17 and 17 ms.
constexpr std::int32_t kDeadlineCycleMs = 50;


// Signed difference of two wrapping millisecond times.
std::int32_t Before(std::uint32_t deadline, std::uint32_t now) {
  // The subtraction wraps before the cast: deadline 5 with now 0xFFFFFFFB gives 10, still in the
  // future. This holds while the two times lie less than 2^31 ms apart.
  return static_cast<std::int32_t>(deadline - now);
}

}  // namespace


std::uint32_t GetTime() { return KitGetTimeMs(); }

int SetTimer(int slot, int ms) {
  if (slot < 0 || slot >= kTimerSlotCount) return 0;
  // A negative ms wraps to a time already past, so a wait on the slot returns at once.
  State().shell.frameTiming.timerSlots[slot] = GetTime() + static_cast<std::uint32_t>(ms);
  return 1;
}

void WaitForDeadline(int slot) {
  if (slot < 0 || slot >= kTimerSlotCount) return;
  const std::uint32_t deadline = State().shell.frameTiming.timerSlots[slot];
  std::uint32_t now = GetTime();
  if (Before(deadline, now) <= 0) return;
  // Stops one millisecond short: 10 ms ahead sleeps 9, and 1 ms ahead skips the sleep and goes
  // straight to the spin.
  const std::int32_t sleep = Before(deadline, now) - 1;
  if (sleep > 0) KitWaitMs(sleep);
  // The last millisecond is spun for precision; the zero sleep only yields.
  while (Before(deadline, GetTime()) > 0) KitSleepMs(0);
}

void MeasureFps() {
  const std::uint32_t now = GetTime();
  if (Before(State().shell.frameTiming.nextFpsTime, now) <= 0) {
    // The half is one over the 2-second period, so 120 frames give 60 fps. Changing
    // kFpsMeasurePeriodMs means changing this factor too.
    State().shell.frameTiming.measuredFps = static_cast<float>(State().shell.frameTiming.fpsFrameCount) * 0.5f;
    State().shell.frameTiming.nextFpsTime = now + kFpsMeasurePeriodMs;
    State().shell.frameTiming.fpsFrameCount = 0;
  }
  // Counted after the reset, so the frame that closes one period is the first of the next.
  if (State().shell.frameTiming.fpsFrameCount < kFpsFrameCountLimit) ++State().shell.frameTiming.fpsFrameCount;
}

// Asked by every draw primitive: one look-up of the state.
bool IsFrameDrawn() {
  const GameState& state = State();
  return state.shell.frameSkipFlag <= 0 && state.replay.seekFlag == 0;
}

void UpdateFrameTiming() {
  MeasureFps();
  const std::uint32_t now = GetTime();
  // Unsigned subtraction keeps the difference right across a rollover of the clock.
  State().shell.frameTiming.secondsSincePreviousFrame = static_cast<float>(now - State().shell.frameTiming.previousFrameTime) / 1000.0f;
  State().shell.frameTiming.previousFrameTime = now;
  if (State().shell.frameTiming.drawInterval == 2 || State().shell.frameTiming.drawInterval == 3) {
    // With interval 3 the counter values 0, 1, 2, 3 give flags 0, 1, 1, 0, so one frame in three
    // is drawn. Interval 1 leaves the flag untouched.
    State().shell.frameSkipFlag = State().shell.frameTiming.skipFrameCounter % static_cast<std::uint32_t>(State().shell.frameTiming.drawInterval) != 0;
    ++State().shell.frameTiming.skipFrameCounter;
  }
}

void SetDrawFrequency() {
  switch (State().shell.settings.drawFrequency) {
    case 0:
      State().shell.frameTiming.drawInterval = 1;
      // UpdateFrameTiming writes the flag only for intervals 2 and 3, so a 1 left over from them
      // would keep drawing switched off.
      State().shell.frameSkipFlag = 0;
      break;
    case 1:
      State().shell.frameTiming.drawInterval = 2;
      break;
    case 2:
      State().shell.frameTiming.drawInterval = 3;
      break;
    // An unknown setting keeps the interval already in force.
    default:
      break;
  }
}

void SetBlinkPeriod() {
  const int setting = State().shell.settings.drawFrequency;
  State().shell.frameTiming.blinkPeriod = setting >= 0 && setting <= 2 ? setting + 1 : 1;
}

int BlinkPeriod() {
  const int period = State().shell.frameTiming.blinkPeriod;
  return period >= 1 && period <= 3 ? period : 1;
}

void ShortWait() {
  State().shell.frameSkipFlag = 0;
  // The pause is dropped while a pacing change is pending.
  if (State().shell.frameTiming.pendingPacingMode == -1) KitWaitMs(40);
}

void ChainFrameDeadline(int ms) {
  std::uint32_t& deadline = State().shell.frameTiming.timerSlots[kFrameDeadlineSlot];
  const std::uint32_t now = GetTime();
  // The next deadline follows the previous one, not the end of this frame, so
  // the flip's own time is not added to every frame. A frame that ran later
  // than a whole cycle, or a deadline that ran ahead of the clock, starts the
  // chain again from now instead of rushing frames out to catch up.
  const std::int32_t ahead = Before(deadline, now);
  // With ms 17, a deadline missed by 3 ms moves to 14 ms from now, which recovers the delay; one
  // missed by 60 ms restarts at now + 17. An ms of 0 or less makes the deadline due at once.
  if (ms <= 0 || ahead < -kDeadlineCycleMs || ahead > kDeadlineCycleMs) {
    deadline = now + static_cast<std::uint32_t>(ms > 0 ? ms : 0);
  } else {
    deadline += static_cast<std::uint32_t>(ms);
  }
}

void ApplyPendingPacingMode() {
  // During playback the change stays pending and is taken on the first call after playback ends.
  if (State().replay.mode == Replay::kPlayback || State().shell.frameTiming.pendingPacingMode == -1) return;
  State().shell.frameTiming.pacingMode = State().shell.frameTiming.pendingPacingMode;
  State().shell.frameTiming.pendingPacingMode = -1;
  // Runs before framePeriod is reset below, so the timer gets the period in force until now; after
  // fast-forward that is 0 and the deadline is due immediately.
  if (State().shell.frameTiming.pacingMode == kTimerPacing && State().shell.frameTiming.vsyncPacing == 0)
    SetTimer(kFrameDeadlineSlot, State().shell.frameTiming.framePeriod);
  State().shell.frameTiming.framePeriod = kNormalFramePeriod;
}

}  // namespace YMB::System

namespace YMB::Draw {


void EndFrame() {
  const bool skipped = State().shell.frameSkipFlag > 0;
  if (!skipped) StatusOverlay();

  const bool retrace = State().shell.frameTiming.vsyncPacing != 0;
  // Under retrace pacing a skipped frame never reaches the flip, so it has to wait on the deadline
  // instead.
  if (!retrace || (State().shell.frameTiming.drawInterval > 1 && skipped)) System::WaitForDeadline(System::kFrameDeadlineSlot);

  if (!skipped) {
    bool flipped = false;
    if (State().shell.frameTiming.framePeriod == System::kNormalFramePeriod) {
      State().shell.frameTiming.flipCounter = 0;
      flipped = true;
    } else if (State().shell.frameTiming.framePeriod == 0) {
      const int limit = State().replay.seekFlag != 0 ? System::kSeekFlipLimit : System::kFastForwardFlipLimit;
      // The counter must exceed the limit, so a limit of 9 flips on the 10th drawn frame. Any
      // normal-speed frame resets it.
      if (++State().shell.frameTiming.flipCounter > limit) {
        State().shell.frameTiming.flipCounter = 0;
        flipped = true;
      }
    }
    if (flipped) {
      KitFlip();
      // Under retrace pacing a drawn frame has not waited yet, so at interval 2 or 3 it waits
      // here, once its picture is out.
      if (State().shell.frameTiming.pacingMode != System::kTimerPacing && retrace && State().shell.frameTiming.drawInterval > 1)
        System::WaitForDeadline(System::kFrameDeadlineSlot);
    }
  }

  System::FrameTiming& timing = State().shell.frameTiming;
  // Phase 0 takes 16 ms and phases 1 and 2 take 17. A period of 0 is passed on unchanged, which
  // leaves the next frame nothing to wait for.
  int next = timing.framePeriod;
  if (next == System::kNormalFramePeriod && timing.deadlinePhase != 0) next = 17;
  System::ChainFrameDeadline(next);
  timing.deadlinePhase = (timing.deadlinePhase + 1) % 3;
}

}  // namespace YMB::Draw
