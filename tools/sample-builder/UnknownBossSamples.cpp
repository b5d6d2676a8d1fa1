// The boss presentation of stage 10 as the first character sees it: a boss it
// does not know, drawn as a shadow with a question mark ("unbekannt.bmp", 96 x
// 96 frames; it falls in row 1 and floats in its landing columns), and the
// name plate that names nobody ("dec001.bmp").
#include <string>

#include "LabelFont.h"
#include "SampleStep.h"

namespace sample {
namespace {

constexpr int kFrame = 96;
constexpr int kColumns = 6;
constexpr int kRows = 2;
constexpr std::uint32_t kShadow = 0x302840;
constexpr std::uint32_t kRim = 0x8070B0;
constexpr std::uint32_t kMark = 0xF0E0A0;

// A cloaked shape: a head over a widening body, its rim lit; the question
// mark bobs a little from column to column so the float reads.
void UnknownFigure(Picture& sheet, int left, int top, int bob) {
  for (int y = 8; y < kFrame - 4; ++y) {
    const int half = y < 34 ? 14 : 14 + (y - 34) * 2 / 3;
    for (int x = kFrame / 2 - half; x < kFrame / 2 + half; ++x) {
      const bool rim = x == kFrame / 2 - half || x == kFrame / 2 + half - 1 || y == 8;
      sheet.at(left + x, top + y) = rim ? kRim : kShadow;
    }
  }
  DrawLabel(sheet, left + kFrame / 2 - 6, top + 40 + bob, "?", kMark, 4);
}

void WriteUnknownBoss(const Context& context) {
  Picture sheet(kFrame * kColumns, kFrame * kRows, 0x000000);
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      UnknownFigure(sheet, column * kFrame, row * kFrame, column % 3 - 1);
  WriteFile(context, "data/common/graphic/decision/unbekannt.bmp", EncodeBmp(sheet));

  Picture plate(256, 64, 0x101010);
  DrawFrame(plate, 0, 0, 256, 64, 0xF0D080);
  DrawLabel(plate, 16, 22, "BOSS UNKNOWN", 0xF0D080, 2);
  WriteFile(context, "data/common/graphic/decision/dec001.bmp", EncodeBmp(plate));
}

}  // namespace

YMB_SAMPLE_STEP("decision-unknown-boss", WriteUnknownBoss);

}  // namespace sample
