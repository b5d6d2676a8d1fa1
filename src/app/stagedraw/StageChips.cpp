/*
 * Paints the map's chips for the part of the stage in view, in two passes so that sprites can be
 * drawn between them. Each pass turns the scroll into a window of map cells, then walks it and
 * draws every positive chip code from the sheet. The first pass also draws the doors, whose state
 * it reads but does not change. Effect surfaces are slotted around the chips, so the order of
 * calls in each pass is the layering on screen.
 */
#include "app/stagedraw/StageChips.h"

#include <algorithm>
#include <cstdint>

#include "app/draw/DrawPrimitives.h"
#include "app/state/GameState.h"
#include "app/stagedraw/MapEffectSurface.h"
#include "app/stagedraw/ShutterCells.h"
#include "app/draw/SystemPictures.h"

namespace YMB::Draw {

namespace {

// Clamping keeps a door that is far away far off the screen; a wrapped value could land back in
// view.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

constexpr int kBossKindShutterKeeper = 12600;
// An alpha of this or more means no blending is set for the chips.
constexpr float kChipAlphaUnused = 2.0f;

struct Window {
  int scrollX;  // truncated
  int scrollY;
  int firstColumn;
  int firstRow;
};

// Scroll is negative as the view moves right: -70 gives first column 2, which is drawn at 2 * 32 -
// 70 = -6, so the partly visible column is included.
Window CurrentWindow() {
  const auto& values = State().stage.drawValues;
  const int scrollX = static_cast<int>(values.scrollX);
  return {scrollX, values.scrollY, -(scrollX / kChipSize), -(values.scrollY / kChipSize)};
}

void DrawChip(int sheet, int code, int column, int row, const Window& window, int quakeX, int quakeY) {
  // The remainder picks the chip's column on the sheet and the quotient its row.
  const int left = code % kChipRowFactor * kChipSize;
  const int top = code / kChipRowFactor * kChipSize;
  RectGraph(left, top, left + kChipSize, top + kChipSize, kChipSize * column + quakeX + window.scrollX,
            kChipSize * row + window.scrollY + quakeY, sheet, 1, 0, 0);
}

void BackAndFrontChips(StageDrawContext& world, const Window& window, int quakeX, int quakeY) {
  const int sheet = world.stagePictures().chipSheet;
  const MapCells cells = world.mapCells();
  for (int i = 0; i < kChipWindowColumns; ++i) {
    const int column = window.firstColumn + i;
    for (int j = 0; j < kChipWindowRows; ++j) {
      const int row = window.firstRow + j;
      const int back = cells.chip(ChipLayer::Back, column, row);
      const int front = cells.chip(ChipLayer::Front, column, row);
      // Negative codes are animated groups, drawn by the surface passes.
      if (back >= 1 && back != front && !cells.isOpaqueFrontChip(column, row)) {
        DrawChip(sheet, back, column, row, window, quakeX, quakeY);
      }
      if (front >= 1) DrawChip(sheet, front, column, row, window, quakeX, quakeY);
    }
  }
}

// 128 while the door stands, 0 once fully open.
int ShutterLength(int step) {
  if (step == kShutterSteps) return 0;
  if (step == 0) return kShutterLength;
  // Step 1 leaves 118 pixels and step 13 leaves 10. Step 14 would leave 1 here, which is why the
  // open door is handled above.
  return kShutterLength - 1 - 9 * step;
}

bool PlayerNear(std::int64_t cellX, std::int64_t cellY) {
  const auto& player = State().player.record;
  const double width = player.width;
  // Compares the door cell's corner with the player's position, limits excluded: at x 100 and
  // width 32 the corner must lie between 68 and 132.
  return player.x - width < cellX && cellX < player.x + width && player.y - kShutterLength < cellY &&
         cellY < player.y + kShutterLength;
}

// The doors as the world frame left them: a door near the player follows the
// running shutter's step; the hatch above a climb shows while its passage is
// active.
void Shutters(StageDrawContext& world, const Window& window, int quakeX, int quakeY) {
  const auto& shutter = State().stage.drawValues.shutter;
  ForEachShutterCell(world, window.scrollX, window.scrollY, [&](const ShutterCell& cell) {
    const int x = ClampToInt(cell.x + window.scrollX + quakeX);
    const int y = ClampToInt(cell.y + window.scrollY + quakeY);
    if (cell.code == kAttributeShutterTop) {
      int height = kShutterLength;
      const bool keeperAlive = world.isBossAlive() && State().enemy.currentBoss.kind == kBossKindShutterKeeper;
      // A stopped timer leaves the door at full length. While the keeper lives, every door in the
      // scan follows the step, however far off the player is.
      if (shutter.timer != 0 && (PlayerNear(cell.x, cell.y) || keeperAlive)) height = ShutterLength(shutter.step);
      if (height > 0) RectGraph(0, 0, kChipSize, height, x, y, State().graphics.shutter, 1, 0, 0);
    } else if (cell.code == kAttributeShutterTopUp && shutter.active) {
      int width = kShutterLength;
      // The hatch shortens sideways, and stands at full width both with the timer at 0 and at the
      // closed mark, whatever the step says.
      if (shutter.timer != 0 && shutter.timer != kShutterUpClosed) width = ShutterLength(shutter.step);
      if (width > 0) RectGraph(0, 0, width, kChipSize, x, y, State().graphics.shutterUp, 1, 0, 0);
    }
  });
}

void OverChips(StageDrawContext& world, const Window& window, int quakeX, int quakeY) {
  const int sheet = world.stagePictures().chipSheet;
  const MapCells cells = world.mapCells();
  for (int i = 0; i < kChipWindowColumns; ++i) {
    const int column = window.firstColumn + i;
    for (int j = 0; j < kChipWindowRows; ++j) {
      const int row = window.firstRow + j;
      const int over = cells.chip(ChipLayer::Over, column, row);
      if (over >= 1) DrawChip(sheet, over, column, row, window, quakeX, quakeY);
    }
  }
}

}  // namespace

void StageChips(StageDrawContext& world, int pass, int quakeX, int quakeY) {
  if (ChipsHidden(world)) return;
  const Window window = CurrentWindow();
  const StageDrawFields& fields = world.stageFields();
  if (pass == 0) {
    MapEffectSurface(world, 0, quakeX, quakeY);
    const bool blended = fields.chipAlpha < kChipAlphaUnused;
    // The blend covers only the back and front chips; it is reset before the second surface and
    // the doors, which must not fade with them.
    if (blended) SetBlendAlpha(ALPHA_NORMAL, fields.chipAlpha);
    BackAndFrontChips(world, window, quakeX, quakeY);
    if (blended) ResetBlend();
    MapEffectSurface(world, 1, quakeX, quakeY);
    Shutters(world, window, quakeX, quakeY);
    return;
  }
  // The flag drops only the surface; the over chips are still drawn.
  if (fields.skipOverChipSurface == 0) MapEffectSurface(world, 2, quakeX, quakeY);
  OverChips(world, window, quakeX, quakeY);
}

}  // namespace YMB::Draw
