#pragma once
// Frame timing: fps measurement, draw skipping by draw interval, and pacing by
// the display's retrace or by a millisecond deadline cycling 16, 17, 17 ms, so
// three frames take 50 ms. Game logic always advances one step per frame; only
// drawing and waiting vary.
//
// Time comes from KitGetTimeMs and waits go through KitWaitMs and KitSleepMs,
// so a test kit can run the clock.

#include <cstdint>

#include "app/replay/ReplayState.h"

namespace YMB::System {

// Whether anything may be drawn this frame: every draw routine tests this
// before each kit call.
bool IsFrameDrawn();

enum PacingMode : int { kTimerPacing = 1, kVSyncPacing = 2 };

inline constexpr int kFrameDeadlineSlot = 1;
inline constexpr int kTimerSlotCount = 11;
inline constexpr int kNormalFramePeriod = 16;

struct FrameTiming {
  int drawInterval = 1;              // draw every 1st, 2nd or 3rd frame
  // What blinks in the world hides for this many frames of every twice as
  // many. Fixed at start-up from the draw-frequency setting and never by the
  // live draw interval: blinks steer sizes and lifetimes, and a game must
  // play the same whichever frames are drawn and however the setting changes
  // in play.
  int blinkPeriod = 1;
  std::uint32_t skipFrameCounter = 0;
  // The mode frames are paced by: taken from the settings at start-up and
  // then changed only while the replay player runs fast. The options screen
  // edits the settings' value, which config.dat carries to the next start.
  int pacingMode = kVSyncPacing;
  int pendingPacingMode = -1;        // kept while the replay player runs fast
  int framePeriod = kNormalFramePeriod;  // 0 while fast-forwarding or seeking
  std::uint8_t vsyncPacing = 0;      // fixed at start-up
  int flipCounter = 0;
  int deadlinePhase = 0;
  std::uint32_t timerSlots[kTimerSlotCount] = {};
  int fpsFrameCount = 0;
  std::uint32_t nextFpsTime = 0;
  float measuredFps = 0.0f;
  std::uint32_t previousFrameTime = 0;
  float secondsSincePreviousFrame = 0.0f;
};

std::uint32_t GetTime();
// Slot's deadline = now + ms; 0 for a slot above 10, else 1.
int SetTimer(int slot, int ms);
// Sleeps through the kit until 1 ms before the deadline, then spins.
void WaitForDeadline(int slot);
// Once per frame, at the start of the scene's update and after every modal frame.
void UpdateFrameTiming();
void MeasureFps();
// Draw interval from the draw-frequency setting 0, 1, 2 (the settings).
void SetDrawFrequency();
// The blink period from the draw-frequency setting 0, 1, 2; start-up only.
void SetBlinkPeriod();
// The blink period, 1, 2 or 3.
int BlinkPeriod();
// A pause inside a step-by-step animation that runs its own loop.
void ShortWait();
// Moves the frame deadline on by `ms` from the previous deadline (the 16, 17,
// 17 ms cycle), or from now after a frame that fell a whole cycle behind.
void ChainFrameDeadline(int ms);
// A pending pacing-mode change, applied once per frame.
void ApplyPendingPacingMode();

}  // namespace YMB::System

namespace YMB::Draw {

// The end of every frame: status overlay, wait, flip, next deadline.
void EndFrame();

}  // namespace YMB::Draw
