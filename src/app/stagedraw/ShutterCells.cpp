/*
 * Decides whether the stage's doors act at all and advances their shared state once a world frame.
 * The scan visits the door cells: a plain door only raises the in-view flag, while a hatch goes
 * from idle to an active passage and then to walled in.
 */
#include "app/stagedraw/ShutterCells.h"

#include "app/stagedraw/StageDrawValues.h"
#include "app/state/GameState.h"

namespace YMB::Draw {

bool ChipsHidden(StageDrawContext& world) {
  const StageDrawFields& fields = world.stageFields();
  return fields.perspectiveLines != 0 || (State().stage.number == 1 && fields.shortScroll != 0);
}

}  // namespace YMB::Draw

namespace YMB::Stage {
namespace {

constexpr int kPassageTimer = 50;
// The hatch's three cells beside it: passable while the passage runs.
constexpr int kPassableCode = Draw::kAttributeLadder;

// The hatch's own cell keeps its code, so later scans find it again.
void MarkCellsBeside(Draw::StageDrawContext& world, const Draw::ShutterCell& cell, int code) {
  for (int k = 1; k <= 3; ++k) world.setAttribute(cell.column + k, cell.row, code);
}

}  // namespace

void UpdateShutterCells(Draw::StageDrawContext& world) {
  ShutterState& shutter = State().stage.drawValues.shutter;
  // Cleared before the early return, so hidden chips leave no door marked in view.
  shutter.onScreen = false;
  if (Draw::ChipsHidden(world)) return;
  const DrawValues& values = State().stage.drawValues;
  const bool scrolling = world.isScrolling();
  Draw::ForEachShutterCell(world, static_cast<int>(values.scrollX), values.scrollY, [&](const Draw::ShutterCell& cell) {
    if (cell.code == Draw::kAttributeShutterTop) {
      shutter.onScreen = true;
    } else if (cell.code == Draw::kAttributeShutterTopUp) {
      if (shutter.active) {
        if (shutter.timer == Draw::kShutterUpClosed) MarkCellsBeside(world, cell, Draw::kAttributeWall);
      } else if (!scrolling && State().player.roomTransitionLock == 0) {
        // From here a second hatch in the same scan takes the branch above, where timer 50 is not
        // 88, and changes nothing.
        shutter.active = true;
        State().stage.gameMode = GameMode::ShutterUp;
        shutter.timer = kPassageTimer;
        shutter.step = Draw::kShutterSteps;
        MarkCellsBeside(world, cell, kPassableCode);
      }
    }
  });
}

}  // namespace YMB::Stage
