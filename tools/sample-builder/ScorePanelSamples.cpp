// The score panel's sheet, "system/score.bmp" (and "score_g.bmp", the
// second player kind's colours): the stage drawing cuts its labels and
// digits from fixed places of a 192 x 64 picture.
//   (0, 0) 69 x 14   SCORE, over the score
//   (69, 0) 39 x 15  TIME, over the time left
//   (0, 14) 54 x 32  a coin purse, beside the coin count's label
//   (54, 14) 31 x 19 a coin and a times sign, before the coin count
//   (12 d, 46) 12 x 18 the digit d, 0 to 9
#include <cstdint>
#include <string>

#include "LabelFont.h"
#include "SampleStep.h"
#include "figures/Canvas.h"

namespace sample {
namespace {

constexpr int kDigitWidth = 12;
constexpr int kDigitHeight = 18;
constexpr int kDigitTop = 46;

// Seven-segment digits: only the lit segments are drawn, so each digit has
// a shape of its own.
void DrawDigit(Picture& sheet, int digit, std::uint32_t colour) {
  // Segments a to g: top, upper right, lower right, bottom, lower left, upper left, middle.
  static constexpr std::uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const int left = kDigitWidth * digit;
  const auto bar = [&](int segment, int x, int y, int w, int h) {
    if ((kSegments[digit] >> segment & 1) != 0) sheet.fillRect(left + x, kDigitTop + y, w, h, colour);
  };
  bar(0, 3, 1, 6, 2);
  bar(1, 9, 3, 2, 5);
  bar(2, 9, 10, 2, 5);
  bar(3, 3, 15, 6, 2);
  bar(4, 1, 10, 2, 5);
  bar(5, 1, 3, 2, 5);
  bar(6, 3, 8, 6, 2);
}

void DrawCoin(Canvas& canvas, double cx, double cy, double radius) {
  canvas.disc({cx, cy}, radius, 0xE0B030);
  canvas.disc({cx - radius * 0.2, cy - radius * 0.2}, radius * 0.55, 0xF8E070);
  canvas.rect(cx - 0.5, cy - radius * 0.5, 1.5, radius, 0xA07018);
}

Picture ScoreSheet(std::uint32_t text, std::uint32_t digits) {
  Picture sheet(192, 64, kTransparent);
  DrawLabel(sheet, 2, 2, "SCORE", text, 2);
  DrawLabel(sheet, 71, 2, "TIME", text, 2);
  // The purse: a pouch with a tied neck and a coin before it.
  Canvas purse(sheet, 0, 14, 54, 32);
  purse.ellipse(22, 20, 14, 10, 0x906030);
  purse.rect(16, 6, 12, 6, 0x704820);
  purse.rect(14, 10, 16, 2, 0xE0C060);
  DrawCoin(purse, 40, 22, 8);
  purse.outline(0x201008);
  // A coin and a times sign.
  Canvas times(sheet, 54, 14, 31, 19);
  DrawCoin(times, 8, 9, 7);
  times.outline(0x201008);
  times.line({19, 5}, {27, 13}, text);
  times.line({27, 5}, {19, 13}, text);
  for (int digit = 0; digit < 10; ++digit) DrawDigit(sheet, digit, digits);
  return sheet;
}

void WriteScorePanels(const Context& context) {
  const std::string system = "data/common/graphic/system/";
  WriteFile(context, system + "score.bmp", EncodeBmp(ScoreSheet(0xF0F0F0, 0xF8D840)));
  WriteFile(context, system + "score_g.bmp", EncodeBmp(ScoreSheet(0xD0F8F0, 0x40F8F8)));
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("39-score-panel", sample::WriteScorePanels);
