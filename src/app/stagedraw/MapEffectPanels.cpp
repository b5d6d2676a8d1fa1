/*
 * Draws the hurry grid and text, the timer and the score panel from the stage's fields, with the
 * parts cut out of the stage pictures. It only reads and draws, and keeps no state of its own
 * between calls. The timer draws the hurry text first, so its frame and digits land on top. Score,
 * coins and time share one number routine, which clamps each to its row of digits.
 */
#include "app/stagedraw/MapEffectPanels.h"

#include "app/draw/DrawPrimitives.h"
#include "app/stagedraw/MapEffect.h"
#include "app/state/GameState.h"

namespace YMB::Draw {

int ClampToDigits(int value, int digits) {
  // Builds a number of that many nines: three digits give 999, so 1234 becomes 999 and -5 becomes
  // 0. Ten nines would not fit a 32-bit int.
  int largest = 0;
  for (int i = 0; i < digits; ++i) largest = largest * 10 + 9;
  return value < 0 ? 0 : value > largest ? largest : value;
}

namespace Panels {

namespace {

constexpr int kDigitWidth = 12;
constexpr int kDigitHeight = 18;
constexpr int kHurryFrames = 300;

void Digit(int picture, int digit, int sourceTop, int x, int y) {
  RectGraph(kDigitWidth * digit, sourceTop, kDigitWidth * digit + kDigitWidth, sourceTop + kDigitHeight, x, y,
            picture, 1, 0, 0);
}

// Most significant first, leading zeros shown, 12 pixels apart.
void Number(int picture, int value, int digits, int x, int y) {
  // Clamped first, so that each division yields a digit from 0 to 9. The value 42 in three digits
  // starts at divisor 100 and gives 0, 4, 2.
  value = ClampToDigits(value, digits);
  int divisor = 1;
  for (int i = 1; i < digits; ++i) divisor *= 10;
  for (int i = 0; i < digits; ++i, divisor /= 10) Digit(picture, value / divisor % 10, 46, x + kDigitWidth * i, y);
}

void Label(int picture, int left, int top, int width, int height, int x, int y) {
  RectGraph(left, top, left + width, top + height, x, y, picture, 1, 0, 0);
}

}  // namespace

void HurryBlocks(StageDrawContext& world) {
  if (world.stageFields().hurry == 0) return;
  const int picture = world.stagePictures().hurryBlock;
  const auto& grid = world.effectTables().hurryBlocks;
  for (int row = 0; row < kHurryRows; ++row) {
    for (int column = 0; column < kHurryColumns; ++column) {
      const HurryBlock& block = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      if (block.cleared != 0) continue;
      RectGraph(32 * block.cell, 0, 32 * block.cell + 32, 32, 32 + 32 * column, 16 + 32 * row, picture, 1, 0, 0);
    }
  }
}

void HurryText(StageDrawContext& world) {
  const int t = world.stageFields().hurryCounter;
  // The test for an interval below 1 has to stay ahead of the remainder, which would otherwise
  // divide by zero. With interval 2, counts 0 and 1 show the text and 2 and 3 hide it.
  const int frequency = State().shell.frameTiming.drawInterval;
  // A negative count would place the text beyond the right edge.
  if (t < 0 || t >= kHurryFrames || frequency < 1 || t % (2 * frequency) >= frequency) return;
  RectGraph(0, 0, 192, 64, 640 - 4 * t, 208, world.stagePictures().hurryText, 1, 0, 0);
}

void Timer(StageDrawContext& world) {
  HurryText(world);
  const StagePictures& pictures = world.stagePictures();
  RectGraph(0, 0, 412, 40, 114, 0, pictures.timerFrame, 1, 0, 0);
  const int value = world.stageFields().timerValue;
  // Values above 59 read 1:00 and negative ones 0:00, since the seconds fall back to 0.
  const int shown = value >= 0 && value <= 59 ? value : 0;
  Digit(pictures.timerDigits, value > 59 ? 1 : 0, 0, 294, 11);
  Digit(pictures.timerDigits, shown / 10, 0, 319, 11);
  Digit(pictures.timerDigits, shown % 10, 0, 332, 11);
}

void Score(StageDrawContext& world) {
  const int picture = world.stagePictures().score;
  const StageDrawFields& fields = world.stageFields();
  Label(picture, 0, 0, 69, 14, 124, 41);
  Label(picture, 54, 14, 31, 19, 260, 55);
  Label(picture, 0, 14, 54, 32, 388, 41);
  Label(picture, 69, 0, 39, 15, 513, 41);
  Number(picture, fields.score, 6, 124, 55);
  Number(picture, fields.coins, 2, 296, 55);
  Number(picture, fields.time, 3, 513, 55);
}

}  // namespace Panels

}  // namespace YMB::Draw
