// The pictures of the sample particle scripts: a spark sheet of two 8 x 8
// cells, a bright core and a softer one.
#include "SampleStep.h"

namespace sample {
namespace {

Picture SparkSheet() {
  constexpr int kCell = 8;
  Picture sheet(kCell * 2, kCell, 0x000000);
  for (int frame = 0; frame < 2; ++frame) {
    const int inset = 1 + frame;
    sheet.fillRect(frame * kCell + inset, inset, kCell - 2 * inset, kCell - 2 * inset, 0xFFE080);
    sheet.fillRect(frame * kCell + 3, 3, 2, 2, 0xFFFFFF);
  }
  return sheet;
}

void BuildEffectResources(const Context& context) {
  WriteFile(context, "data/graphic/effect/effect001.bmp", EncodeBmp(SparkSheet()));
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("61-effects", sample::BuildEffectResources);
