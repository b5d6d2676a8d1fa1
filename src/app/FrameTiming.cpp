#include "app/FrameTiming.h"

#include "app/Settings.h"
#include "app/StatusOverlay.h"
#include "platform/Kit.h"

namespace YMB::System {
namespace {

constexpr int kFpsFrameCountLimit = 100000;
constexpr std::uint32_t kFpsMeasurePeriodMs = 2000;
// Fast-forward shows every 10th frame, seeking every 60th.
constexpr int kFastForwardFlipLimit = 9;
constexpr int kSeekFlipLimit = 59;


// Signed difference of two wrapping millisecond times.
std::int32_t Before(std::uint32_t deadline, std::uint32_t now) {
  return static_cast<std::int32_t>(deadline - now);
}

}  // namespace

int frameSkipFlag = 0;
FrameTiming frameTiming;

std::uint32_t GetTime() { return KitGetTimeMs(); }

int SetTimer(int slot, int ms) {
  if (slot < 0 || slot >= kTimerSlotCount) return 0;
  frameTiming.timerSlots[slot] = GetTime() + static_cast<std::uint32_t>(ms);
  return 1;
}

void WaitForDeadline(int slot) {
  if (slot < 0 || slot >= kTimerSlotCount) return;
  const std::uint32_t deadline = frameTiming.timerSlots[slot];
  std::uint32_t now = GetTime();
  if (Before(deadline, now) <= 0) return;
  const std::int32_t sleep = Before(deadline, now) - 1;
  if (sleep > 0) KitWaitMs(sleep);
  // The last millisecond is spun for precision; the zero sleep only yields.
  while (Before(deadline, GetTime()) > 0) KitSleepMs(0);
}

void MeasureFps() {
  const std::uint32_t now = GetTime();
  if (Before(frameTiming.nextFpsTime, now) <= 0) {
    frameTiming.measuredFps = static_cast<float>(frameTiming.fpsFrameCount) * 0.5f;
    frameTiming.nextFpsTime = now + kFpsMeasurePeriodMs;
    frameTiming.fpsFrameCount = 0;
  }
  if (frameTiming.fpsFrameCount < kFpsFrameCountLimit) ++frameTiming.fpsFrameCount;
}

void UpdateFrameTiming() {
  MeasureFps();
  const std::uint32_t now = GetTime();
  frameTiming.secondsSincePreviousFrame = static_cast<float>(now - frameTiming.previousFrameTime) / 1000.0f;
  frameTiming.previousFrameTime = now;
  if (frameTiming.drawInterval == 2 || frameTiming.drawInterval == 3) {
    frameSkipFlag = frameTiming.skipFrameCounter % static_cast<std::uint32_t>(frameTiming.drawInterval) != 0;
    ++frameTiming.skipFrameCounter;
  }
}

void SetDrawFrequency() {
  switch (settings.drawFrequency) {
    case 0:
      frameTiming.drawInterval = 1;
      frameSkipFlag = 0;
      break;
    case 1:
      frameTiming.drawInterval = 2;
      break;
    case 2:
      frameTiming.drawInterval = 3;
      break;
    default:
      break;
  }
}

void ShortWait() {
  frameSkipFlag = 0;
  if (frameTiming.pendingPacingMode == -1) KitWaitMs(40);
}

void ApplyPendingPacingMode() {
  if (Replay::mode == Replay::kPlayback || frameTiming.pendingPacingMode == -1) return;
  settings.pacingMode = frameTiming.pendingPacingMode;
  frameTiming.pendingPacingMode = -1;
  if (settings.pacingMode == kTimerPacing && frameTiming.vsyncPacing == 0)
    SetTimer(kFrameDeadlineSlot, frameTiming.framePeriod);
  frameTiming.framePeriod = kNormalFramePeriod;
}

}  // namespace YMB::System

namespace YMB::Draw {

using System::frameTiming;

void EndFrame() {
  const bool skipped = System::frameSkipFlag > 0;
  if (!skipped) StatusOverlay();

  const bool retrace = frameTiming.vsyncPacing != 0;
  if (!retrace || (frameTiming.drawInterval > 1 && skipped)) System::WaitForDeadline(System::kFrameDeadlineSlot);

  if (!skipped) {
    bool flipped = false;
    if (frameTiming.framePeriod == System::kNormalFramePeriod) {
      frameTiming.flipCounter = 0;
      flipped = true;
    } else if (frameTiming.framePeriod == 0) {
      const int limit = Replay::seekFlag != 0 ? System::kSeekFlipLimit : System::kFastForwardFlipLimit;
      if (++frameTiming.flipCounter > limit) {
        frameTiming.flipCounter = 0;
        flipped = true;
      }
    }
    if (flipped) {
      KitFlip();
      if (System::settings.pacingMode != System::kTimerPacing && retrace && frameTiming.drawInterval > 1)
        System::WaitForDeadline(System::kFrameDeadlineSlot);
    }
  }

  int next = frameTiming.framePeriod;
  if (next == System::kNormalFramePeriod && frameTiming.deadlinePhase != 0) next = 17;
  System::SetTimer(System::kFrameDeadlineSlot, next);
  frameTiming.deadlinePhase = (frameTiming.deadlinePhase + 1) % 3;
}

}  // namespace YMB::Draw
