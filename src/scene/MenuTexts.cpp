/*
 * Draws the labels and password marks shared by the password screens and picks the end label's row
 * from the replay mode.
 */
#include "scene/MenuTexts.h"

#include "app/draw/DrawPrimitives.h"
#include "app/draw/GraphicsState.h"
#include "app/replay/ReplayState.h"
#include "app/state/GameState.h"

namespace YMB::MenuTexts {

int EndLabelRow() {
  const int mode = State().replay.mode;
  const bool recorded = mode == Replay::kRecording || mode == Replay::kPlayback || mode == Replay::kRecordingStopped;
  return recorded ? kEndLabelRecording : kEndLabel;
}

void DrawLabel(int sheet, int row, int x, int y) { Draw::RectGraph(0, row, 196, row + 24, x, y, sheet, 1, 0, 0); }

void DrawMarks(const Progress::PasswordGrid& grid, int x, int y) {
  // Cells run row by row, six to a row: cell 8 is column 2, row 1, so its mark lies at (x + 80, y
  // + 40).
  for (int cell = 0; cell < 36; ++cell) {
    if (grid[static_cast<std::size_t>(cell)] != 1) continue;
    Draw::RectGraph(107, 16, 139, 48, x + 40 * (cell % 6), y + 40 * (cell / 6), State().graphics.cursor, 1, 0, 0);
  }
}

}  // namespace YMB::MenuTexts
