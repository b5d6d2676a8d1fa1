// The READY titles a stage opens with: the common "ready/ready.bmp" (320 x
// 64) and stage 1's own "ready/ready001.bmp" (384 x 96). The top and bottom
// halves of each slide in from opposite sides and meet: the common one
// splits READY between them, stage 1's has STAGE 1 above and READY below.
#include <string>

#include "LabelFont.h"
#include "SampleStep.h"
#include "figures/Canvas.h"

namespace sample {
namespace {

// Block letters lit from the top (gold to orange) with a dark rim.
void Title(Picture& picture, int top, int height, const std::string& text, int scale) {
  const int left = (picture.width - LabelWidth(text, scale)) / 2;
  const int textTop = top + (height - 5 * scale) / 2;
  DrawLabel(picture, left, textTop, text, 0xFFFFFF, scale);
  for (int y = top; y < top + height; ++y) {
    const double down = static_cast<double>(y - textTop) / (5.0 * scale);
    for (int x = 0; x < picture.width; ++x) {
      std::uint32_t& pixel = picture.at(x, y);
      if (pixel == 0xFFFFFF) pixel = Mix(0xFFF080, 0xF07020, down < 0 ? 0 : down > 1 ? 1 : down);
    }
  }
  Canvas band(picture, 0, top, picture.width, height);
  band.outline(0x402010);
  band.outline(0x402010);
}

void WriteReadyPictures(const Context& context) {
  const std::string ready = "data/common/graphic/ready/";
  Picture common(320, 64, kTransparent);
  Title(common, 0, 64, "READY", 10);
  WriteFile(context, ready + "ready.bmp", EncodeBmp(common));
  Picture first(384, 96, kTransparent);
  Title(first, 0, 48, "STAGE 1", 7);
  Title(first, 48, 48, "READY", 7);
  WriteFile(context, ready + "ready001.bmp", EncodeBmp(first));
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("39-ready", sample::WriteReadyPictures);
