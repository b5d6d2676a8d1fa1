#pragma once
// The stage-wide effects' own state, held by the stage data record: the
// effect scroll counters, the rain and storm drop fields, the closing spiral
// and the player-relative effects' counters.

#include <array>

namespace YMB::Stage {

struct Drop {
  float x = 0.0f;
  float y = 0.0f;
  float drift = 0.0f;
  float fall = 0.0f;
};

// Three depth groups of drops, far to near.
inline constexpr std::array<int, 3> kDropGroups{40, 21, 11};

struct DropField {
  std::array<std::array<Drop, 40>, 3> groups{};
  double previousScrollX = 0.0;
  int previousScrollY = 0;
};

inline constexpr int kSpiralColumns = 18;
inline constexpr int kSpiralRows = 12;
inline constexpr int kSpiralCells = kSpiralColumns * kSpiralRows;

struct SpiralCellState {
  bool waiting = true;  // not yet started
  int frame = 0;
  int phase = 0;
};

struct SpiralCellPosition {
  int column;
  int row;
};

struct StageEffectState {
  int counterA = 0;  // 0..640
  float counterB = 0.0f;
  int counterC = 0;
  int counterD = 0;  // 0..640
  int lightningClock = 0;
  DropField rain;
  DropField storm;
  std::array<SpiralCellState, kSpiralCells> spiral{};
  int spiralFill = 0;
  int timeLimitFrames = 0;
  int gaugeFillFrames = 0;
};

}  // namespace YMB::Stage
