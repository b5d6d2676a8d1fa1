#pragma once
// Module-level values of the stage world that the stage drawing routines read
// and, for the shutter, write.

#include <array>
#include <cstdint>

#include "app/stagedraw/StageDrawContext.h"
#include "app/state/GameMode.h"

namespace YMB::Stage {

struct EffectCounters {
  int cloudBand = 0;
  int fog = 0;
  int mirror = 0;
  float cliffPosition = 0.0f;
};

struct ShutterState {
  int step = 0;  // 0..14
  int timer = 0;
  bool active = false;  // the upward passage runs
  bool onScreen = false;
};

// One band of the rising waves: it rises from the bottom edge, widens and
// fades out near the top, then restarts at a new random column.
struct RisingWaveBand {
  int height = 0;
  int width = 0;
  int growth = 0;  // added to the width on every call
  int anchor = 0;  // the seam's column
  float alpha = 1.0f;
};

struct RisingWaves {
  bool started = false;  // the first step draws the anchors and growths
  std::array<RisingWaveBand, 4> bands{};
  std::array<RisingWaveBand, 4> shown{};  // the bands as this frame draws them
};

struct DrawValues {
  double scrollX = 0.0;  // the negated camera position
  int scrollY = 0;
  double previousScrollX = 0.0;  // the rising waves move by its change
  int animationCounter = 0;  // stands still while time is stopped
  int slowAnimationCounter = 0;  // advances with it on stages that ask for it
  EffectCounters effectCounters;
  int stopWord = 0;
  bool trailPause = false;
  ShutterState shutter;
  int transitionPosition = 0;
  Draw::ScrollOffset backgroundOrigin;
  RisingWaves risingWaves;
};

}  // namespace YMB::Stage
