// The closing spiral of the time-limit rooms: after a warning, one cell of an
// 18 x 12 grid closes every 15 steps, walking clockwise inward; when all 216
// are closed the boss and the player both lose.
#include <algorithm>
#include <array>

#include "app/state/GameState.h"
#include "app/FrameTiming.h"
#include "world/ITask.h"
#include "world/TaskSystemImpl.h"
#include "world/effects/StageEffects.h"
#include "world/effects/EffectSteps.h"
#include "world/effects/StageSounds.h"

namespace YMB::Stage {
namespace {

constexpr int kStepsPerCell = 15;
// Steps in which no cell closes.
constexpr int kPauseFirst = 1546;
constexpr int kPauseLast = 2249;
constexpr int kPauseLength = kPauseLast - kPauseFirst + 1;
constexpr int kCellFrames = 16;
constexpr char kCloseSound[] = "data/common/sound/block_fall.wav";

// The walk: right until blocked, then down, left, up, and so on; worked out
// while compiling.
consteval std::array<SpiralCellPosition, kSpiralCells> MakeWalk() {
  std::array<SpiralCellPosition, kSpiralCells> walk{};
  std::array<bool, kSpiralCells> taken{};
  constexpr int dx[] = {1, 0, -1, 0};
  constexpr int dy[] = {0, 1, 0, -1};
  int column = 0;
  int row = 0;
  int heading = 0;
  for (int n = 0; n < kSpiralCells; ++n) {
    walk[static_cast<std::size_t>(n)] = {column, row};
    taken[static_cast<std::size_t>(row * kSpiralColumns + column)] = true;
    for (int turns = 0; turns < 4; ++turns) {
      const int nextColumn = column + dx[heading];
      const int nextRow = row + dy[heading];
      if (nextColumn >= 0 && nextColumn < kSpiralColumns && nextRow >= 0 && nextRow < kSpiralRows &&
          !taken[static_cast<std::size_t>(nextRow * kSpiralColumns + nextColumn)]) {
        column = nextColumn;
        row = nextRow;
        break;
      }
      heading = (heading + 1) % 4;
    }
  }
  return walk;
}

constexpr std::array<SpiralCellPosition, kSpiralCells> kWalk = MakeWalk();

}  // namespace

SpiralCellPosition SpiralCell(int n) {
  if (n < 0 || n >= kSpiralCells) return {-1, -1};
  return kWalk[static_cast<std::size_t>(n)];
}

void ResetSpiral(StageEffectState& state) {
  state.spiral.fill(SpiralCellState{});
  state.spiralFill = 0;
}

void SpiralStep(TaskSystem::Impl& world, int step) {
  StageEffectState& state = world.stageData().effectState;
  if (step >= kPauseFirst && step <= kPauseLast) return;
  const int counted = step < kPauseFirst ? step : step - kPauseLength;
  if ((counted + 1) % kStepsPerCell != 0 || state.spiralFill >= kSpiralCells) return;
  const SpiralCellPosition cell = SpiralCell(state.spiralFill);
  state.spiral[static_cast<std::size_t>(cell.row * kSpiralColumns + cell.column)].waiting = false;
  ++state.spiralFill;
  PlayOnce(kCloseSound);
}

// Started cells count their frames and blink; the draw reads the phase.
void AdvanceSpiralCells(StageEffectState& state) {
  const int blink = System::BlinkPeriod();
  for (SpiralCellState& cell : state.spiral) {
    if (cell.waiting || cell.frame >= kCellFrames) continue;
    ++cell.frame;
    cell.phase = cell.frame < kCellFrames ? cell.frame % (2 * blink) : 0;
  }
}

}  // namespace YMB::Stage
