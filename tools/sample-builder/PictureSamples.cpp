// The pictures of the placeholder screens.
#include "SampleStep.h"

namespace sample {
namespace {

void BuildPlaceholderPictures(const Context& context) {
  Picture logo(256, 64, 0x102040);
  logo.fillRect(8, 8, 240, 48, 0x3080E0);
  logo.fillRect(16, 16, 224, 32, 0xF0F0F0);
  WriteFile(context, "data/common/graphic/system/placeholder.bmp", EncodeBmp(logo));
}

}  // namespace
}  // namespace sample

YMB_SAMPLE_STEP("10-pictures", sample::BuildPlaceholderPictures);
